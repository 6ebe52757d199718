#pragma once
// One motion segment of a simulation run: the 24 servos going from a start pose to an end pose
// at one SPEED, or a pause of some milliseconds, with the camera, grounding and body keys that
// take effect at its first frame. Once the program is read, SetStepAngle counts its frames and
// CalcMOVE makes them one by one.

#include "model/robo3D.h"
#include "simulation/MoveLine.h"
#include "simulation/MoveValueClass.h"
#include "simulation/RoboStartState.h"

#include <QString>

#include <array>
#include <cstdint>
#include <memory>

class MoveCalcClass {
public:
    /// The first segment of a run: speed 3, no grounding key.
    explicit MoveCalcClass(int32_t line);
    /// A segment that starts where `previous` ends; throws NilObjectError for no previous.
    MoveCalcClass(int32_t line, const MoveCalcClass* previous, int32_t speed);
    /// The same, with the end pose of a MOVE line.
    MoveCalcClass(int32_t line, const MoveCalcClass* previous, const QString& text, int32_t speed);
    MoveCalcClass(int32_t line, const MoveCalcClass* previous, const MoveLine& move, int32_t speed);

    /// Start pose and camera from a robot.
    void SetStartAngle(const RoboStartState& robot);
    void SetStartAngle(const roboMODEL* model);
    /// Start pose from the end of the previous segment; throws NilObjectError for none.
    void SetStartAngle(const MoveCalcClass* previous);
    /// Applies one MOVE line to the end pose.
    void SetEndAngle(const QString& text);
    void SetEndAngle(const MoveLine& move);
    /// Sets the frame count mCounter and, for a motion, the steps.
    void SetStepAngle();
    /// The frame count SetStepAngle gives, without changing the segment.
    int32_t FrameCount() const;

    /// The merge rule: true when the MOVE line went into this segment.
    bool SetMove(const QString& text);
    bool SetMove(const MoveLine& move);
    /// True when the segment holds a motion or a pause.
    bool CheckEnd() const;
    /// Frame k (1 to mCounter) of the segment.
    MoveValueClass CalcMOVE(double k) const;
    /// The same, written into a frame made for this segment (MoveValueClass(mLine)).
    void CalcMOVE(double k, MoveValueClass& frame) const;

    /// Marker keys; false when the segment refuses the key. Each value of a camera, body position
    /// or body angle marker is its leading number held to plus or minus 1e9.
    bool SetCamera(const QString& text);
    bool SetBodyPosition(const QString& text);
    bool SetBodyAngle(const QString& text);

    std::array<double, 24> mRoboStart{};
    std::array<int32_t, 24> mRoboEnd{};
    int32_t mCounter = 0;
    std::array<double, 24> mRoboStep{};
    std::array<double, 4> mCamera{};     ///< 0 pan, 1 tilt, 2 camera position, 3 the marker's fourth value
    double mSpeed = 0;
    int32_t mDelay = 0;                  ///< pause in milliseconds; above 0 makes the segment a pause
    std::array<bool, 4> mGroup{};        ///< G6A, G6B, G6C, G6D given by a MOVE line
    int32_t mGrounding = -1;             ///< -1 none, 0 FREE, 1 RIGHT, 2 LEFT
    bool mHasCamera = false;
    int32_t mLine = 0;
    bool mSpeedHigh = false;             ///< nothing reads it
    std::array<double, 4> mPosition{};   ///< body position key: x, y, z (model coordinates), fourth value
    std::array<double, 4> mRotation{};   ///< body rotation key: x, y, z in radians, fourth value
    bool mPosChgX = false;
    bool mRotChgX = false;
    std::shared_ptr<robo3D::JointOrder> mMPO; ///< the joint order table robo3D::gMPO (shared)
};
