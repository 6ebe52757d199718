// The robot type menu of the robot bar, which rebuilds the window with one robot of the chosen
// type and makes that type the default of new windows, and the servo direction presets.
#include "mainwindow/definition/ActionWindow.h"

#include "model/roboMODEL.h"
#include "platform/BevelButton.h"
#include "scene3d/view/SceneViewWidget.h"
#include "shared/ZylActionPrefer.h"
#include "widgets/MyPicBtnClass.h"

#include <QCheckBox>

#include <array>

namespace {

// Direction flags of the presets 0 and 1 (the robot types without hip yaw joints), by servo.
constexpr std::array<bool, 24> kPresetFlags = {true,  false, false, true,  false, false, true,  true,
                                               true,  true,  true,  true,  false, false, false, false,
                                               false, false, false, true,  true,  false, true,  false};

} // namespace

void ActionWindow::DirectionBB_Open(QPushButton*)
{
    for (int t = 0; t <= robo3D::gUboundRoboType && t < robo3D::kRoboTypeCount; ++t)
        DirectionBB()->AddRow(robo3D::gRoboName[static_cast<size_t>(t)]);
}

void ActionWindow::DirectionBB_Action(QPushButton*)
{
    const int32_t type = DirectionBB()->MenuValue();
    if (type < 0 || type > robo3D::gUboundRoboType || type >= robo3D::kRoboTypeCount)
        return;
    robo3D::gDefaultRoboType = type;
    mRoboType = type;
    DirectionBB()->setToolTip(robo3D::gRoboName[static_cast<size_t>(type)]);

    ResetNewROBOT();

    // The window's robot state as a freshly set-up window has it: the new robot alone.
    mDownN = -1; // no stale robot or part index survives the rebuild
    mOverN = -1;
    mRobots.clear();
    mCntR = 0;
    mSelectN = 0;
    RoboBB()->DeleteAllRows();
    RoboBB()->AddRow(QStringLiteral("ROBOT#1"));
    DelRoboBtn()->SetEnable(false);
    if (mRobo) {
        mRobots.push_back(mRobo);
        // The new floor follows the floor box.
        mRobo->mFloorVisible = FloorCB()->isChecked();
        if (mRobo->mFloor)
            mRobo->mFloor->SetVisible(mRobo->mFloorVisible);
        mHeadMotorNum = mRobo->mHeadMotor;
        DoChangeTargetRobo(0);
    } else {
        mHeadMotorNum = -1;
        RoboBB()->SetMenuValue(0);
        RoboBB()->setText(RoboBB()->List(0));
    }
    if (scene3d::SceneView* scene = RoboSpace()->Scene())
        scene->Update();

    ZylAction::WritePrefer(); // new windows take the type
}

void ActionWindow::SimulationDirSettingX(int32_t preset)
{
    if (!mRobo)
        return;
    auto joint = [this](int s) -> MotorInfoClass& { return *mRobo->mMotor[static_cast<size_t>(s)]; };
    if (preset >= 0 && preset <= 2) {
        for (int s = 0; s < robo3D::kServoCount; ++s) {
            joint(s).SetDirection(preset == 2 ? true : kPresetFlags[static_cast<size_t>(s)]);
            joint(s).SetReverse(1.0);
        }
    }
    if (preset == 1) { // the robot types with hip yaw joints
        joint(4).SetDirection(true);
        joint(4).SetReverse(-1.0);
        joint(22).SetDirection(false);
        joint(22).SetReverse(-1.0);
    }
    if (mRoboType >= 0 && mRoboType < robo3D::kRoboTypeCount) {
        const auto type = static_cast<size_t>(mRoboType);
        const int32_t head = robo3D::gHeadMotorNum[type];
        if (robo3D::gHeadMotorUse[type] && head >= 0 && head < robo3D::kServoCount)
            joint(head).SetReverse(static_cast<bool>(robo3D::gHeadMotorReverse[type]));
    }
    for (int s = 0; s < robo3D::kServoCount; ++s)
        ServoCB(s)->setChecked(joint(s).GetDirCmd());
}
