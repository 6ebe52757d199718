// Program texts against what their analysis gives: frame counts, chosen frames' servo values,
// camera entries and grounding.
#include "SimulationFixture.h"

using namespace simtest;

namespace {

// Servo values of a frame that differ from 100.
std::map<int, double> Moved(const MoveValueClass& frame)
{
    std::map<int, double> moved;
    for (int i = 0; i < 24; ++i) {
        if (frame.mRobo[i] != 100)
            moved[i] = frame.mRobo[i];
    }
    return moved;
}

struct ProgramCase {
    const char* name;
    QStringList lines;
    int32_t frames;
    std::vector<std::pair<int32_t, std::map<int, double>>> poses; // frame -> servos not at 100
};

void PrintTo(const ProgramCase& c, std::ostream* os) { *os << c.name; }

class ProgramTest : public SimulationTest, public ::testing::WithParamInterface<ProgramCase> {};

TEST_P(ProgramTest, AnalysesToItsFrames)
{
    const ProgramCase& c = GetParam();
    auto run = Analyse(c.lines);
    EXPECT_TRUE(run->Analysed());
    EXPECT_EQ(run->Cut(), RoboActionClass::CutReason::None);
    EXPECT_EQ(run->mTotalFrame, c.frames);
    EXPECT_EQ(static_cast<int32_t>(run->mMOVE.size()) - 1, run->mTotalFrame);
    EXPECT_EQ(run->mLine, 0);
    for (const auto& [frame, moved] : c.poses) {
        ASSERT_LE(frame, run->mTotalFrame);
        EXPECT_EQ(Moved(run->mMOVE[frame]), moved) << "frame " << frame;
    }
    if (run->mTotalFrame > 0) {
        EXPECT_TRUE(run->mMOVE.back().mKeyFrame);
    }
}

const QString kUp = Move24(190);
const QString kDown = Move24(100);

std::map<int, double> All(double value)
{
    std::map<int, double> all;
    for (int i = 0; i < 24; ++i)
        all[i] = value;
    return all;
}

INSTANTIATE_TEST_SUITE_P(
    Programs, ProgramTest,
    ::testing::Values(
        ProgramCase{"StraightMoves", {kUp, kDown}, 100, {{1, All(101.8)}, {50, All(190)}, {100, {}}}},
        ProgramCase{"Move24Shorthand", {"MOVE24 190,10"}, 50, {{50, {{0, 190}, {1, 10}}}}},
        ProgramCase{"GroupLinesMerge",
                    {"MOVE G6A,190", "MOVE G6D,,,,,,10", "MOVE G6B,,145", "MOVE G6A,100"},
                    100, {{50, {{0, 190}, {23, 10}, {7, 145}}}, {100, {{23, 10}, {7, 145}}}}},
        ProgramCase{"SpeedChanges", {"SPEED 1", "MOVE G6A,190", "SPEED 30", "MOVE G6A,100"}, 155, {{150, {{0, 190}}}}},
        ProgramCase{"SpeedAfterMoveOpensSegment", {"MOVE G6A,190", "SPEED 30", "MOVE G6B,190"}, 55, {{50, {{0, 190}}}, {55, {{0, 190}, {6, 190}}}}},
        ProgramCase{"HighSpeed",
                    {"HIGHSPEED SETON", "SPEED 1", "MOVE G6A,190", "HIGHSPEED SETOFF", "MOVE G6A,100"},
                    56, {{1, {}}, {6, {{0, 190}}}, {56, {}}}},
        ProgramCase{"HighSpeedOffBeforeOnKeepsSpeed", {"SPEED 1", "HIGHSPEED SETOFF", "MOVE G6A,190"}, 150, {}},
        ProgramCase{"SecondSetOffRestoresAgain",
                    {"SPEED 5", "HIGHSPEED SETON", "HIGHSPEED SETOFF", "SPEED 1", "HIGHSPEED SETOFF", "MOVE G6A,190",
                     "MOVE G6A,100"},
                    1 + 150 + 30, {}},
        ProgramCase{"DelayAndWait",
                    {"MOVE G6A,190", "DELAY 1000", "WAIT", "WAIT 0", "WAIT 90", "DELAY 29", "MOVE G6A,100"},
                    50 + 33 + 3 + 0 + 50, {{51, {{0, 190}}}, {86, {{0, 190}}}}},
        ProgramCase{"ForNext", {"FOR I=1 TO 3", kUp, kDown, "NEXT I"}, 300, {{250, All(190)}}},
        ProgramCase{"ForStep", {"FOR I=1 TO 10 STEP 5", kUp, kDown, "NEXT I"}, 200, {}},
        ProgramCase{"ForNegativeStep", {"FOR I=3 TO 1 STEP -1", kUp, kDown, "NEXT I"}, 300, {}},
        ProgramCase{"ForRunsOnceWhenPastTheLimit", {"FOR I=5 TO 1", kUp, kDown, "NEXT I"}, 100, {}},
        ProgramCase{"ForLimitIsTheWholeTextAfterTo", {"FOR I=1 TO 3 X", kUp, kDown, "NEXT I"}, 100, {}},
        ProgramCase{"ForCounterNamesIgnoreCase", {"FOR i=1 TO 2", kUp, kDown, "next I"}, 200, {}},
        ProgramCase{"NestedFor",
                    {"FOR I=1 TO 2", "FOR J=1 TO 3", kUp, kDown, "NEXT J", "NEXT I"}, 600, {}},
        ProgramCase{"SameNameNestedActsOnInner",
                    {"FOR I=1 TO 2", "FOR I=1 TO 2", kUp, kDown, "NEXT I", "NEXT I"}, 400, {}},
        ProgramCase{"BareNextNeverLoops", {"FOR I=1 TO 3", kUp, kDown, "NEXT"}, 100, {}},
        ProgramCase{"LoopLimitFromVariable",
                    {"DIM N AS BYTE", "N=2", "FOR I=1 TO N", kUp, kDown, "NEXT I"}, 200, {}},
        ProgramCase{"GosubReturn",
                    {"GOSUB UP", "MOVE G6A,100", "END", "UP:", "MOVE G6A,190", "RETURN"},
                    100, {{50, {{0, 190}}}, {100, {}}}},
        ProgramCase{"GosubWithComment",
                    {"GOSUB UP 'lift the leg", "END", "UP: 'the sub", "MOVE G6A,190", "RETURN"}, 50, {}},
        ProgramCase{"ReturnWithoutGosubEnds", {"MOVE G6A,190", "RETURN", "MOVE G6A,100"}, 50, {}},
        ProgramCase{"GotoLabel", {"GOTO SKIP", "MOVE G6A,190", "SKIP:", "MOVE G6B,190"}, 50, {{50, {{6, 190}}}}},
        ProgramCase{"LabelIsADefinitionNotAnyText",
                    {"GOTO X", "MAX:", "MOVE G6A,190", "X:", "MOVE G6B,190"}, 50, {{50, {{6, 190}}}}},
        ProgramCase{"LabelsIgnoreCase", {"goto skip", "MOVE G6A,190", "Skip:", "MOVE G6B,190"}, 50, {}},
        ProgramCase{"UnknownLabelDoesNothing", {"GOTO NOWHERE", "GOSUB NOWHERE", "MOVE G6A,190"}, 50, {}},
        ProgramCase{"CommandBehindALabelIsNotRun", {"L1: MOVE G6A,190", "MOVE G6B,190"}, 50, {{50, {{6, 190}}}}},
        ProgramCase{"Const", {"CONST HIGH=190", "CONST LOW = 100", "MOVE G6A,HIGH", "MOVE G6A,LOW"}, 100, {{50, {{0, 190}}}}},
        ProgramCase{"ConstReplacesWholeNamesOnly", {"CONST A=5", "WAIT 90", "MOVE G6A,190"}, 1 + 3 + 50, {}},
        ProgramCase{"ConstReachesLinesAboveIt", {"MOVE G6A,HIGH", "CONST HIGH=190"}, 50, {{50, {{0, 190}}}}},
        ProgramCase{"ConstIgnoresCase", {"const High=190", "MOVE G6A,high"}, 50, {{50, {{0, 190}}}}},
        ProgramCase{"LabelWithAColonInside",
                    {"GOTO A:B", "MOVE G6B,190", "A:C:", "A:B:", "MOVE G6A,190"}, 50, {{50, {{0, 190}}}}},
        ProgramCase{"ConstUsesEarlierConst", {"CONST A=190", "CONST B=A", "MOVE G6A,B"}, 50, {{50, {{0, 190}}}}},
        ProgramCase{"Assignments",
                    {"DIM S AS BYTE", "S = 30", "SPEED 3", "IF S=1 THEN S=1", "FOR I=1 TO S", "NEXT I", "MOVE G6A,190"},
                    50, {}},
        ProgramCase{"End", {"MOVE G6A,190", "END", "MOVE G6A,100"}, 50, {}},
        ProgramCase{"Stop", {"MOVE G6A,190", "STOP", "MOVE G6A,100"}, 50, {}},
        ProgramCase{"GotoMain", {"MAIN:", "MOVE G6A,190", "GOTO MAIN", "MOVE G6A,100"}, 50, {}},
        ProgramCase{"GotoMainLoopIsAJump",
                    {"GOTO MAINLOOP", "MOVE G6B,190", "MAINLOOP:", "MOVE G6A,190"}, 50, {{50, {{0, 190}}}}},
        ProgramCase{"GotoAutoIsIgnored", {"GOTO AUTO", "MOVE G6A,190"}, 50, {}},
        ProgramCase{"EndIfDoesNotEnd", {"IF A=1 THEN", "MOVE G6A,190", "ENDIF", "MOVE G6A,100"}, 100, {}},
        ProgramCase{"TrailingCommentsIgnored",
                    {"SPEED 30 'fast", "MOVE G6A,190 'up", "DELAY 90 'rest", "END 'done", "MOVE G6A,100"}, 5 + 3, {}},
        ProgramCase{"NoMotion", {"'just a comment", "SPEED 5", "DIM A", ""}, 0, {}},
        ProgramCase{"Empty", {""}, 0, {}},
        ProgramCase{"BlankLinesAndTabs", {"", "SPEED\t\t30", "", "MOVE G6A,\t190"}, 5, {}},
        ProgramCase{"Move24ShorthandInLowerCase", {"move24 100,76"}, 13, {{13, {{1, 76}}}}},
        ProgramCase{"SubWithoutReturnRunsOn", {"GOSUB S", "MOVE G6B,190", "S:", "MOVE G6A,190"}, 50, {{50, {{0, 190}}}}},
        ProgramCase{"SubEndingAtEndEndsThere",
                    {"GOSUB S", "MOVE G6B,190", "S:", "MOVE G6A,190", "END", "RETURN"}, 50, {{50, {{0, 190}}}}},
        // The second SETON saves the high speed itself, so SETOFF restores 30, not 1.
        ProgramCase{"SecondSetOnIsWhatSetOffRestores",
                    {"SPEED 1", "HIGHSPEED SETON", "HIGHSPEED SETON", "HIGHSPEED SETOFF", "DELAY 30", "MOVE G6A,190"},
                    1 + 1 + 1 + 1 + 5, {{9, {{0, 190}}}}}));

TEST_F(SimulationTest, FramesCarryTheirLinesAndKeyFlags)
{
    auto run = Analyse(QStringList{"", "MOVE G6A,190", "", "DELAY 90"});
    ASSERT_EQ(run->mTotalFrame, 53);
    EXPECT_EQ(run->mMOVE[1].mLine, 0);   // the start segment was opened before any line
    EXPECT_EQ(run->mMOVE[51].mLine, 4);  // the pause
    int keys = 0;
    for (int i = 1; i <= run->mTotalFrame; ++i)
        keys += run->mMOVE[i].mKeyFrame ? 1 : 0;
    EXPECT_EQ(keys, 2);
    EXPECT_TRUE(run->mMOVE[50].mKeyFrame);
    EXPECT_TRUE(run->mMOVE[53].mKeyFrame);
}

TEST_F(SimulationTest, CameraPass)
{
    auto run = Analyse(QStringList{
        "MOVE G6A,190",                 // frames 1..50, frame 1 has the robot's camera (10, 20, -30)
        "'<--CAMERA 40,0,120-->",       // smooth key (40, 0, 10) at frame 51
        "MOVE G6A,100",                 // frames 51..100
        "'<--CAMERA 0,0,130,1-->",      // cut key (0, 0, 20) at frame 101
        "MOVE G6A,190",                 // frames 101..150
        "'<--CAMERA 0,0,130-->",        // equal to the last key: no key
        "MOVE G6A,100",                 // frames 151..200
        "'<--CAMERA 5,5,110-->",        // stored position 0: no key
        "MOVE G6A,190",                 // frames 201..250
    });
    ASSERT_EQ(run->mTotalFrame, 250);
    auto camera = [&](int frame) {
        const auto& c = run->mMOVE[frame].mCamera;
        return std::array<double, 3>{c[0], c[1], c[2]};
    };
    EXPECT_EQ(camera(1), (std::array<double, 3>{10, 20, -30}));
    const auto mid = camera(26);
    EXPECT_NEAR(mid[0], 25, 1e-9);
    EXPECT_NEAR(mid[1], 10, 1e-9);
    EXPECT_NEAR(mid[2], -10, 1e-9);
    EXPECT_EQ(camera(51), (std::array<double, 3>{40, 0, 10}));
    EXPECT_EQ(camera(75), (std::array<double, 3>{40, 0, 10}));
    EXPECT_EQ(camera(100), (std::array<double, 3>{40, 0, 10})); // held up to the cut
    EXPECT_EQ(camera(101), (std::array<double, 3>{0, 0, 20}));
    EXPECT_EQ(run->mMOVE[101].mCamera[3], 1);
    EXPECT_EQ(camera(150), (std::array<double, 3>{0, 0, 20}));
    EXPECT_EQ(camera(151), (std::array<double, 3>{0, 0, 20}));
    EXPECT_EQ(camera(201), (std::array<double, 3>{0, 0, 20}));
    EXPECT_EQ(camera(250), (std::array<double, 3>{0, 0, 20}));
    EXPECT_EQ(run->mMOVE[250].mCamera[3], 0);
}

TEST_F(SimulationTest, CutKeyAfterAKeyHoldsTheEarlierKeyUpToIt)
{
    auto run = Analyse(QStringList{
        "MOVE G6A,101",                 // frame 1
        "DELAY 240",                    // frames 2..9
        "'<--CAMERA 40,0,120-->",       // smooth key (40, 0, 10) at frame 10
        "DELAY 870",                    // frames 11..39
        "'<--CAMERA 0,0,130,1-->",      // cut key (0, 0, 20) at frame 40
        "MOVE G6A,100",
        "'<--CAMERA 5,5,110,1-->",      // stored position 0, but a cut: still a key, at frame 41
        "DELAY 60",                     // frames 42..43
    });
    ASSERT_EQ(run->mTotalFrame, 43);
    auto camera = [&](int frame) {
        const auto& c = run->mMOVE[frame].mCamera;
        return std::array<double, 3>{c[0], c[1], c[2]};
    };
    const auto approach = camera(4); // three ninths of the way from frame 1 to frame 10
    EXPECT_NEAR(approach[0], 20, 1e-9);
    EXPECT_NEAR(approach[2], -30 + 40.0 / 3, 1e-9);
    EXPECT_EQ(camera(10), (std::array<double, 3>{40, 0, 10}));
    for (int i = 11; i <= 39; ++i)
        EXPECT_EQ(camera(i), (std::array<double, 3>{40, 0, 10})) << i;
    EXPECT_EQ(camera(40), (std::array<double, 3>{0, 0, 20}));
    EXPECT_EQ(camera(41), (std::array<double, 3>{5, 5, 0}));
    EXPECT_EQ(camera(43), (std::array<double, 3>{5, 5, 0}));
}

TEST_F(SimulationTest, FrameOfAOneFrameSegmentIsBothFirstAndKeyFrame)
{
    auto run = Analyse(QStringList{"'<--FOOTGROUNDING LEFT-->", "MOVE G6A,101", "'<--BODY_POS 1,2,3-->"});
    ASSERT_EQ(run->mTotalFrame, 1);
    const MoveValueClass& frame = run->mMOVE[1];
    EXPECT_TRUE(frame.mKeyFrame);
    EXPECT_TRUE(frame.mPosChgX);
    EXPECT_EQ(frame.mPosition, (std::array<double, 4>{-1, 2, -3, 0}));
    EXPECT_EQ(frame.mGrounding, 2);
    EXPECT_EQ(frame.mRobo[0], 101);
}

TEST_F(SimulationTest, GroundingPerFrame)
{
    RoboStartState robot = StandingRobot();
    robot.mGrounding = 1;
    auto run = std::make_shared<RoboActionClass>(robot, nullptr);
    run->Analize(Program({
        "MOVE G6A,190",                   // frames 1..50: the robot's grounding (1)
        "'<--FOOTGROUNDING LEFT-->",
        "MOVE G6A,100",                   // frames 51..100: 2
        "'<--FOOT_GROUNDING FREE-->",
        "'<--FOOTGROUNDING RIGHT-->",     // the same open segment takes the second marker
        "DELAY 60",                       // a pause: the marker's segment had no content...
        "'<--FOOTGROUNDING LEFT -->",     // a word that is not known: FREE
        "MOVE G6A,190",
    }));
    ASSERT_EQ(run->mTotalFrame, 50 + 50 + 1 + 2 + 50);
    EXPECT_EQ(run->mMOVE[1].mGrounding, 1);
    EXPECT_EQ(run->mMOVE[50].mGrounding, 1);
    EXPECT_EQ(run->mMOVE[51].mGrounding, 2);
    EXPECT_EQ(run->mMOVE[100].mGrounding, 2);
    EXPECT_EQ(run->mMOVE[101].mGrounding, 1); // the RIGHT marker's segment (one still frame)
    EXPECT_EQ(run->mMOVE[102].mGrounding, 1); // the pause
    EXPECT_EQ(run->mMOVE[104].mGrounding, 0);
    EXPECT_EQ(run->mMOVE[153].mGrounding, 0);
    EXPECT_EQ(run->mGrounding, 0);
}

TEST_F(SimulationTest, BodyKeysReachTheFirstFrameOfTheirSegment)
{
    auto run = Analyse(QStringList{
        "MOVE G6A,190",
        "'<--BODY_POS 1.5,2,3-->",
        "'<--BODY_ANGLE 90,0,-45-->",
        "MOVE G6B,190",
        "'<--POSITION 0,1,0-->", // the segment already has a position key: a new segment
        "MOVE G6A,100",
    });
    ASSERT_EQ(run->mTotalFrame, 100);
    EXPECT_TRUE(run->mMOVE[1].mPosChgX);
    EXPECT_EQ(run->mMOVE[1].mPosition, (std::array<double, 4>{-1.5, 2, -3, 0}));
    EXPECT_TRUE(run->mMOVE[1].mRotChgX);
    EXPECT_DOUBLE_EQ(run->mMOVE[1].mRotation[0], 1.57075);
    EXPECT_FALSE(run->mMOVE[2].mPosChgX);
    EXPECT_EQ(run->mMOVE[2].mPosition, (std::array<double, 4>{0, 0, 0, -1}));
    // "MOVE G6B" merged into the first segment; the POSITION marker opened frames 51..100.
    EXPECT_EQ(run->mMOVE[51].mPosition, (std::array<double, 4>{-0.0, 1, -0.0, 0}));
    EXPECT_FALSE(run->mMOVE[51].mRotChgX);
}

TEST_F(SimulationTest, KeyOfASegmentWithoutFramesIsLost)
{
    auto run = Analyse(QStringList{"MOVE G6A,190", "'<--FOOTGROUNDING LEFT-->", "DELAY 0", "MOVE G6A,100"});
    // The marker segment (a still motion of one frame) keeps the key; a 1 ms pause gives no frame.
    ASSERT_EQ(run->mTotalFrame, 50 + 1 + 50);
    EXPECT_EQ(run->mMOVE[51].mGrounding, 2);

    auto lost = Analyse(QStringList{"MOVE G6A,190", "DELAY 1", "'<--BODY_POS 1,1,1-->", "MOVE G6A,100"});
    // The body key goes onto the pause (it takes body keys), which gives no frame.
    ASSERT_EQ(lost->mTotalFrame, 100);
    for (int i = 1; i <= lost->mTotalFrame; ++i)
        EXPECT_FALSE(lost->mMOVE[i].mPosChgX) << i;
}

TEST_F(SimulationTest, VariablesLeftAfterTheAnalysis)
{
    auto run = Analyse(QStringList{"DIM A AS BYTE", "DIM B", "A=3", "B = A", "DIM C=5", "CONST K=2",
                                   "IF A=9 THEN A=9", "ELSEIF A=8 THEN", "' A=7", "REM A=6",
                                   "'<--BODY_POS A=5", "PRINT A 'A=4"});
    ASSERT_EQ(run->mValiants.size(), 4u);
    EXPECT_EQ(run->GetValiableValue("A"), 3);
    EXPECT_EQ(run->GetValiableValue("B"), 3);
    EXPECT_EQ(run->GetValiableValue("C"), 5);
    EXPECT_EQ(run->GetValiableValue("K"), 1); // a constant is no variable
    EXPECT_EQ(run->mSpeed, 3);
}

TEST_F(SimulationTest, OpenLoopsAndSpeedsStayAsInterpretationLeftThem)
{
    auto run = Analyse(QStringList{"HIGHSPEED SETON", "FOR I=1 TO 3", "MOVE G6A,190", "END", "NEXT I"});
    EXPECT_EQ(run->mForNext.size(), 2u);
    EXPECT_TRUE(run->mSpeedHigh);
    EXPECT_EQ(run->mSpeed, 30);
    EXPECT_EQ(run->mSpeedNormal, 3);
}

TEST_F(SimulationTest, AnalysedOnce)
{
    auto run = Analyse(QStringList{"MOVE G6A,190"});
    ASSERT_EQ(run->mTotalFrame, 50);
    run->Analize(Program({"MOVE G6A,190", "MOVE G6A,100"}));
    EXPECT_EQ(run->mTotalFrame, 50);
}

TEST_F(SimulationTest, LineEndsOfEveryKind)
{
    const QString texts[] = {
        "MOVE G6A,190\rMOVE G6A,100\r",
        "MOVE G6A,190\nMOVE G6A,100\n",
        "MOVE G6A,190\r\nMOVE G6A,100\r\n",
    };
    for (const QString& text : texts)
        EXPECT_EQ(Analyse(text)->mTotalFrame, 100);
}

} // namespace
