// Bad and hostile program texts: sound results, no crash, no hang; bounded interpretation keeps
// the frames made so far and says where it was cut.
#include "SimulationFixture.h"

using namespace simtest;

namespace {

// Each program carries a number that is out of range, fractional or no number at all, and the
// exact frame count shows which value the run used instead. The MOVE swings 90 units and takes 150
// frames at speed 1, 75 at speed 2 and 50 at the starting speed 3.
TEST_F(SimulationTest, OutOfRangeNumbers)
{
    struct Case {
        QStringList lines;
        int32_t frames;
    };
    // Zero, negative and unreadable speeds count as 1, so the move takes 150 frames; "2.9" drops
    // its fraction and gives 75. A pause of 99 ms adds 3 frames to the move's 50. The FOR whose
    // limit lies below its start still runs its body once, which gives 50 + 50 frames.
    const Case cases[] = {
        {{"SPEED 0", "MOVE G6A,190"}, 150},
        {{"SPEED -3", "MOVE G6A,190"}, 150},
        {{"SPEED abc", "MOVE G6A,190"}, 150},
        {{"SPEED 99999999999", "MOVE G6A,190"}, 1},
        {{"SPEED 2.9", "MOVE G6A,190"}, 75},
        {{"MOVE G6A,190", "DELAY -100"}, 50},           // 1 ms: no frame
        {{"MOVE G6A,190", "DELAY abc"}, 50},
        {{"MOVE G6A,190", "WAIT -5"}, 50},
        {{"MOVE G6A,190", "DELAY 99.9"}, 53},
        {{"MOVE G6A,-190,1e3,NaN,inf"}, 1},
        {{"FOR I=1 TO -99999999999", "MOVE G6A,190", "MOVE G6A,100", "NEXT I"}, 100},
    };
    for (const Case& c : cases) {
        auto run = Analyse(c.lines);
        // EXPECT lets the remaining cases run after a failure, and the joined program text tells
        // which one failed.
        EXPECT_EQ(run->mTotalFrame, c.frames) << c.lines.join(" | ").toStdString();
        EXPECT_EQ(run->Cut(), RoboActionClass::CutReason::None);
    }
}

// The pause is too large for 32 bits and far longer than the default frame bound, so the run must
// stop exactly at that bound and not store a frame for the whole pause.
TEST_F(SimulationTest, HugePauseIsCutAtTheFrameBound)
{
    auto run = Analyse(QStringList{"MOVE G6A,190", "DELAY 99999999999", "MOVE G6A,100"});
    EXPECT_EQ(run->mTotalFrame, RoboActionLimits().mMaxFrames);
    EXPECT_EQ(run->Cut(), RoboActionClass::CutReason::Frames);
    EXPECT_TRUE(run->CutMessage().contains(QStringLiteral("120000")));
    // Frames count from 1, so frame 50 is the last one of the first move. It must survive the cut.
    EXPECT_EQ(run->mMOVE[50].mRobo[0], 190);
}

// Misspelled, incomplete and unsupported statements must neither stop the run nor disturb the
// valid MOVE behind them. Several are known words without their operands, such as SPEED, FOR or
// NEXT.
TEST_F(SimulationTest, UnknownWordsDoNothing)
{
    auto run = Analyse(QStringList{
        "PTP SETON", "PTP ALLON", "MOTOR G24", "GETMOTORSET G24,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1",
        "ON A GOTO X,Y,Z", "SELECT CASE A", "CASE 1", "MUSIC \"CDE\"", "OUT 52,1",
        "SERVO 12,100", "PRINT \"A=1\"", "ELSE", "SPEED", "DELAY", "WAITX 10", "MOVE G", "MOVE G6A",
        "MOVE", "GOTO", "GOSUB", "RETURNX", "FOR", "FOR I", "NEXT", "NEXT Q", "DIM", "CONST", "CONST =5",
        "=", "==", "A=", "=A", "'<--CAMERA-->", "'<--CAMERA 1,2,3", "'<--BRACKET 1,2,3-->",
        "'<--ROBOTINITIALSTATE-->", "'\t<--BODY_POS 1,2,3-->", "'<--/ROBOTINITIALSTATE-->",
        "MOVE G6A,190",
    });
    // "MOVE G6A" without values still gives its group a (still) motion of one frame.
    EXPECT_EQ(run->mTotalFrame, 1 + 50);
    EXPECT_EQ(run->Cut(), RoboActionClass::CutReason::None);
    // The BODY_POS line has a tab between the quote and the arrow, which makes it a plain comment,
    // so no frame may carry a position change.
    for (int i = 1; i <= run->mTotalFrame; ++i)
        EXPECT_FALSE(run->mMOVE[i].mPosChgX);
}

// Lines of about 100,000 characters go through the number, name, label, marker and condition
// parsing. The huge DELAY can end the run at a bound, so the test asks only that the analysis
// finishes with some frames and does not fix their number or demand an uncut run.
TEST_F(SimulationTest, VeryLongLines)
{
    const QString digits(100'000, QLatin1Char('1'));
    const QString spaces(100'000, QLatin1Char(' '));
    const QString commas(100'000, QLatin1Char(','));
    const QString name(100'000, QChar(0xAC00)); // 가가가…
    // The GOTO jumps to the label right behind it, so the DIM and the assignment below still run.
    // The constant's name differs from the variable's only by a final X, so names must be compared
    // to their full length.
    const QStringList lines = {
        "MOVE G6A," + digits,
        "MOVE G24" + commas + "150",
        "SPEED" + spaces + "30",
        "'" + digits,
        "GOTO " + name,
        name + ":",
        "DIM " + name,
        name + "=" + digits,
        "CONST " + name + "X=5",
        "FOR I=1 TO " + digits,
        "NEXT I" + spaces,
        "'<--CAMERA " + commas + "-->",
        "'<--BODY_POS " + digits + "-->",
        "DELAY " + digits,
        "IF " + commas + "=" + commas,
        spaces,
        "\t" + spaces + "\t",
        "MOVE G6B,190",
    };
    auto run = Analyse(lines);
    EXPECT_TRUE(run->Analysed());
    EXPECT_GT(run->mTotalFrame, 0);
    // The assigned number has 100,000 digits and must stop at the top of int32_t instead of
    // wrapping around.
    EXPECT_EQ(run->GetValiableValue(name), std::numeric_limits<int32_t>::max());
}

// Variables, constants, labels and a loop counter with Japanese and Korean names must work in
// every place a name can stand: assignment, GOSUB, FOR limit, MOVE value, NEXT and GOTO. The limit
// is copied from one variable to the other, so the loop makes two passes and its G6A values go
// 190, 100, 190, 100.
TEST_F(SimulationTest, KoreanAndJapaneseNames)
{
    auto run = Analyse(QStringList{
        "DIM 歩数 AS BYTE",
        "DIM 횟수 AS BYTE",
        "CONST 高い=190",
        "CONST 낮은 = 100",
        "歩数 = 2",
        "횟수=歩数",
        "GOSUB 基本姿勢",
        "FOR カウンタ=1 TO 횟수",
        "  MOVE G6A,高い",
        "  MOVE G6A,낮은",
        "NEXT カウンタ",
        "GOTO 終わり",
        "MOVE G6B,190",
        "終わり:",
        "END",
        "基本姿勢: 'きほん",
        "  MOVE G6D,,,,,,高い",
        "RETURN",
    });
    EXPECT_EQ(run->Cut(), RoboActionClass::CutReason::None);
    // The sub's G6D line and the loop's first G6A line move together.
    ASSERT_EQ(run->mTotalFrame, 50 + 50 + 100);
    // G6D covers servos 18 to 23. Five empty values leave the first five alone, so the sixth value
    // lands on index 23.
    EXPECT_EQ(run->mMOVE[50].mRobo[23], 190);
    EXPECT_EQ(run->mMOVE[50].mRobo[0], 190);
    // Frame 100 ends the first pass, so frame 150 is the end of the 190 move in the second pass.
    EXPECT_EQ(run->mMOVE[150].mRobo[0], 190);
    EXPECT_EQ(run->mMOVE[200].mRobo[0], 100);
    EXPECT_EQ(run->mMOVE[200].mRobo[6], 100); // the line behind GOTO is never reached
    EXPECT_EQ(run->GetValiableValue("횟수"), 2);
}

// With 20,000 constants and 20,000 labels, lookups that scan the whole list or text for each use
// would show up as a very slow test.
TEST_F(SimulationTest, ManyConstantsAndLabels)
{
    QStringList lines;
    // The remainder keeps each value between 10 and 190, and neighbouring constants differ, so a
    // lookup that returns the wrong one changes the pose.
    for (int i = 0; i < 20000; ++i)
        lines << QStringLiteral("CONST C%1 = %2").arg(i).arg(10 + i % 181);
    for (int i = 0; i < 20000; ++i)
        lines << QStringLiteral("GOTO L%1").arg(i) << QStringLiteral("L%1:").arg(i)
              << QStringLiteral("MOVE G6A,C%1").arg(i);
    auto run = Analyse(lines);
    EXPECT_EQ(run->Cut(), RoboActionClass::CutReason::None);
    ASSERT_GT(run->mTotalFrame, 0);
    // 19999 % 181 is 89, so the last pose must hold 99. Reaching it means that the last GOTO found
    // its label and the last MOVE its constant.
    EXPECT_EQ(run->mMOVE.back().mRobo[0], 10 + 19999 % 181);
}

// A number of 400 nines is beyond the range of a double, which ends near 1.8e308, so a plain
// conversion would give infinity. The signs flip between the markers because the difference of two
// huge finite values can overflow as well when frames are interpolated.
TEST_F(SimulationTest, HugeMarkerValuesStayFinite)
{
    const QString huge(400, QLatin1Char('9'));
    auto run = Analyse(QStringList{
        "MOVE G6A,190",
        "'<--CAMERA " + huge + ",-" + huge + "," + huge + "-->",
        "MOVE G6A,100",
        "'<--CAMERA -" + huge + "," + huge + ",-" + huge + "-->",
        "'<--BODY_POS " + huge + ",-" + huge + "-->",
        "'<--BODY_ANGLE " + huge + "-->",
        "MOVE G6A,190",
    });
    // Three moves of 50 frames each: the markers must not add or remove frames.
    ASSERT_EQ(run->mTotalFrame, 150);
    for (int i = 1; i <= run->mTotalFrame; ++i) {
        // ASSERT stops at the first bad component and names its frame, where EXPECT could repeat
        // the failure for every following frame.
        for (double v : run->mMOVE[i].mCamera)
            ASSERT_TRUE(std::isfinite(v)) << i;
        for (double v : run->mMOVE[i].mPosition)
            ASSERT_TRUE(std::isfinite(v)) << i;
        for (double v : run->mMOVE[i].mRotation)
            ASSERT_TRUE(std::isfinite(v)) << i;
    }
}

// The text is passed as one string with bare carriage returns as line ends. It contains a NUL,
// control characters, halves of surrogate pairs and an escape sequence, placed where a command, a
// name or a value would stand.
TEST_F(SimulationTest, ControlCharactersAndBrokenText)
{
    QString text = "MOVE G6A,190\r";
    // QString stores its length, so the NUL is an ordinary character and does not end the text.
    text += QChar(0);
    text += QStringLiteral("MOVE G6B,\x01\x02,190\r");
    text += QChar(0xD800); // a lone surrogate
    text += QStringLiteral("=\rGOTO ");
    text += QChar(0xDC00);
    text += QStringLiteral("\r\x7F\x1B[0m\r");
    auto run = Analyse(text);
    EXPECT_TRUE(run->Analysed());
    // 50 frames are the length of the one G6A move; the broken lines add no time of their own.
    EXPECT_EQ(run->mTotalFrame, 50);
}

// One endless program, the limits it runs under and the limit that must stop it. The limits are
// given as program lines first, then frames; the frame number also bounds the motion segments.
struct BoundCase {
    const char* name;
    QStringList lines;
    RoboActionLimits limits;
    RoboActionClass::CutReason cut;
};

// GoogleTest finds this overload by argument lookup and prints the case name in its output;
// otherwise it would fall back to a dump of the object's bytes.
void PrintTo(const BoundCase& c, std::ostream* os) { *os << c.name; }

class BoundTest : public SimulationTest, public ::testing::WithParamInterface<BoundCase> {};

// Whatever stops the program, the run must be left complete and playable: analysed, with a
// message, within its limits and with frame list and frame count in step.
TEST_P(BoundTest, EndlessProgramsAreCutAndKeepTheirFrames)
{
    const BoundCase& c = GetParam();
    auto run = Analyse(c.lines, c.limits);
    EXPECT_TRUE(run->Analysed());
    EXPECT_EQ(run->Cut(), c.cut);
    EXPECT_FALSE(run->CutMessage().isEmpty());
    EXPECT_LE(run->mTotalFrame, c.limits.mMaxFrames);
    // Pauses can make segments without any frames, so the segment list needs a limit of its own.
    // With 300 frames allowed it may hold at most 303 entries.
    EXPECT_LE(run->mCalc.size(), static_cast<size_t>(c.limits.mMaxFrames) + 3);
    EXPECT_LE(run->mForNext.size(), 3u);
    // Playback counts frames in mLine, so it has to be back at 0 when the analysis ends.
    EXPECT_EQ(run->mLine, 0);
    // Entry 0 is there before any frame is made, so the list is one longer than the frame count.
    EXPECT_EQ(static_cast<int32_t>(run->mMOVE.size()) - 1, run->mTotalFrame);
    // Some of these programs make no frames at all, such as a bare GOTO loop, and have nothing to
    // play.
    if (run->mTotalFrame > 0) {
        run->Action();
        EXPECT_NE(run->NowMove(), nullptr);
    }
}

// The limits are chosen so that one bound is clearly met first. The GOTO loop with moves makes 100
// frames a round: 1000 lines end it well below 120000 frames, while a limit of 500 frames ends it
// after a few rounds, long before 10,000,000 lines.
INSTANTIATE_TEST_SUITE_P(
    Programs, BoundTest,
    ::testing::Values(
        BoundCase{"GotoLoopWithMoves", {"L:", "MOVE G6A,190", "MOVE G6A,100", "GOTO L"}, {1000, 120000}, RoboActionClass::CutReason::Lines},
        BoundCase{"GotoLoopCutByFrames", {"L:", "MOVE G6A,190", "MOVE G6A,100", "GOTO L"}, {10'000'000, 500}, RoboActionClass::CutReason::Frames},
        BoundCase{"GotoLoopWithoutMotion", {"L:", "GOTO L"}, {1000, 120000}, RoboActionClass::CutReason::Lines},
        BoundCase{"GosubRecursion", {"S:", "MOVE G6A,190", "GOSUB S"}, {1000, 120000}, RoboActionClass::CutReason::Lines},
        BoundCase{"ForReenteredByGoto", {"L:", "FOR I=1 TO 2", "FOR J=1 TO 2", "GOTO L"}, {1000, 120000}, RoboActionClass::CutReason::Lines},
        BoundCase{"ForToTheTopOfInt32", {"FOR I=1 TO 2147483647", "WAIT 1", "NEXT I"}, {3000, 120000}, RoboActionClass::CutReason::Lines},
        BoundCase{"ForWithStepZero", {"FOR I=1 TO 2 STEP 0", "NEXT I"}, {1000, 120000}, RoboActionClass::CutReason::Lines},
        BoundCase{"PausesWithoutFrames", {"L:", "DELAY 1", "GOTO L"}, {10'000'000, 300}, RoboActionClass::CutReason::Segments},
        BoundCase{"NextLoopsBack", {"FOR I=1 TO 2", "L:", "NEXT I", "GOTO L"}, {1000, 120000}, RoboActionClass::CutReason::Lines}));

TEST_F(SimulationTest, PauseLoopsNameTheSegmentBound)
{
    // Pauses shorter than a frame make segments without frames: the segment bound stops such a
    // loop, and the status text names that bound, not the frame bound.
    struct Case {
        QStringList lines;
        int32_t frames;
    };
    // In the second program the move gives 50 frames and the 20 ms pauses give none, however often
    // the loop repeats.
    const Case cases[] = {
        {{"L:", "DELAY 1", "GOTO L"}, 1}, // the start segment's still frame
        {{"MOVE G6A,190", "POLL:", "DELAY 20", "GOTO POLL"}, 50},
    };
    for (const Case& c : cases) {
        auto run = Analyse(c.lines);
        EXPECT_EQ(run->Cut(), RoboActionClass::CutReason::Segments) << c.lines.join(" | ").toStdString();
        EXPECT_EQ(run->mTotalFrame, c.frames);
        EXPECT_LE(run->mCalc.size(), static_cast<size_t>(RoboActionLimits().mMaxFrames) + 3);
        const QString message = run->CutMessage();
        EXPECT_TRUE(message.contains(QStringLiteral("120000 motion segments"))) << message.toStdString();
        // The segment bound has the same value as the frame bound, so only the wording tells the
        // user which one was met.
        EXPECT_FALSE(message.contains(QStringLiteral("frames"))) << message.toStdString();
    }
}

// The same frame limit of 50 gives two different reasons: a loop with moves runs out of frames, a
// loop of 1 ms pauses runs out of segments. The full texts are compared because the user reads
// them.
TEST_F(SimulationTest, EachBoundHasItsOwnMessage)
{
    auto lines = Analyse(QStringList{"L:", "GOTO L"}, RoboActionLimits{100, 50});
    auto frames = Analyse(QStringList{"L:", "MOVE G6A,190", "MOVE G6A,100", "GOTO L"}, RoboActionLimits{100000, 50});
    auto segments = Analyse(QStringList{"L:", "DELAY 1", "GOTO L"}, RoboActionLimits{100000, 50});
    ASSERT_EQ(lines->Cut(), RoboActionClass::CutReason::Lines);
    ASSERT_EQ(frames->Cut(), RoboActionClass::CutReason::Frames);
    ASSERT_EQ(segments->Cut(), RoboActionClass::CutReason::Segments);
    EXPECT_EQ(lines->CutMessage(), "Simulation stopped after 100 program lines: the program may never end.");
    EXPECT_EQ(frames->CutMessage(), "Simulation stopped at 50 frames: the program is too long.");
    EXPECT_EQ(segments->CutMessage(), "Simulation stopped after 50 motion segments: the program may never end.");
}

// Runs with the default limits, so it also shows that the default line bound is reached in
// acceptable time. A loop without moves or pauses leaves no frame behind.
TEST_F(SimulationTest, EndlessLoopAtTheRealBound)
{
    auto run = Analyse(QStringList{"L:", "GOTO L"});
    EXPECT_EQ(run->Cut(), RoboActionClass::CutReason::Lines);
    EXPECT_EQ(run->mTotalFrame, 0);
}

// The move makes exactly 50 frames under a limit of 50: filling the bound is allowed, and only a
// program that needs more is cut.
TEST_F(SimulationTest, ProgramJustInsideTheBoundsIsNotCut)
{
    auto run = Analyse(QStringList{"FOR I=1 TO 3", "NEXT I", "MOVE G6A,190"}, RoboActionLimits{8, 50});
    EXPECT_EQ(run->Cut(), RoboActionClass::CutReason::None);
    EXPECT_EQ(run->mTotalFrame, 50);
    EXPECT_TRUE(run->CutMessage().isEmpty());
}

} // namespace
