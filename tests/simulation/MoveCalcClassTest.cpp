// Motion segments: MOVE lines against the end pose they give, the merge rule, frame counts,
// frames and the marker keys.
#include "SimulationFixture.h"

#include "simulation/MoveCalcClass.h"

#include <map>

using namespace simtest;

namespace {

// A segment that starts with every servo at 100.
std::unique_ptr<MoveCalcClass> FreshSegment(int32_t speed = 3)
{
    auto segment = std::make_unique<MoveCalcClass>(0);
    segment->SetStartAngle(StandingRobot());
    segment->mSpeed = speed;
    return segment;
}

// One MOVE line and the pose it must leave. Servos run in blocks of six, so group g covers servos
// 6g to 6g+5: G6B,100,30 puts 30 on servo 7, in group 1.
struct MoveCase {
    const char* line;
    std::map<int, int32_t> changed; // servo -> end value; every other servo stays at 100
    // In the order G6A, G6B, G6C, G6D; a line for all 24 servos sets all four.
    std::array<bool, 4> groups;
};

// GoogleTest finds this by argument-dependent lookup and prints the program line for a failed case
// instead of the raw bytes of the struct.
void PrintTo(const MoveCase& c, std::ostream* os) { *os << c.line; }

class MoveLineTest : public SimulationTest, public ::testing::WithParamInterface<MoveCase> {};

TEST_P(MoveLineTest, GivesTheEndPoseAndGroups)
{
    const MoveCase& c = GetParam();
    auto segment = FreshSegment();
    // True means the line was taken, not that it moved anything: heads such as G8A or G12, and G6A
    // with a space before its comma, return true and leave pose and groups alone.
    EXPECT_TRUE(segment->SetMove(QString::fromUtf8(c.line)));
    for (int i = 0; i < 24; ++i) {
        const auto it = c.changed.find(i);
        // Servos the case does not list must still be at 100. This is how an empty, unreadable or
        // out-of-range value is shown to keep the old angle instead of becoming 0.
        const int32_t expected = it == c.changed.end() ? 100 : it->second;
        EXPECT_EQ(segment->mRoboEnd[i], expected) << "servo " << i;
        // SetMove may write only the end pose; the start pose is what the steps are later measured
        // from.
        EXPECT_EQ(segment->mRoboStart[i], 100) << "servo " << i;
    }
    EXPECT_EQ(segment->mGroup, c.groups);
}

// The accepted range is 10 to 190 with both ends included: in 9,191,0,10,190,abc only servos 3 and
// 4 change. A skipped value still uses up its place, fractions are cut off (100.7 gives 100), and
// values past the sixth are ignored instead of running into the next group.
INSTANTIATE_TEST_SUITE_P(
    EveryForm, MoveLineTest,
    ::testing::Values(
        MoveCase{"MOVE G6A,110,120,130,140,150,160", {{0, 110}, {1, 120}, {2, 130}, {3, 140}, {4, 150}, {5, 160}}, {true, false, false, false}},
        MoveCase{"MOVE G6B,100,30,80,100,100,100", {{7, 30}, {8, 80}}, {false, true, false, false}},
        MoveCase{"MOVE G6C,11,12,13,14,15,16", {{12, 11}, {13, 12}, {14, 13}, {15, 14}, {16, 15}, {17, 16}}, {false, false, true, false}},
        MoveCase{"MOVE G6D,181,182,183,184,185,186", {{18, 181}, {19, 182}, {20, 183}, {21, 184}, {22, 185}, {23, 186}}, {false, false, false, true}},
        MoveCase{"MOVE G6A,110", {{0, 110}}, {true, false, false, false}},
        MoveCase{"MOVE G6A,110,120,130", {{0, 110}, {1, 120}, {2, 130}}, {true, false, false, false}},
        MoveCase{"MOVE G6A,110,120,130,140", {{0, 110}, {1, 120}, {2, 130}, {3, 140}}, {true, false, false, false}},
        MoveCase{"MOVE G6A,110,120,130,140,150", {{0, 110}, {1, 120}, {2, 130}, {3, 140}, {4, 150}}, {true, false, false, false}},
        MoveCase{"MOVE G6A,,120,,140", {{1, 120}, {3, 140}}, {true, false, false, false}},
        MoveCase{"MOVE G6A,\t,120", {{1, 120}}, {true, false, false, false}},
        MoveCase{"MOVE G6A, 110 , 120", {{0, 110}, {1, 120}}, {true, false, false, false}},
        MoveCase{"MOVE G6A,110,120,130,140,150,160,", {{0, 110}, {1, 120}, {2, 130}, {3, 140}, {4, 150}, {5, 160}}, {true, false, false, false}},
        MoveCase{"MOVE G6A,110,120,130,140,150,160,170", {{0, 110}, {1, 120}, {2, 130}, {3, 140}, {4, 150}, {5, 160}}, {true, false, false, false}},
        MoveCase{"MOVE G6A,9,191,0,10,190,abc", {{3, 10}, {4, 190}}, {true, false, false, false}},
        MoveCase{"MOVE G6A,-50,100000000000,120", {{2, 120}}, {true, false, false, false}},
        MoveCase{"MOVE G6A,100.7,120.2", {{0, 100}, {1, 120}}, {true, false, false, false}},
        MoveCase{"MOVE G6B,120 'arm up", {{6, 120}}, {false, true, false, false}},
        MoveCase{"move g6b,120", {{6, 120}}, {false, true, false, false}},
        MoveCase{"MOVE G6A ,120", {}, {false, false, false, false}},
        MoveCase{"MOVE G8A,120,120,120,120,120,120,120,120", {}, {false, false, false, false}},
        MoveCase{"MOVE G8D,120", {}, {false, false, false, false}},
        MoveCase{"MOVE G12,120", {}, {false, false, false, false}},
        MoveCase{"MOVE24 120,130", {{0, 120}, {1, 130}}, {true, true, true, true}},
        MoveCase{"MOVE G24,10,11,12,13,14,15,16,17,18,19,20,21,22,23,24,25,26,27,28,29,30,31,32,33",
                 {{0, 10}, {1, 11}, {2, 12}, {3, 13}, {4, 14}, {5, 15}, {6, 16}, {7, 17}, {8, 18}, {9, 19}, {10, 20}, {11, 21},
                  {12, 22}, {13, 23}, {14, 24}, {15, 25}, {16, 26}, {17, 27}, {18, 28}, {19, 29}, {20, 30}, {21, 31}, {22, 32}, {23, 33}},
                 {true, true, true, true}},
        MoveCase{"MOVE G24,,,,,,,,,,,,,,,,,,,,,,,,150", {{23, 150}}, {true, true, true, true}},
        MoveCase{"MOVE G24", {}, {true, true, true, true}}));

// One segment can gather several group lines into a single motion, in whatever order they come, as
// long as no group is given twice. A refused line must leave the end pose as it was, which the
// checks on servos 0, 18 and 6 confirm.
TEST_F(SimulationTest, MergeRuleTakesEachGroupOnce)
{
    auto segment = FreshSegment();
    EXPECT_TRUE(segment->SetMove("MOVE G6A,110"));
    EXPECT_TRUE(segment->SetMove("MOVE G6D,120"));
    EXPECT_TRUE(segment->SetMove("MOVE G6B,130"));
    EXPECT_TRUE(segment->SetMove("MOVE G8A,150"));    // a head it does not know: taken, no effect
    EXPECT_FALSE(segment->SetMove("MOVE G6A,140"));   // group already given
    EXPECT_FALSE(segment->SetMove("MOVE G24,140"));   // after any group line
    EXPECT_EQ(segment->mRoboEnd[0], 110);
    EXPECT_EQ(segment->mRoboEnd[18], 120);
    EXPECT_EQ(segment->mRoboEnd[6], 130);
    // A refusal does not close the segment: group C is still free and is taken afterwards.
    EXPECT_TRUE(segment->SetMove("MOVE G6C,160"));
    EXPECT_EQ(segment->mRoboEnd[12], 160);

    auto whole = FreshSegment();
    EXPECT_TRUE(whole->SetMove(Move24(120)));
    // A 24-servo line claims all four groups, so neither a single group nor a second whole line
    // fits after it.
    EXPECT_FALSE(whole->SetMove("MOVE G6C,100"));
    EXPECT_FALSE(whole->SetMove(Move24(130)));

    auto pause = FreshSegment();
    // A delay makes the segment a pause, which takes no MOVE line at all. Even the unknown head
    // G8A, accepted by a motion above, is refused here.
    pause->mDelay = 100;
    EXPECT_FALSE(pause->SetMove("MOVE G6A,120"));
    EXPECT_FALSE(pause->SetMove("MOVE G8A,120"));
    EXPECT_EQ(pause->mRoboEnd[0], 100);
}

// Changes stay within -90 to 90, because from 100 that reaches exactly the accepted limits 10 and
// 190.
struct CountCase {
    int32_t change;  // of servo 3 (the largest)
    int32_t speed;
    int32_t frames;
};

class FrameCountTest : public SimulationTest, public ::testing::WithParamInterface<CountCase> {};

TEST_P(FrameCountTest, MotionTakesItsFrames)
{
    const CountCase& c = GetParam();
    auto segment = FreshSegment(c.speed);
    // Servo 1 gets half the change, so the count has to come from the largest change and not from
    // the first servo that moves. The empty places leave servos 0 and 2 alone.
    segment->SetMove(QStringLiteral("MOVE G6A,,%1,,%2").arg(100 + c.change / 2).arg(100 + c.change));
    // SetStepAngle turns the end pose and speed into mCounter and the step of each servo, so it
    // has to run after SetMove and before CalcMOVE.
    segment->SetStepAngle();
    EXPECT_EQ(segment->mCounter, c.frames);
    const MoveValueClass last = segment->CalcMOVE(segment->mCounter);
    EXPECT_TRUE(last.mKeyFrame);
    // Compared exactly on purpose: the last frame must land on the end value even where the step,
    // such as 80 / 19, has no exact binary form.
    EXPECT_EQ(last.mRobo[3], 100 + c.change);
}

INSTANTIATE_TEST_SUITE_P(
    WorkedExamples, FrameCountTest,
    ::testing::Values(CountCase{90, 3, 50}, CountCase{89, 3, 49}, CountCase{90, 30, 5}, CountCase{90, 1, 150},
                      CountCase{10, 3, 5}, CountCase{10, 5, 3}, CountCase{1, 3, 1}, CountCase{0, 3, 1},
                      CountCase{-90, 3, 50}, CountCase{80, 7, 19}, CountCase{90, 1000, 1}));

// The servo with the largest change sets the count, 10 / 3 = 3.33, so 3 frames. Servo 1 only has
// to go from 100 to 95 but is spread over the same 3 frames, 5/3 down in each, so that both arrive
// together.
TEST_F(SimulationTest, FramesStepEvenlyAndEndExactly)
{
    auto segment = FreshSegment(5); // 3 units per frame
    segment->SetMove("MOVE G6A,110,95");
    segment->SetStepAngle();
    ASSERT_EQ(segment->mCounter, 3);
    const MoveValueClass f1 = segment->CalcMOVE(1);
    const MoveValueClass f2 = segment->CalcMOVE(2);
    const MoveValueClass f3 = segment->CalcMOVE(3);
    EXPECT_NEAR(f1.mRobo[0], 103.3333333, 1e-6);
    EXPECT_NEAR(f2.mRobo[0], 106.6666667, 1e-6);
    EXPECT_EQ(f3.mRobo[0], 110);
    EXPECT_NEAR(f1.mRobo[1], 98.3333333, 1e-6);
    EXPECT_FALSE(f1.mKeyFrame);
    EXPECT_FALSE(f2.mKeyFrame);
    EXPECT_TRUE(f3.mKeyFrame);
    EXPECT_EQ(f1.mRobo[10], 100);
    EXPECT_EQ(f1.mGrounding, -1);
}

// Rounding the count down makes the real step a little larger than the nominal one: 10 units over
// 5 frames is 2 per frame, not 1.8.
TEST_F(SimulationTest, ChangeOfTenAtSpeedThreeStepsByTwo)
{
    auto segment = FreshSegment(3); // 1.8 units per frame: floor(5.56) = 5 frames
    segment->SetMove("MOVE G6A,110");
    segment->SetStepAngle();
    ASSERT_EQ(segment->mCounter, 5);
    EXPECT_DOUBLE_EQ(segment->mRoboStep[0], 2);
    EXPECT_DOUBLE_EQ(segment->CalcMOVE(1).mRobo[0], 102);
    EXPECT_DOUBLE_EQ(segment->CalcMOVE(4).mRobo[0], 108);
}

TEST_F(SimulationTest, SegmentThatChangesNothingHasOneStillKeyFrame)
{
    // Four ways to change nothing: values equal to the present pose, values out of range, an
    // unknown head, and a space before the comma. Each line is taken and still costs one frame.
    const char* lines[] = {"MOVE G6A,100,100,100", "MOVE G6A,9,191,0", "MOVE G8A,150,150", "MOVE G6A ,150"};
    for (const char* line : lines) {
        auto segment = FreshSegment();
        ASSERT_TRUE(segment->SetMove(QString::fromUtf8(line))) << line;
        segment->SetStepAngle();
        EXPECT_EQ(segment->mCounter, 1) << line;
        const MoveValueClass frame = segment->CalcMOVE(1);
        EXPECT_TRUE(frame.mKeyFrame) << line;
        for (int i = 0; i < 24; ++i) {
            EXPECT_EQ(segment->mRoboStep[i], 0) << line;
            EXPECT_EQ(frame.mRobo[i], 100) << line;
        }
    }
}

TEST_F(SimulationTest, NewFrameAndItsBodyKeys)
{
    MoveValueClass frame(7);
    EXPECT_EQ(frame.mLine, 7);
    EXPECT_EQ(frame.mGrounding, -1);
    EXPECT_EQ(frame.mPosition, (std::array<double, 4>{0, 0, 0, -1}));
    EXPECT_EQ(frame.mRotation, (std::array<double, 4>{0, 0, 0, -1}));
    EXPECT_FALSE(frame.mPosChgX);
    EXPECT_FALSE(frame.mRotChgX);
    EXPECT_FALSE(frame.mKeyFrame);
    EXPECT_EQ(frame.mCamera, (std::array<double, 4>{}));

    // A segment without body keys must leave the frame's values and flags untouched, including the
    // -1 in the fourth place.
    auto keyless = FreshSegment();
    frame.SetPosition(keyless.get());
    frame.SetRotation(keyless.get());
    EXPECT_EQ(frame.mPosition, (std::array<double, 4>{0, 0, 0, -1}));
    EXPECT_FALSE(frame.mPosChgX);
    EXPECT_FALSE(frame.mRotChgX);

    auto keyed = FreshSegment();
    keyed->SetBodyPosition("1,2,3-->"); // three values: the fourth becomes 0, not -1
    keyed->SetBodyAngle("90,0,-45-->");
    frame.SetPosition(keyed.get());
    frame.SetRotation(keyed.get());
    EXPECT_TRUE(frame.mPosChgX);
    // The frame gets the values as the segment stores them, with the signs of the first and third
    // already turned.
    EXPECT_EQ(frame.mPosition, (std::array<double, 4>{-1, 2, -3, 0}));
    EXPECT_TRUE(frame.mRotChgX);
    EXPECT_EQ(frame.mRotation, keyed->mRotation); // already radians: copied as they are
    EXPECT_THROW(frame.SetPosition(nullptr), platform::NilObjectError);
    EXPECT_THROW(frame.SetRotation(nullptr), platform::NilObjectError);
}

// The same 90-unit move that takes 50 frames in the worked examples now takes 90 / 5.4 = 16.67,
// rounded down to 16.
TEST_F(SimulationTest, PowerUnitShapesTheSpeed)
{
    robo3D::gPowerUnit = 2; // SPEED 3 -> 9 x 0.6 = 5.4 units per frame
    auto segment = FreshSegment(3);
    segment->SetMove("MOVE G6A,190");
    segment->SetStepAngle();
    EXPECT_EQ(segment->mCounter, 16);
}

// The delay is divided by 30 and rounded down: 1000 gives 33, 45 gives 1. Unlike a motion, a pause
// has no minimum of one frame, so 29 gives 0.
TEST_F(SimulationTest, PauseFramesAreWholeTimeUnits)
{
    const std::pair<int32_t, int32_t> cases[] = {{1000, 33}, {30, 1}, {29, 0}, {45, 1}, {60, 2}, {1, 0}};
    for (const auto& [delay, frames] : cases) {
        auto pause = FreshSegment();
        pause->mDelay = delay;
        pause->SetStepAngle();
        EXPECT_EQ(pause->mCounter, frames) << "DELAY " << delay;
        EXPECT_EQ(pause->mRoboStep[0], 0);
        // A pause of 0 frames has no frame to ask for.
        if (frames > 0) {
            EXPECT_TRUE(pause->CalcMOVE(frames).mKeyFrame);
            EXPECT_EQ(pause->CalcMOVE(1).mRobo[5], 100);
        }
    }
}

// The same two segments are calculated again under each setting, so SetStepAngle must read the
// units when it is called and must not build on its earlier result. A unit of zero or below falls
// back to the smallest count: 1 for a motion, 0 for a pause.
TEST_F(SimulationTest, UnitsThatMakeNoSenseGiveSoundCounts)
{
    auto motion = FreshSegment();
    motion->SetMove("MOVE G6A,190");
    auto pause = FreshSegment();
    pause->mDelay = 1000;
    for (double unit : {0.0, -1.0}) {
        robo3D::gSpeedUnit = unit;
        robo3D::gTimeUnit = unit;
        motion->SetStepAngle();
        pause->SetStepAngle();
        EXPECT_EQ(motion->mCounter, 1);
        EXPECT_EQ(pause->mCounter, 0);
    }
    robo3D::gSpeedUnit = 1e-300; // practically no speed at all
    motion->SetStepAngle();
    // The quotient is far beyond 32 bits. It has to be limited before the conversion, since
    // converting an out-of-range double to an integer is undefined in C++.
    EXPECT_EQ(motion->mCounter, std::numeric_limits<int32_t>::max());
}

TEST_F(SimulationTest, SegmentStartsWhereThePreviousEnds)
{
    auto first = FreshSegment();
    first->SetMove("MOVE G6A,120");
    first->SetCamera("'<--CAMERA 1,2,3-->");
    first->mGrounding = 2;
    first->SetBodyPosition("1,2,3");
    MoveCalcClass next(7, first.get(), 12);
    EXPECT_EQ(next.mRoboStart[0], 120);
    EXPECT_EQ(next.mRoboEnd[0], 120);
    EXPECT_EQ(next.mRoboEnd[1], 100);
    EXPECT_EQ(next.mGrounding, -1);
    EXPECT_FALSE(next.mHasCamera);
    EXPECT_FALSE(next.mPosChgX);
    EXPECT_EQ(next.mSpeed, 12);
    EXPECT_EQ(next.mLine, 7);
    EXPECT_EQ(next.mMPO, robo3D::gMPO);

    // This form also applies a MOVE line at once, on top of the inherited pose.
    MoveCalcClass withMove(8, first.get(), "MOVE G6B,150", 4);
    EXPECT_EQ(withMove.mRoboEnd[6], 150);
    EXPECT_TRUE(withMove.mGroup[1]);
    EXPECT_THROW(MoveCalcClass(1, nullptr, 3), platform::NilObjectError);
}

TEST_F(SimulationTest, CameraKey)
{
    auto segment = std::make_unique<MoveCalcClass>(0);
    EXPECT_TRUE(segment->SetCamera("'<--CAMERA 30,20,150-->"));
    // The third value is stored less 110, so 150 becomes 40 and, in the next case, 110 becomes 0.
    // A missing fourth value reads as 0.
    EXPECT_EQ(segment->mCamera, (std::array<double, 4>{30, 20, 40, 0}));
    EXPECT_FALSE(segment->SetCamera("'<--CAMERA 1,2,3-->")); // one key per segment

    auto cut = std::make_unique<MoveCalcClass>(0);
    EXPECT_TRUE(cut->SetCamera("'<--CAMERA -15.5,0,110,1-->"));
    EXPECT_EQ(cut->mCamera, (std::array<double, 4>{-15.5, 0, 0, 1}));

    auto moving = FreshSegment();
    // Clearing the flag makes sure that an earlier camera key is not the reason for the refusal;
    // the motion is.
    moving->mHasCamera = false;
    moving->SetMove("MOVE G6A,120");
    EXPECT_FALSE(moving->SetCamera("'<--CAMERA 30,20,150-->"));

    auto paused = std::make_unique<MoveCalcClass>(0);
    paused->mDelay = 10;
    EXPECT_FALSE(paused->SetCamera("'<--CAMERA 30,20,150-->"));
}

TEST_F(SimulationTest, BodyKeys)
{
    auto segment = FreshSegment();
    segment->SetMove("MOVE G6A,120"); // body keys still go onto a segment with a motion
    EXPECT_TRUE(segment->SetBodyPosition("1.5,2,3-->"));
    // The first and third values change sign, the second does not. The closing --> after the last
    // number does no harm.
    EXPECT_EQ(segment->mPosition, (std::array<double, 4>{-1.5, 2, -3, 0}));
    // One position key per segment; the rotation below is counted separately and is still
    // accepted.
    EXPECT_FALSE(segment->SetBodyPosition("9,9,9"));

    EXPECT_TRUE(segment->SetBodyAngle("90,0,-45-->"));
    // Degrees become radians with 3.1415 for pi: 90 x 3.1415 / 180 = 1.57075. A more exact pi
    // would give 1.570796 and fail this comparison. Angles keep their sign, unlike positions.
    EXPECT_DOUBLE_EQ(segment->mRotation[0], 1.57075);
    EXPECT_DOUBLE_EQ(segment->mRotation[1], 0);
    EXPECT_DOUBLE_EQ(segment->mRotation[2], -0.785375);
    EXPECT_EQ(segment->mRotation[3], 0);
    EXPECT_FALSE(segment->SetBodyAngle("1,2,3"));

    auto four = FreshSegment();
    EXPECT_TRUE(four->SetBodyPosition("-1,0.5,,7"));
    // An empty value reads as 0 and keeps its place, so 7 stays the fourth value. A zero whose
    // sign is turned would still compare equal to 0.
    EXPECT_EQ(four->mPosition, (std::array<double, 4>{1, 0.5, 0, 7}));
}

} // namespace
