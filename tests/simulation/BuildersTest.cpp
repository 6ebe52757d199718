// Segment builders, the variable store and FOR loops of a run, called one by one.
#include "SimulationFixture.h"

using namespace simtest;

namespace {

// Gives each test a fresh run and its open segment, the one still being filled. Every Add call
// returns the segment to continue with, either the same one or a new one, so tests pass the result
// on to the next call. A segment enters mCalc when it is closed; the start segment is there from
// the beginning and is listed a second time when it closes.
class BuildersTest : public SimulationTest {
protected:
    void SetUp() override
    {
        SimulationTest::SetUp();
        run = NewRun();
        // The start segment is also the first open one, so content can be added to it directly.
        open = run->mCalc[0];
    }
    std::shared_ptr<RoboActionClass> run;
    // Not in mCalc until the next segment replaces it, except for the start segment.
    RoboActionClass::Segment open;
};

// The lists of frames, variables, loops and segments each begin with one entry, so the first real
// variable, for example, is found at index 1. The start segment copies the robot's pose, camera,
// grounding and body placement without marking position or rotation as changed.
TEST_F(BuildersTest, NewRunHoldsOnlyTheStartSegment)
{
    RoboStartState robot = StandingRobot();
    robot.mServo[4] = 123.6;
    robot.mGrounding = 2;
    robot.mBodyPos = {1, 2, 3};
    robot.mBodyAngle = {0.1, 0.2, 0.3};
    RoboActionClass fresh(robot, nullptr);
    EXPECT_EQ(fresh.mMOVE.size(), 1u);
    EXPECT_EQ(fresh.mValiants.size(), 1u);
    EXPECT_EQ(fresh.mForNext.size(), 1u);
    ASSERT_EQ(fresh.mCalc.size(), 1u);
    EXPECT_EQ(fresh.mSpeed, 3);
    EXPECT_EQ(fresh.mLine, 0);
    EXPECT_EQ(fresh.mTotalFrame, 0);
    EXPECT_EQ(fresh.mTick, 0);
    EXPECT_FALSE(fresh.mAction);
    const MoveCalcClass& start = *fresh.mCalc[0];
    EXPECT_EQ(start.mGrounding, 2);
    EXPECT_EQ(start.mRoboStart[4], 123.6);
    // The start keeps the fraction of 123.6, while the end value is a whole number with the
    // fraction cut off, not rounded to 124.
    EXPECT_EQ(start.mRoboEnd[4], 123);
    EXPECT_EQ(start.mCamera, (std::array<double, 4>{10, 20, -30, 0}));
    EXPECT_TRUE(start.mHasCamera);
    EXPECT_EQ(start.mPosition, (std::array<double, 4>{1, 2, 3, 0}));
    EXPECT_EQ(start.mRotation, (std::array<double, 4>{0.1, 0.2, 0.3, 0}));
    EXPECT_FALSE(start.mPosChgX);
    EXPECT_FALSE(start.mRotChgX);
    EXPECT_EQ(start.mSpeed, 3);
    // The cast picks the constructor that takes a robot model. A null model must be reported by an
    // exception.
    EXPECT_THROW(RoboActionClass(static_cast<const roboMODEL*>(nullptr), nullptr), platform::NilObjectError);
}

// A speed applies to a whole segment. As long as the segment has no move, a later speed just
// replaces the earlier one; after a move it has to open a new segment, or it would change the move
// already made.
TEST_F(BuildersTest, SpeedBeforeAMoveStaysInTheSegment)
{
    open = run->AddSpeed(open, 5, false);
    open = run->AddSpeed(open, 8, false);
    EXPECT_EQ(open, run->mCalc[0]);
    EXPECT_EQ(open->mSpeed, 8);
    EXPECT_EQ(run->mCalc.size(), 1u);

    open = run->AddMove(open, "MOVE G6A,120");
    open = run->AddSpeed(open, 0, false); // after a move: a new segment, speed at least 1
    EXPECT_NE(open, run->mCalc[0]);
    EXPECT_EQ(open->mSpeed, 1);
    EXPECT_EQ(run->mSpeed, 1);
    ASSERT_EQ(run->mCalc.size(), 2u);
    EXPECT_EQ(run->mCalc[1], run->mCalc[0]); // the first segment closed is the start segment
    // The new segment starts where the closed one ended, so the joint motion has no jump.
    EXPECT_EQ(open->mRoboStart[0], 120);

    // The segment opened above has no move yet, so the value goes into it, raised to the minimum
    // of 1.
    open = run->AddSpeed(open, -3, false);
    EXPECT_EQ(open->mSpeed, 1);
    open = run->AddSpeed(open, 40, true); // high speed always opens a segment
    EXPECT_EQ(open->mSpeed, 40);
    EXPECT_EQ(run->mCalc.size(), 3u);
}

// Zero and negative pauses are raised to 1 ms. Four entries result: the start segment twice and
// the two pauses; the segment with the move is still open.
TEST_F(BuildersTest, DelayIsASegmentOfItsOwn)
{
    run->mLine = 4;
    open = run->AddDelay(open, 0);
    EXPECT_EQ(open->mDelay, 1);
    // The segment remembers the program line that was current when it was made.
    EXPECT_EQ(open->mLine, 4);
    // A pause segment is full at once, which is why the following move has to go into another one.
    EXPECT_TRUE(open->CheckEnd());
    open = run->AddDelay(open, -20);
    EXPECT_EQ(open->mDelay, 1);
    auto afterPause = run->AddMove(open, "MOVE G6A,120");
    EXPECT_NE(afterPause, open);
    EXPECT_EQ(afterPause->mRoboEnd[0], 120);
    EXPECT_EQ(run->mCalc.size(), 4u);
}

// The word counts only together with its closing arrow and in either letter case: "LEFT-->" gives
// 2, but "LEFT" alone falls back to 0 like an unknown word.
TEST_F(BuildersTest, GroundingWords)
{
    const std::pair<const char*, int32_t> words[] = {
        {"FREE-->", 0}, {"RIGHT-->", 1}, {"LEFT-->", 2}, {"left-->", 2}, {"LEFT", 0}, {"", 0}, {"UP-->", 0}};
    for (const auto& [word, grounding] : words) {
        auto segment = run->AddGrounding(open, QString::fromUtf8(word));
        EXPECT_EQ(segment->mGrounding, grounding) << word;
        EXPECT_EQ(run->mGrounding, grounding) << word;
    }
    // A segment with no content takes the marker; after a move a new segment carries it.
    open = run->AddGrounding(open, "LEFT-->");
    open = run->AddGrounding(open, "RIGHT-->");
    EXPECT_EQ(open, run->mCalc[0]);
    EXPECT_EQ(open->mGrounding, 1);
    open = run->AddMove(open, "MOVE G6A,120");
    auto grounded = run->AddGrounding(open, "LEFT-->");
    EXPECT_NE(grounded, open);
    EXPECT_EQ(grounded->mGrounding, 2);
}

// Three markers close three segments: the start segment and the cameras at 0 and 10. The camera at
// 20 is still open, so it is checked through the returned segment and not through mCalc.
TEST_F(BuildersTest, EveryCameraMarkerOpensASegment)
{
    for (int i = 0; i < 3; ++i)
        open = run->AddCamera(open, QStringLiteral("'<--CAMERA %1,0,120-->").arg(i * 10));
    ASSERT_EQ(run->mCalc.size(), 4u);
    EXPECT_EQ(run->mCalc[1], run->mCalc[0]); // the start segment, with the robot's camera
    EXPECT_EQ(run->mCalc[2]->mCamera[0], 0);
    EXPECT_EQ(run->mCalc[3]->mCamera[0], 10);
    EXPECT_EQ(open->mCamera, (std::array<double, 4>{20, 0, 10, 0}));
}

// A segment holds one body position and one body angle, next to its moves. Only a second value of
// the same kind is refused and opens a new segment.
TEST_F(BuildersTest, BodyMarkersOpenASegmentOnlyWhenRefused)
{
    open = run->AddMove(open, "MOVE G6A,120");
    auto same = run->AddBodyPosition(open, "1,2,3-->");
    EXPECT_EQ(same, open);
    same = run->AddBodyAngle(same, "10,0,0-->");
    EXPECT_EQ(same, open);
    auto next = run->AddBodyPosition(same, "4,5,6-->");
    EXPECT_NE(next, open);
    // The first and third coordinates change sign on the way into the segment, so 4,5,6 is stored
    // as -4,5,-6.
    EXPECT_EQ(next->mPosition, (std::array<double, 4>{-4, 5, -6, 0}));
    auto turned = run->AddBodyAngle(next, "180,0,0-->");
    EXPECT_EQ(turned, next);
    // Degrees are converted with 3.1415 for pi. The comparison allows only a few units in the last
    // place, so a more exact pi would fail here.
    EXPECT_DOUBLE_EQ(turned->mRotation[0], 3.1415);
}

// Builds the label text a jump looks for: the name behind the command, without a trailing comment
// and with a colon added. A jump without a name gives a bare colon.
TEST_F(BuildersTest, MarkerName)
{
    EXPECT_EQ(run->MarkerName("GOSUB standard_pose"), "standard_pose:");
    EXPECT_EQ(run->MarkerName("GOSUB standard_pose 'stand up"), "standard_pose:");
    EXPECT_EQ(run->MarkerName("GOTO"), ":");
}

// A command must end at a word boundary, so ENDIF is not END and a variable called WAITING is not
// WAIT. Letters of other scripts continue a word too. A command written with a trailing space,
// such as "NEXT ", needs that space in the line.
TEST_F(BuildersTest, CheckCommandMatchesWholeWords)
{
    EXPECT_TRUE(run->CheckCommand("END", "END"));
    EXPECT_TRUE(run->CheckCommand("end 'done", "END"));
    EXPECT_FALSE(run->CheckCommand("ENDIF", "END"));
    EXPECT_TRUE(run->CheckCommand("GOTO MAIN", "GOTO MAIN"));
    EXPECT_FALSE(run->CheckCommand("GOTO MAIN2", "GOTO MAIN"));
    EXPECT_TRUE(run->CheckCommand("NEXT I", "NEXT "));
    EXPECT_FALSE(run->CheckCommand("NEXT", "NEXT "));
    EXPECT_FALSE(run->CheckCommand("WAITING=1", "WAIT"));
    EXPECT_FALSE(run->CheckCommand("END終了", "END"));
}

// Names ignore letter case. A value is either one number or one variable name; there is no
// arithmetic, and text that is neither reads as 1.
TEST_F(BuildersTest, Variables)
{
    run->mValiants.emplace_back("DIM A AS BYTE");
    run->mValiants.emplace_back("DIM B=5");
    run->mValiants.emplace_back("DIM 歩数 AS BYTE");
    run->mValiants.emplace_back("DIM 카운트");
    EXPECT_EQ(run->mValiants[1].mName, "A");
    EXPECT_EQ(run->mValiants[2].mName, "B");
    // A DIM line does not set a value: the 5 is ignored. A CONST line does take its number, as
    // checked further down.
    EXPECT_EQ(run->mValiants[2].mValue, 0);

    run->SetValiableValue("a=7");
    EXPECT_EQ(run->GetValiableValue("A"), 7);
    run->SetValiableValue("B=A");
    EXPECT_EQ(run->GetValiableValue("b"), 7);
    run->SetValiableValue("A=NOSUCH");
    EXPECT_EQ(run->GetValiableValue("A"), 1);
    // B holds 7 here, yet the result is 1 and not 8, because "B+1" is neither a number nor a
    // variable.
    run->SetValiableValue("A=B+1");
    EXPECT_EQ(run->GetValiableValue("A"), 1);
    run->SetValiableValue("X=1 B=2");
    EXPECT_EQ(run->GetValiableValue("B"), 2);
    // B was set to 2 just above, so A becomes 2; the 3 is not used and B is not assigned.
    run->SetValiableValue("A=B=3"); // the value of B
    EXPECT_EQ(run->GetValiableValue("A"), 2);
    run->SetValiableValue("Z=9"); // no such variable: nothing
    // The result 1 is the fallback for an unknown name, which shows that the assignment did not
    // create Z.
    EXPECT_EQ(run->GetValiableValue("Z"), 1);
    run->SetValiableValue("歩数=12");
    run->SetValiableValue("카운트=歩数");
    EXPECT_EQ(run->GetValiableValue("카운트"), 12);
    run->SetValiableValue("A=2.9");
    EXPECT_EQ(run->GetValiableValue("A"), 2);
    run->SetValiableValue("A=99999999999");
    EXPECT_EQ(run->GetValiableValue("A"), std::numeric_limits<int32_t>::max());
    EXPECT_EQ(run->GetValiableValue("-4"), -4);
    // A number with an exponent is a number, read whole; a trailing "E" alone makes no number.
    EXPECT_EQ(run->GetValiableValue("1E2"), 100);
    // The value is 2.5 and loses its fraction, so the exponent is applied before the cut.
    EXPECT_EQ(run->GetValiableValue("25e-1"), 2);
    EXPECT_EQ(run->GetValiableValue("2E"), 1);

    const ValiableRoboAction constant("CONST LIMIT=10");
    EXPECT_EQ(constant.mName, "LIMIT");
    EXPECT_EQ(constant.mValue, 10);
    EXPECT_EQ(ValiableRoboAction("CONST X=abc").mValue, 0);
    // The name ends at white space only, so the comma stays part of it.
    EXPECT_EQ(ValiableRoboAction("DIM A, B AS BYTE").mName, "A,");
    EXPECT_TRUE(ValiableRoboAction("PRINT A").mName.isEmpty());
}

// Covers how the start, limit and step are read and how often the loop body runs. N is set first
// because limits may name a variable, which is looked up in the run passed to the loop.
TEST_F(BuildersTest, ForLoops)
{
    run->mValiants.emplace_back("DIM N");
    run->SetValiableValue("N=4");

    struct LoopCase {
        const char* line;
        int64_t value, max, step, passes;
    };
    // The end is tested after the body, so 5 TO 1 still makes one pass. With 10 TO 1 STEP -3 the
    // counter takes 10, 7, 4 and 1, then -2 ends the loop after four passes.
    const LoopCase cases[] = {
        {"FOR I=1 TO 10", 1, 10, 1, 10},
        {"FOR I=1 TO N", 1, 4, 1, 4},
        {"FOR I=5 TO 1", 5, 1, 1, 1},
        {"FOR I=1 TO 10 STEP 2", 1, 10, 2, 5},
        {"FOR I=10 TO 1 STEP -3", 10, 1, -3, 4},
        {"FOR I=0 TO 2147483647 STEP 2147483647", 0, 2147483647, 2147483647, 2},
        {"for k=3 to 3", 3, 3, 1, 1},
        // The limit is the whole text after TO (up to STEP): "3 X" is neither a number nor a
        // variable, so it reads as 1.
        {"FOR I=1 TO 3 X", 1, 1, 1, 1},
        {"FOR I=1 TO 3 X STEP 2", 1, 1, 2, 1},
        {"FOR I=1 TO N STEP 2", 1, 4, 2, 2},
        // A TO glued to the start value is the word TO.
        {"FOR I=1TO 9 STEP 2", 1, 9, 2, 5},
        {"FOR I=3to N step 2", 3, 4, 2, 1},
        {"FOR I=1TO 3 X", 1, 1, 1, 1},
    };
    for (const LoopCase& c : cases) {
        ForNextRoboAction loop(QString::fromUtf8(c.line), 12, *run);
        EXPECT_EQ(loop.mStartLine, 12);
        EXPECT_EQ(loop.mValue, c.value) << c.line;
        EXPECT_EQ(loop.mMax, c.max) << c.line;
        EXPECT_EQ(loop.mStep, c.step) << c.line;
        // Counting begins at 1 for the pass made before the first test. Each CheckEndOfLoop call
        // advances the counter, so it must be called once per pass; the limit of 100 stops a loop
        // that never ends.
        int64_t passes = 1;
        while (!loop.CheckEndOfLoop() && passes < 100)
            ++passes;
        EXPECT_EQ(passes, c.passes) << c.line;
    }

    const ForNextRoboAction loop("FOR I=1 TO 3", 1, *run);
    EXPECT_EQ(loop.mName, "I");
    EXPECT_TRUE(loop.CheckNext("NEXT I"));
    EXPECT_TRUE(loop.CheckNext("next i"));
    EXPECT_FALSE(loop.CheckNext("NEXT"));
    EXPECT_FALSE(loop.CheckNext("NEXT J"));
    // The text behind NEXT must be the bare name; a comment left on the line prevents the match.
    EXPECT_FALSE(loop.CheckNext("NEXT I 'comment"));

    // A limit at the top of the range: the 64-bit counter passes it without overflow.
    ForNextRoboAction top("FOR I=2147483646 TO 2147483647", 1, *run);
    EXPECT_FALSE(top.CheckEndOfLoop());
    // The counter is now 2147483648, one above the limit. In 32 bits it could not get past the
    // limit and the loop could not end this way.
    EXPECT_TRUE(top.CheckEndOfLoop());
}

} // namespace
