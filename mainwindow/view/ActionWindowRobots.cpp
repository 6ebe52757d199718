// The robots of a window: set-up of the 3D view with robot 0, the standard pose and default
// directions of the target robot, added robots, the target robot and the robot bar, the body
// settings palette.
#include "mainwindow/definition/ActionWindow.h"

#include "menus/PaletteSeam.h"
#include "model/roboMODEL.h"
#include "platform/BevelButton.h"
#include "platform/OnceNotice.h"
#include "scene3d/view/SceneViewWidget.h"
#include "widgets/MyPicBtnClass.h"

#include <QSlider>

#include <exception>

void ActionWindow::RoboSpace_Open(scene3d::SceneViewWidget* view)
{
    // Dropped text, TIFF and JPEG files reach RoboSpace_DropObject through the window's drop.
    view->setAcceptDrops(true);
    if (!view->Scene())
        return;
    // Without OpenGL the scene model still works: the view shows its text naming what is
    // missing in place of the scene, and the robots are built all the same. The user is told
    // once a run, not by every window, when the window is up.
    if (!view->IsAvailable())
        platform::OnceNotice::ShowLater(QStringLiteral("opengl"), view->UnavailableMessage());
    mRoboType = robo3D::gDefaultRoboType;
    if (mRoboType < 0 || mRoboType > 3)
        mRoboType = 0;
    ResetNewROBOT();
    if (!mRobo)
        return;
    mRobots.push_back(mRobo);
    mRobo = mRobots[0];
    SimulationDirSetToDefault();
    CameraSLD(0)->setValue(0);
    CameraSLD(1)->setValue(0);
    CameraSLD(2)->setValue(80);
    mHeadMotorNum = mRobo->mHeadMotor;
}

void ActionWindow::ResetNewROBOT()
{
    try {
        scene3d::SceneView* scene = RoboSpace()->Scene();
        if (mRobo && scene && scene->Objects()) {
            const scene3d::GroupPtr& objects = scene->Objects();
            for (int i = objects->Count() - 1; i >= 0; --i)
                objects->Remove(i);
        }
        mRobo = robo3D::NewRoboMODEL(scene, mRoboType, nullptr);
        if (!mRobo)
            return;
        mRobo->PanTiltCamera(2, -27);
        SetStandardPose();
    } catch (const std::exception&) {
        // a failing step ends the reset silently
    }
}

void ActionWindow::SetStandardPose()
{
    try {
        if (!mRobo)
            return;
        QString line = QStringLiteral("MOVE G24");
        for (int s = 0; s < robo3D::kServoCount; ++s)
            line += QLatin1Char(',') + QString::number(robo3D::gDefaultPose[mRoboType][s]);
        SetMotorAngle(line);
        mRobo->Update();
    } catch (const std::exception&) {
        // a failing step ends the pose silently
    }
}

void ActionWindow::SimulationDirSetToDefault()
{
    if (!mRobo)
        return;
    for (int s = 0; s < robo3D::kServoCount; ++s) {
        MotorInfoClass& joint = *mRobo->mMotor[s];
        joint.SetDirection(robo3D::gDefaultDir[mRoboType][s]);
        joint.SetReverse(static_cast<double>(robo3D::gDefaultReverse[mRoboType][s]));
    }
    DoResetMotor(0);
}

void ActionWindow::DoAddRobot(bool makeTarget)
{
    if (!mRobo)
        return;
    const int k = static_cast<int>(mRobots.size());
    auto position = std::make_shared<scene3d::Vector3D>(0, 0, 10.0 * k);
    std::shared_ptr<roboMODEL> robot = robo3D::NewRoboMODEL(RoboSpace()->Scene(), mRoboType, position);
    if (!robot)
        return;
    mRobots.push_back(robot);
    if (scene3d::SceneView* scene = RoboSpace()->Scene())
        scene->Update();
    RoboBB()->AddRow(QStringLiteral("ROBOT#") + QString::number(mCntR + 2));
    RoboBB()->setEnabled(true);
    DelRoboBtn()->setEnabled(true);
    ++mCntR;
    if (makeTarget)
        DoChangeTargetRobo(k);
}

void ActionWindow::DoChangeTargetRobo(int32_t index)
{
    // An index outside the list changes nothing.
    if (index < 0 || index >= static_cast<int32_t>(mRobots.size()))
        return;
    mRobo = mRobots[static_cast<size_t>(index)];
    RoboBB()->SetMenuValue(index);
    RoboBB()->setText(RoboBB()->List(index));
    mSelectN = index;
    {
        ServoValueSettingGuard setting(*this);
        for (int s = 0; s < robo3D::kServoCount; ++s)
            ServoSLD(s)->setValue(static_cast<int>(mRobo->mMotor[s]->GetAngle()));
        DoChangeGrounding(mRobo->mGrounding, true);
    }
    mServoValueSetting = false;
    if (PaletteLink* palette = PaletteLink::Palette(); palette && palette->IsShown())
        DoShowPosWin();
}

int32_t ActionWindow::GetTargetRoboNumber()
{
    if (!mRobo)
        return 0;
    for (size_t i = 0; i < mRobots.size(); ++i)
        if (mRobots[i] && mRobots[i]->mID == mRobo->mID)
            return static_cast<int32_t>(i);
    return 0;
}

void ActionWindow::DoShowPosWin()
{
    // The palette binds itself to this window and its target robot; a new one also places and
    // shows itself beside the window.
    if (PaletteLink* palette = PaletteLink::Palette())
        palette->DoShow(this);
}

void ActionWindow::RoboBB_Open(QPushButton*)
{
    RoboBB()->AddRow(QStringLiteral("ROBOT#1"));
}

void ActionWindow::RoboBB_Action(QPushButton*)
{
    DoChangeTargetRobo(RoboBB()->MenuValue());
}

void ActionWindow::AddRoboBtn_Action(MyPicBtnClass*)
{
    DoAddRobot(true);
}

void ActionWindow::DelRoboBtn_Open(MyPicBtnClass* button)
{
    button->SetEnable(false);
}

void ActionWindow::BodyPosBtn_Action(MyPicBtnClass*)
{
    PaletteLink* palette = PaletteLink::Palette();
    if (!palette)
        return;
    if (palette->IsShown())
        palette->Close();
    else
        DoShowPosWin();
}

void ActionWindow::BodyPosBtn_Open(MyPicBtnClass*) {}
