// Program text -> Analize -> clock ticks -> roboMODEL.Action on a real robot model: the robot
// ends in the pose of the program's last MOVE values.
#include "SimulationFixture.h"

#include "model/roboMODEL.h"
#include "scene3d/SceneView.h"

using namespace simtest;

namespace {

// Provides a real robot model in a scene and a clock the test moves by hand. Members are destroyed
// in reverse order, so the robot goes before the scene it was given and the services go last.
class EndToEndTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        robo3D::Init();
        robot = robo3D::NewRoboMODEL(&scene, 0, nullptr);
    }
    testsupport::ScopedServices services;
    scene3d::SceneView scene;
    std::shared_ptr<roboMODEL> robot;
};

// Plays a whole program as a timer would: read the frame due now, apply it to the robot, advance
// the clock. It ends when NowMove returns null.
TEST_F(EndToEndTest, PlaybackLeavesTheRobotInTheProgramsLastPose)
{
    ASSERT_TRUE(robot);
    auto run = std::make_shared<RoboActionClass>(robot.get(), nullptr);
    // The run starts from the robot as it stands.
    for (int i = 0; i < 24; ++i)
        EXPECT_EQ(run->mCalc[0]->mRoboStart[i], robot->mMotor[i]->GetAngle()) << i;
    EXPECT_EQ(run->mCalc[0]->mCamera[2], robot->mCameraPos);

    run->Analize(Program({
        "SPEED 8",
        "MOVE G24,100,76,145,93,100,100,100,30,80,100,100,100,100,30,80,100,100,100,100,76,145,93,100,100",
        "'<--FOOTGROUNDING LEFT-->",
        "MOVE G6A,110,70,150,90,105",
        "MOVE G6B,150,60,120 ' right arm",
        "DELAY 100",
        "'<--FOOTGROUNDING FREE-->",
        "MOVE G6C,40,50,60",
        "MOVE G6D,95,80,140,96,104",
    }));
    ASSERT_GT(run->mTotalFrame, 0);
    EXPECT_EQ(run->Cut(), RoboActionClass::CutReason::None);

    run->Action();
    int32_t previous = 0;
    int ticks = 0;
    bool wasGroundedLeft = false;
    while (const MoveValueClass* frame = run->NowMove()) {
        // A late tick may skip frames, but playback must not go back to an earlier one.
        EXPECT_GE(run->mLine, previous);
        previous = run->mLine;
        if (robot->Action(*frame))
            robot->ChangeGROUNDING(frame->mGrounding, false);
        // The flag remembers that left grounding was seen, because the later FREE marker clears it
        // before the end.
        wasGroundedLeft = wasGroundedLeft || robot->mGrounding == 2;
        services.clock.Advance(ticks % 3 == 0 ? 70000 : 30000); // a timer that is sometimes late
        // Fails the test instead of hanging if playback does not end.
        ASSERT_LT(++ticks, 10000);
    }
    EXPECT_EQ(run->mLine, run->mTotalFrame);
    const MoveValueClass* last = run->LastMove();
    ASSERT_NE(last, nullptr);
    // The final frame can fall between two ticks, so it is applied once more to complete the pose.
    robot->Action(*last);

    // The G24 line sets all servos, and the later lines replace only the ones they name. G6A gives
    // five values, so servo 5 keeps its 100; G6C gives three, so 15 to 17 do as well.
    const int32_t expected[24] = {110, 70, 150, 90, 105, 100, 150, 60, 120, 100, 100, 100,
                                  40,  50, 60,  100, 100, 100, 95,  80, 140, 96,  104, 100};
    for (int i = 0; i < 24; ++i)
        EXPECT_DOUBLE_EQ(robot->mMotor[i]->GetAngle(), expected[i]) << "servo " << i;
    EXPECT_TRUE(wasGroundedLeft);
    EXPECT_EQ(robot->mGrounding, 0);
}

} // namespace
