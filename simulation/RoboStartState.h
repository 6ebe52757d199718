#pragma once
// What a simulation run takes from its robot when it is made: the 24 servo values, the camera,
// the grounding and the body placement. StartStateOf reads it from a roboMODEL; tests can give
// one directly.

#include <array>
#include <cstdint>

class roboMODEL;

struct RoboStartState {
    std::array<double, 24> mServo{};          ///< current servo value of joints 0..23 (GetAngle)
    double mCameraPan = 0;                    ///< degrees
    double mCameraTilt = 0;                   ///< degrees
    double mCameraPos = -30;                  ///< camera distance, in the units of the model
    int32_t mGrounding = 0;                   ///< 0 free, 1 right foot, 2 left foot
    std::array<double, 3> mBodyPos{};         ///< x, y, z
    std::array<double, 3> mBodyAngle{};       ///< x, y, z in radians
};

/// The state of a robot model; throws platform::NilObjectError for a missing model or joint.
RoboStartState StartStateOf(const roboMODEL* model);
