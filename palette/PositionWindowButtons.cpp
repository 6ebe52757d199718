// The marker-line buttons, the body grounding button and the initial-state button and dot.
#include "palette/PositionWindow.h"

#include "menus/PaletteSeam.h"
#include "model/roboMODEL.h"
#include "palette/BodyGrounding.h"
#include "palette/BodyMarkerLines.h"

#include <QCheckBox>
#include <optional>
#include <QSlider>

namespace {

void WriteLine(PaletteWindowSide* side, const std::shared_ptr<roboMODEL>& robot, QString (*line)(const roboMODEL&))
{
    if (!robot || !side)
        return;
    side->DoCommandWrite(line(*robot));
}

} // namespace

void PositionWindow::PosBtn_Action()
{
    WriteLine(Side(), mRobo, &BodyMarkerLines::BodyPosLine);
}

void PositionWindow::RotBtn_Action()
{
    WriteLine(Side(), mRobo, &BodyMarkerLines::BodyAngleLine);
}

void PositionWindow::BraBtn_Action()
{
    WriteLine(Side(), mRobo, &BodyMarkerLines::BracketLine);
}

void PositionWindow::BodyGroundingBtn_Action()
{
    // A robot that cannot be measured stays where it is, without a message.
    try {
        PaletteWindowSide* side = Side();
        if (!mRobo || !side || side->Robots().empty() || !side->Robots().front())
            return;
        const std::optional<double> gap = BodyGrounding::Gap(*mRobo, *side->Robots().front());
        if (!gap || *gap == 0.0)
            return;
        QSlider* row = PosSLD(1);
        mSetting = true;
        row->setValue(BodyGrounding::SliderAfterGap(row->value(), *gap));
        mSetting = false;
        if (!mRobo->mBodyPos)
            mRobo->mBodyPos = std::make_shared<scene3d::Vector3D>();
        mRobo->mBodyPos->Y -= *gap;
        ReposeRobot();
    } catch (...) {
        mSetting = false;
    }
}

namespace {

// The robot the initial-state buttons act on: -1 for all; none when the window has no target
// robot (then they do nothing).
std::optional<int32_t> InitialStateRobot(PaletteWindowSide& side, bool allRobots)
{
    if (!side.TargetRobot())
        return std::nullopt;
    if (allRobots)
        return -1;
    const int32_t target = side.GetTargetRoboNumber();
    if (target < 0)
        return std::nullopt;
    return target;
}

} // namespace

void PositionWindow::InitialBtn_Action()
{
    PaletteWindowSide* side = Side();
    if (!side)
        return;
    if (const auto robot = InitialStateRobot(*side, InitAllCB()->isChecked()))
        side->InitialStateInsert(*robot);
}

bool PositionWindow::InitialDataReadOV_MouseDown()
{
    PaletteWindowSide* side = Side();
    if (!side)
        return false;
    const auto robot = InitialStateRobot(*side, InitAllCB()->isChecked());
    if (!robot)
        return false;
    side->InitialStateApply(*robot);
    // The apply sets the robots' values after it has made each one the target; load the palette
    // once more so that it shows them.
    if (QWidget* window = mW)
        DoShow(window, false);
    return false;
}
