// The robots of a window: set-up builds robot 0, added robots, the target robot and the robot
// bar, the body settings palette.
#include "ViewWindowFixture.h"

#include "platform/BevelButton.h"
#include "platform/OnceNotice.h"
#include "scene3d/view/SceneViewWidget.h"
#include "widgets/MyPicBtnClass.h"

using mainwindowtest::ViewWindowFixture;

namespace {

class ActionWindowRobotsTest : public ViewWindowFixture {};

TEST_F(ActionWindowRobotsTest, SetUpBuildsRobotZeroOfAValidTypeAtItsInitialAngles)
{
    robo3D::gDefaultRoboType = 7;
    ActionWindow* w = OpenWindow();
    EXPECT_EQ(w->mRoboType, 0);
    EXPECT_EQ(robo3D::gDefaultRoboType, 7); // the setting is kept

    ASSERT_EQ(w->mRobots.size(), 1u);
    const roboMODEL& robot = *w->mRobots[0];
    EXPECT_EQ(w->mRobo, w->mRobots[0]);
    EXPECT_EQ(robot.mID, 1);
    EXPECT_EQ(robot.mName, QStringLiteral("ROBOT#1"));
    scene3d::SceneView* scene = w->RoboSpace()->Scene();
    ASSERT_EQ(scene->Objects()->Count(), 2); // the floor, then the robot
    EXPECT_EQ(w->RoboBB()->RowCount(), 1);
    EXPECT_EQ(w->RoboBB()->List(0), QStringLiteral("ROBOT#1"));
    EXPECT_EQ(w->mHeadMotorNum, robot.mHeadMotor);

    // The sliders show the joints' initial angles (the reset after the standard pose), which
    // differ from the standard pose somewhere.
    bool differsFromStandardPose = false;
    for (int s = 0; s < 24; ++s) {
        const int initial = static_cast<int>(robot.mMotor[s]->GetInitialAngle());
        EXPECT_EQ(w->ServoSLD(s)->value(), initial) << "servo " << s;
        EXPECT_EQ(w->ServoST(s)->text(), QString::number(initial)) << "servo " << s;
        differsFromStandardPose |= initial != robo3D::gDefaultPose[0][s];
    }
    EXPECT_TRUE(differsFromStandardPose);
    EXPECT_EQ(SliderValues(w), JointAngles(robot));
}

// Without OpenGL (the offscreen platform) the first window's set-up says what is missing and
// still builds robot 0; later windows say nothing more. With OpenGL nothing is said.
TEST_F(ActionWindowRobotsTest, AMissingOpenGLIsReportedOnceARunAndTheRobotsAreBuiltAllTheSame)
{
    platform::OnceNotice::SetAllShown(false);
    ActionWindow* first = OpenWindow();
    EXPECT_TRUE(services.messages.shown.isEmpty()); // not while the window is being set up
    Settle();
    ActionWindow* second = OpenWindow();
    Settle();
    platform::OnceNotice::SetAllShown(true);

    ASSERT_EQ(first->mRobots.size(), 1u);
    ASSERT_EQ(second->mRobots.size(), 1u);
    if (first->RoboSpace()->IsAvailable()) {
        EXPECT_TRUE(services.messages.shown.isEmpty());
        return;
    }
    ASSERT_EQ(services.messages.shown.size(), 1);
    EXPECT_TRUE(services.messages.shown[0].contains(QStringLiteral("OpenGL"))) << services.messages.shown[0].toStdString();
    EXPECT_EQ(services.messages.shown[0], first->RoboSpace()->UnavailableMessage());
    EXPECT_FALSE(first->RoboSpace()->UnavailableMessage().isEmpty());
}

TEST_F(ActionWindowRobotsTest, RobotZeroStartsAtDistance27AndTheZoomSliderTakesItOver)
{
    ActionWindow* w = OpenWindow();
    roboMODEL& robot = *w->mRobots[0];
    scene3d::SceneView* scene = w->RoboSpace()->Scene();
    EXPECT_DOUBLE_EQ(robot.mCameraPos, -27);
    EXPECT_NEAR(scene->Camera()->Position()->Length(), 27, 1e-9);
    EXPECT_EQ(w->CameraSLD(2)->value(), 80);

    w->CameraSLD(2)->setValue(79);
    EXPECT_DOUBLE_EQ(robot.mCameraPos, -31);
    EXPECT_NEAR(scene->Camera()->Position()->Length(), 31, 1e-9);
    EXPECT_EQ(w->CameraST(2)->text(), QStringLiteral("79"));
}

TEST_F(ActionWindowRobotsTest, AddedRobotsStandTenUnitsApartAndBecomeTheTarget)
{
    ActionWindow* w = OpenWindow();
    scene3d::SceneView* scene = w->RoboSpace()->Scene();
    for (int k = 1; k <= 2; ++k) {
        w->AddRoboBtn_Action(w->AddRoboBtn());
        ASSERT_EQ(w->mRobots.size(), static_cast<size_t>(k + 1));
        const roboMODEL& robot = *w->mRobots[static_cast<size_t>(k)];
        const QString name = QStringLiteral("ROBOT#%1").arg(k + 1);
        ASSERT_TRUE(robot.mBodyPos);
        EXPECT_EQ(*robot.mBodyPos, scene3d::Vector3D(0, 0, 10.0 * k));
        EXPECT_EQ(robot.mID, k + 1);
        EXPECT_EQ(robot.mName, name);
        EXPECT_EQ(scene->Objects()->Count(), k + 2); // the floor and one object per robot
        EXPECT_EQ(w->mCntR, k);
        EXPECT_EQ(w->RoboBB()->RowCount(), k + 1);
        EXPECT_EQ(w->RoboBB()->List(k), name);
        EXPECT_EQ(w->RoboBB()->MenuValue(), k);
        EXPECT_EQ(w->RoboBB()->text(), name);
        EXPECT_EQ(w->mSelectN, k);
        EXPECT_EQ(w->mRobo, w->mRobots[static_cast<size_t>(k)]);
        EXPECT_EQ(w->GetTargetRoboNumber(), k);
        EXPECT_EQ(SliderValues(w), JointAngles(robot));
        EXPECT_FALSE(w->mServoValueSetting);
    }

    // Added without being chosen: the target, its row and the sliders stay.
    w->mRobots[2]->mMotor[0]->SetAngle(61);
    w->DoChangeTargetRobo(2);
    const auto sliders = SliderValues(w);
    w->DoAddRobot(false);
    EXPECT_EQ(w->mRobots.size(), 4u);
    EXPECT_EQ(w->mRobo, w->mRobots[2]);
    EXPECT_EQ(w->mSelectN, 2);
    EXPECT_EQ(w->RoboBB()->MenuValue(), 2);
    EXPECT_EQ(SliderValues(w), sliders);
    EXPECT_EQ(w->ServoSLD(0)->value(), 61);

    // The robot bar's menu chooses the target; an index outside the list changes nothing.
    w->RoboBB()->ChooseRow(0);
    EXPECT_EQ(w->mRobo, w->mRobots[0]);
    EXPECT_EQ(w->RoboBB()->text(), QStringLiteral("ROBOT#1"));
    w->DoChangeTargetRobo(4);
    w->DoChangeTargetRobo(-1);
    EXPECT_EQ(w->mRobo, w->mRobots[0]);
    EXPECT_EQ(w->mSelectN, 0);
}

TEST_F(ActionWindowRobotsTest, TheTargetsNumberIsItsIndexInTheList)
{
    ActionWindow* w = OpenWindow();
    w->DoAddRobot(true);
    EXPECT_EQ(w->GetTargetRoboNumber(), 1);
}

TEST_F(ActionWindowRobotsTest, TheBodyButtonOpensClosesAndReopensThePalette)
{
    ActionWindow* w = OpenWindow();
    w->BodyPosBtn_Action(w->BodyPosBtn());
    EXPECT_TRUE(palette.shown);
    ASSERT_EQ(palette.boundTo.size(), 1);
    EXPECT_EQ(palette.boundTo[0], w);
    w->BodyPosBtn_Action(w->BodyPosBtn());
    EXPECT_FALSE(palette.shown);
    EXPECT_EQ(palette.closes, 1);
    w->BodyPosBtn_Action(w->BodyPosBtn());
    EXPECT_TRUE(palette.shown);
    EXPECT_EQ(palette.boundTo.size(), 2);

    // While it is shown a new target rebinds it.
    w->DoAddRobot(true);
    EXPECT_EQ(palette.boundTo.size(), 3);
}

} // namespace
