#pragma once
#include <cstdint>

// The link's record of one servo channel. The position reads fill mExist and mPresentAngle; the
// other fields keep the values the constructor gives them.
class ServoClass {
public:
    explicit ServoClass(int32_t channel);

    int32_t mID = 0;
    bool mExist = false;        // the last group read gave a non-zero byte for the channel
    bool mON = false;
    int32_t mSpecificAngle = 0;
    int32_t mPresentAngle = 0;  // the position byte of the last group read
    int32_t mZeroPoint = 255;
    bool mDIR = false;
    int32_t mInitialAngle = 100;
};
