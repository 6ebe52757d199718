// The grounding buttons and the body grounding, which sets the target robot down onto the top
// of robot 0's floor.
#include "ViewWindowFixture.h"

#include "scene3d/view/SceneViewWidget.h"
#include "widgets/MyPicBtnClass.h"

using mainwindowtest::ViewWindowFixture;

namespace {

// Lifts, sinks or adds robots in a real window, presses its grounding controls and checks where
// the target ends up. Heights come from the scene's own bounds, so the tests measure the gap
// between the target's lowest point and the floor's top instead of relying on fixed numbers. A
// test that shifts mBodyPos calls ChangeGROUNDING with the unchanged grounding before it reads
// bounds or presses the button.
class ActionWindowGroundingTest : public ViewWindowFixture {
protected:
    // The lowest point of a robot and the floor's top, from the scene's own bounds.
    static double RobotBottom(const roboMODEL& robot)
    {
        // Both helpers ask for kBoundsScene bounds, so their results can be subtracted from each
        // other.
        return robot.mMotor[24]->mModel->ComputeBounds(scene3d::kBoundsScene).Min.Y;
    }
    static double FloorTop(const ActionWindow* w)
    {
        // Robot 0 must still hold its floor here, so the test that resets mFloor does without this
        // helper.
        return w->mRobots[0]->mFloor->ComputeBounds(scene3d::kBoundsScene).Max.Y;
    }
};

TEST_F(ActionWindowGroundingTest, BodyGroundingSetsTheTargetOntoTheFloorTop)
{
    struct Case {
        const char* name;
        double lift; // how far the body is moved up before the press
    };
    const std::vector<Case> cases = {{"sunk", -3.5}, {"floating", 6.25}, {"slightly above", 0.01}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ActionWindow* w = OpenWindow();
        roboMODEL& robot = *w->mRobo;
        robot.mBodyPos->Y += c.lift;
        robot.ChangeGROUNDING(robot.mGrounding, false);
        const double gapBefore = RobotBottom(robot) - FloorTop(w);
        // Without a real gap the press would have nothing to correct and the checks below would
        // prove little. The limit lies under the smallest lift, 0.01.
        ASSERT_GT(std::abs(gapBefore), 0.005);
        const double heightBefore = robot.mBodyPos->Y;
        const std::array<int, 24> pose = JointAngles(robot);

        w->BodyGroundingBtn_Action(w->BodyGroundingBtn());
        EXPECT_NEAR(RobotBottom(robot), FloorTop(w), 1e-9);
        // The gap is signed: 6.25 above the floor lowers the body by 6.25, and -3.5 raises it by
        // 3.5.
        EXPECT_NEAR(robot.mBodyPos->Y, heightBefore - gapBefore, 1e-9);
        EXPECT_EQ(JointAngles(robot), pose); // only the body moved
        EXPECT_EQ(robot.mGrounding, 0);
        w->close();
    }
}

TEST_F(ActionWindowGroundingTest, ARobotTouchingTheFloorIsLeftAlone)
{
    ActionWindow* w = OpenWindow();
    roboMODEL& robot = *w->mRobo;
    // The first press removes whatever gap the window opened with, so the second one meets a robot
    // already on the floor.
    w->BodyGroundingBtn_Action(w->BodyGroundingBtn());
    const double height = robot.mBodyPos->Y;
    const double bottom = RobotBottom(robot);
    w->BodyGroundingBtn_Action(w->BodyGroundingBtn());
    EXPECT_NEAR(robot.mBodyPos->Y, height, 1e-9);
    EXPECT_NEAR(RobotBottom(robot), bottom, 1e-9);
}

TEST_F(ActionWindowGroundingTest, RobotZerosFloorServesAnAddedTarget)
{
    ActionWindow* w = OpenWindow();
    w->AddRoboBtn_Action(w->AddRoboBtn());
    w->AddRoboBtn_Action(w->AddRoboBtn());
    ASSERT_EQ(w->mSelectN, 2);
    roboMODEL& robot = *w->mRobots[2];
    EXPECT_FALSE(robot.mFloor); // only robot 0 holds the floor
    robot.mBodyPos->Y += 4;
    robot.ChangeGROUNDING(robot.mGrounding, false);
    // Robot 0 lends only its floor to the measurement; its own body must not move when another
    // robot is the target.
    const double zeroHeight = w->mRobots[0]->mBodyPos->Y;
    const scene3d::Vector3D before = *robot.mBodyPos;

    w->BodyGroundingBtn_Action(w->BodyGroundingBtn());
    EXPECT_NEAR(RobotBottom(robot), FloorTop(w), 1e-9);
    EXPECT_DOUBLE_EQ(robot.mBodyPos->X, before.X);
    EXPECT_DOUBLE_EQ(robot.mBodyPos->Z, before.Z); // it stays at its place in the row
    EXPECT_LT(robot.mBodyPos->Y, before.Y);
    EXPECT_DOUBLE_EQ(w->mRobots[0]->mBodyPos->Y, zeroHeight);
}

TEST_F(ActionWindowGroundingTest, AWindowWithoutFloorIsLeftAsItWas)
{
    ActionWindow* w = OpenWindow();
    roboMODEL& robot = *w->mRobo;
    // The lift makes sure that a grounding carried out anyway would show as a changed height.
    robot.mBodyPos->Y += 2;
    robot.ChangeGROUNDING(robot.mGrounding, false);
    w->mRobots[0]->mFloor.reset();
    const double height = robot.mBodyPos->Y;
    w->BodyGroundingBtn_Action(w->BodyGroundingBtn());
    EXPECT_DOUBLE_EQ(robot.mBodyPos->Y, height);
    EXPECT_TRUE(services.messages.shown.isEmpty());
}

TEST_F(ActionWindowGroundingTest, AGroundingButtonGroundsTheTargetAndRedraws)
{
    ActionWindow* w = OpenWindow();
    scene3d::SceneView* scene = w->RoboSpace()->Scene();
    // Button 2 comes twice, because a press on the button already down must keep it down and still
    // redraw.
    for (int clicked : {2, 2, 1, 0}) {
        SCOPED_TRACE(clicked);
        const int updates = scene->UpdateCount();
        w->GroundingBB_Action(w->GroundingBB(clicked));
        EXPECT_EQ(w->mRobo->mGrounding, clicked);
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(w->GroundingBB(i)->Value, i == clicked);
        EXPECT_GT(scene->UpdateCount(), updates);
    }
}

TEST_F(ActionWindowGroundingTest, ThePauseButtonStandsWhereThePlayButtonIs)
{
    ActionWindow* w = OpenWindow();
    EXPECT_EQ(w->PausePB()->pos(), w->PlayPB()->pos());
    EXPECT_EQ(w->BodyGroundingBtn()->geometry(), QRect(196, 439, 32, 32));
}

} // namespace
