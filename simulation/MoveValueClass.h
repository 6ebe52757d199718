#pragma once
// One frame of a simulation run: the 24 servo values at one time unit, with the grounding, the
// camera and the program line that playback applies along with them. The last frame of every
// segment is a key frame holding the segment's exact end pose.

#include <array>
#include <cstdint>

class MoveCalcClass;

class MoveValueClass {
public:
    /// The empty frame kept at index 0 of a run's timeline.
    MoveValueClass() = default;
    /// A frame of the segment opened at program line `line`.
    explicit MoveValueClass(int32_t line);

    /// Takes the segment's body position key when it has one; throws NilObjectError for none.
    void SetPosition(const MoveCalcClass* segment);
    /// Takes the segment's body rotation key when it has one; throws NilObjectError for none.
    void SetRotation(const MoveCalcClass* segment);

    std::array<double, 24> mRobo{};           ///< servo value of each channel
    std::array<double, 4> mCamera{};          ///< 0 pan, 1 tilt, 2 camera position, 3 the key's fourth value
    bool mDelay = false;                      ///< kept for the file layout; nothing reads it
    int32_t mGrounding = -1;                  ///< -1 none, 0 FREE, 1 RIGHT, 2 LEFT
    bool mKeyFrame = false;                   ///< last frame of its segment
    int32_t mLine = 0;                        ///< program line that opened the segment
    std::array<double, 4> mPosition{0, 0, 0, -1}; ///< body position key (x, y, z, fourth value)
    std::array<double, 4> mRotation{0, 0, 0, -1}; ///< body rotation key in radians (x, y, z, fourth value)
    bool mPosChgX = false;                    ///< mPosition holds a key
    bool mRotChgX = false;                    ///< mRotation holds a key
    bool mUpdate = false;                     ///< nothing reads it
};
