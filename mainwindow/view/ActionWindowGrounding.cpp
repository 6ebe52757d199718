// The grounding buttons of the tool row and the body-grounding button, which sets the target
// robot down onto the top of the window's floor.
#include "mainwindow/definition/ActionWindow.h"

#include "mainwindow/view/ControlIndex.h"
#include "model/roboMODEL.h"
#include "scene3d/view/SceneViewWidget.h"
#include "widgets/MyPicBtnClass.h"

#include <exception>

void ActionWindow::GroundingBB_Action(MyPicBtnClass* button)
{
    DoChangeGrounding(mainwindowview::ControlIndex(button), true);
    if (scene3d::SceneView* scene = RoboSpace()->Scene())
        scene->Update();
}

void ActionWindow::BodyGroundingBtn_Open(MyPicBtnClass*)
{
    // The pause button takes the play button's place, as its own open handler does.
    PausePB()->move(PlayPB()->pos());
}

void ActionWindow::BodyGroundingBtn_Action(MyPicBtnClass*)
{
    try {
        if (!mRobo || mRobots.empty() || !mRobots[0])
            return;
        const roboMODEL& floorOwner = *mRobots[0]; // robot 0's floor serves every robot
        const MotorInfoClass* body = mRobo->mMotor[24].get();
        if (!body || !body->mModel || !floorOwner.mFloor || !mRobo->mBodyPos)
            return;
        const scene3d::Bounds3D robot = body->mModel->ComputeBounds(scene3d::kBoundsScene);
        const scene3d::Bounds3D floor = floorOwner.mFloor->ComputeBounds(scene3d::kBoundsScene);
        if (robot.IsEmpty || floor.IsEmpty)
            return;
        const double gap = robot.Min.Y - floor.Max.Y;
        if (gap == 0)
            return;
        mRobo->mBodyPos->Y -= gap;
        mRobo->ChangeGROUNDING(mRobo->mGrounding, false);
        mRobo->Update();
    } catch (const std::exception&) {
        // a failing step ends the grounding silently
    }
}
