#pragma once
// The initial-state block of a program in parsed form: the 3D view's width, the camera group's
// pan, tilt and zoom, the 24 direction flags, the robot count and one RobotStateClass per robot.
// GetInitialState writes the block; SetInitialState reads one found anywhere in a program text,
// leniently (any line ends, TABs ignored, lines in any order, alias keywords).

#include "mainwindow/program/RobotStateClass.h"
#include "scene3d/Vector3D.h"

#include <QString>

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

class roboMODEL;

class RobotInfoClass {
public:
    // Robot counts beyond this are read as this many: a block can never make more robots.
    static constexpr int32_t kMaxRobots = 64;
    static constexpr int32_t kMaxScreenWidth = 32000;

    // How a read ended. The two stops keep what was read before the line and leave mExist false.
    enum class ReadStatus {
        Read,              // a block was read (mExist is true)
        NoBlock,           // the text holds no block (or only its start line at the very end)
        NoRobotSection,    // a robot-level line before any ROBOT line
        NoRobotStateLeft,  // a ROBOT line beyond the robots counted so far
    };

    // The initial values; then, for a non-empty text, SetInitialState of it.
    explicit RobotInfoClass(const QString& text = QString());
    virtual ~RobotInfoClass() = default;

    int32_t mScreenWidth = 400;
    int32_t mCount = 1;
    std::vector<std::shared_ptr<RobotStateClass>> mRobot;
    scene3d::Vector3D mCamera{0, 0, 80};
    std::array<bool, 24> mDir{};
    bool mExist = false;
    ReadStatus mLastRead = ReadStatus::NoBlock; // how the constructor's read ended

    // "G24" and ",1" / ",0" per servo; set: fields 2..25 whose number is exactly 1 are on.
    QString Dir() const;
    void SetDir(const QString& text);
    // "pan,tilt,zoom" (whole values without a fraction); set reads three numbers (missing 0).
    QString Camera() const;
    void SetCamera(const QString& text);
    // Sets mCount to the number of robot states and returns it as text.
    QString Count();
    // Sets mCount from the text (0..kMaxRobots) and appends robot states up to it.
    void SetCount(const QString& text);

    // The whole block, lines ending in CR LF. Raises std::out_of_range when fewer robot states
    // than mCount exist.
    virtual QString GetInitialState() const;
    // Reads the block found in a program text into the object.
    virtual ReadStatus SetInitialState(const QString& text);
    // Fills robot state `index` from a robot model and marks the block as existing. Raises
    // std::out_of_range for an index without a state.
    virtual void SetRobotState(int32_t index, const roboMODEL& robot);

    // Where line (a start or end line of the block) stands at the beginning of a line of text (or
    // right at from, where the text before it ended), at or after from, ignoring case and the
    // spaces and tabs before it; -1 when it does not. The same text inside a line (a robot's name
    // holding it) is not the block's.
    static qsizetype FindLine(const QString& text, const QString& line, qsizetype from = 0);

    static const QString kStartLine; // "'<--ROBOTINITIALSTATE-->"
    static const QString kEndLine;   // "'<--/ROBOTINITIALSTATE-->"
};
