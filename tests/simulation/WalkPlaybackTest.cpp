// A walk played back frame by frame on a real robot model: the grounding alternates between
// the feet, each new stance foot lands with a small tilt, and the robot neither tilts further
// step after step nor sinks into the floor.
#include "SimulationFixture.h"

#include "model/roboMODEL.h"
#include "scene3d/SceneView.h"

#include <cmath>

using namespace simtest;
using scene3d::Vector3D;

namespace {

// Left and right leg values (ankle abduction, ankle flexion, knee, hip flexion, hip abduction,
// hip rotate) of the standard pose, and the same leg shortened by bending ankle, knee and hip
// together by d, its foot pitched by `tilt` (the foot stays parallel to the body for tilt 0).
QString Leg(int d, int tilt)
{
    return QStringLiteral("100,%1,%2,%3,100,100").arg(76 + d + tilt).arg(145 - 2 * d).arg(93 + d);
}

QString Pose(const QString& left, const QString& right)
{
    return QStringLiteral("MOVE G24,%1,100,30,80,100,100,100,100,30,80,100,100,100,%2").arg(left, right);
}

// A walk of `steps` steps. Each step hands the weight to the swinging foot, which hovers
// just above the floor pitched by 3 servo units, lifts the other foot high in one frame and
// lets it down to hover in turn.
QString Walk(int steps)
{
    const int kLift = 17;   // one frame at SPEED 30
    const int kHover = 5;
    const int kTilt = 3;
    QStringList lines = {QStringLiteral("SPEED 30"), QStringLiteral("'<--FOOTGROUNDING RIGHT-->"),
                         Pose(Leg(0, 0), Leg(0, 0)), Pose(Leg(kLift, 0), Leg(0, 0)),
                         Pose(Leg(kHover, kTilt), Leg(0, 0))};
    for (int step = 1; step <= steps; ++step) {
        const bool toLeft = step % 2 == 1;
        lines << (toLeft ? QStringLiteral("'<--FOOTGROUNDING LEFT-->") : QStringLiteral("'<--FOOTGROUNDING RIGHT-->"));
        if (toLeft) {
            lines << Pose(Leg(kHover, kTilt), Leg(kLift, 0)) << Pose(Leg(0, 0), Leg(kHover, kTilt));
        } else {
            lines << Pose(Leg(kLift, 0), Leg(kHover, kTilt)) << Pose(Leg(kHover, kTilt), Leg(0, 0));
        }
    }
    return Program(lines);
}

class WalkPlaybackTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        SetDefaultUnits();
        robo3D::Init();
        robot = robo3D::NewRoboMODEL(&scene, 0, nullptr);
    }

    // Angle between the body's up and the world's up, in degrees.
    double BodyTilt() const
    {
        const int body = robot->mGrounding == 1 || robot->mGrounding == 2 ? 25 : 24;
        const Vector3D up = robot->mMotor[body]->mModel->WorldTransform().TransformVector(Vector3D(0, 1, 0));
        return std::acos(std::clamp(up.Normalized().Y, -1.0, 1.0)) * 180 / M_PI;
    }

    testsupport::ScopedServices services;
    scene3d::SceneView scene;
    std::shared_ptr<roboMODEL> robot;
};

TEST_F(WalkPlaybackTest, ThirtyStepsNeitherTiltNorSink)
{
    const int kSteps = 30;
    auto run = std::make_shared<RoboActionClass>(robot.get(), nullptr);
    run->Analize(Walk(kSteps));
    ASSERT_EQ(run->Cut(), RoboActionClass::CutReason::None);
    ASSERT_GT(run->mTotalFrame, 2 * kSteps);

    std::vector<double> tiltAfterStep;  // measured when the weight passes to the other foot
    double lowest = 1e9;
    int changes = 0;
    for (int32_t i = 1; i <= run->mTotalFrame; ++i) {
        const MoveValueClass& frame = run->mMOVE[size_t(i)];
        const int32_t before = robot->mGrounding;
        if (frame.mGrounding >= 0 && frame.mGrounding != before && before != 0)
            tiltAfterStep.push_back(BodyTilt());
        if (robot->Action(frame)) {
            robot->ChangeGROUNDING(frame.mGrounding, false);
            ++changes;
        }
        lowest = std::min(lowest, robot->ROBOT()->ComputeBounds().Min.Y);
    }
    tiltAfterStep.push_back(BodyTilt());
    EXPECT_EQ(changes, kSteps + 1);
    ASSERT_EQ(tiltAfterStep.size(), size_t(kSteps + 1));
    // After the first cycle (the first two steps) the walk repeats itself exactly.
    EXPECT_NEAR(tiltAfterStep.back(), tiltAfterStep[2], 1e-9);
    // No point of the robot ever went below the floor top, where the stance sole stands.
    EXPECT_NEAR(lowest, roboMODEL::kFloorTop, 1e-9);
}

TEST_F(WalkPlaybackTest, ANewRobotsFirstMoveStartsFromTheNeutralValues)
{
    // A first MOVE to the standard pose moves servos from their rest values only: the joints
    // without a servo of their own start at 100 and take no frames.
    auto run = std::make_shared<RoboActionClass>(robot.get(), nullptr);
    for (int s : {5, 9, 10, 11, 15, 16, 17, 23})
        EXPECT_EQ(run->mCalc[0]->mRoboStart[s], 100) << "servo " << s;
    run->Analize(Program({QStringLiteral("SPEED 10"), Pose(Leg(0, 0), Leg(0, 0))}));
    // The largest change is the elbows' 14 units (94 -> 80): 2 frames at 6 units a frame.
    int32_t largest = 0;
    for (int s = 0; s < 24; ++s)
        largest = std::max<int32_t>(largest, std::abs(int32_t(run->mMOVE[size_t(run->mTotalFrame)].mRobo[s])
                                                      - int32_t(run->mCalc[0]->mRoboStart[s])));
    EXPECT_EQ(largest, 14);
    EXPECT_EQ(run->mTotalFrame, 2);
}

} // namespace
