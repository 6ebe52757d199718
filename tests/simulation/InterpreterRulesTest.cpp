// The interpreter's own rulings where the language leaves room: a FOR line reached again replaces
// its open loop, numbers with an exponent read as numbers, a TO glued to the start value is TO,
// an emoji ends a name, trimming removes all Unicode white space; and names read once before the
// interpretation still name the right variable.
#include "SimulationFixture.h"

using namespace simtest;

namespace {

const QString kUp = Move24(190);
const QString kDown = Move24(100);

struct RuleCase {
    const char* name;
    QStringList lines;
    int32_t frames;
};

void PrintTo(const RuleCase& c, std::ostream* os) { *os << c.name; }

class RuleTest : public SimulationTest, public ::testing::WithParamInterface<RuleCase> {};

TEST_P(RuleTest, AnalysesToItsFrames)
{
    const RuleCase& c = GetParam();
    auto run = Analyse(c.lines);
    EXPECT_EQ(run->mTotalFrame, c.frames);
    EXPECT_EQ(run->Cut(), RoboActionClass::CutReason::None);
}

INSTANTIATE_TEST_SUITE_P(
    Exponents, RuleTest,
    ::testing::Values(
        RuleCase{"Delay", {"MOVE G6A,190", "DELAY 3E2"}, 50 + 10},
        RuleCase{"Speed", {"SPEED 3E1", "MOVE G6A,190"}, 5},
        RuleCase{"ForLimit", {"FOR I=1 TO 2E0", kUp, kDown, "NEXT I"}, 200},
        RuleCase{"ForStep", {"FOR I=1 TO 4 STEP 2e0", kUp, kDown, "NEXT I"}, 200},
        RuleCase{"Assignment", {"DIM N", "N=2E0", "FOR I=1 TO N", kUp, kDown, "NEXT I"}, 200},
        RuleCase{"Const", {"CONST C=2E0", "FOR I=1 TO C", kUp, kDown, "NEXT I"}, 200},
        RuleCase{"ServoValue", {"MOVE G6A,1.9E2"}, 50},
        RuleCase{"ExponentWithoutDigitsIsNoExponent", {"FOR I=1 TO 2E", kUp, kDown, "NEXT I"}, 100}));

// A TO glued to the start value reads as the word TO, STEP included; a character beyond the basic
// plane (an emoji, two UTF-16 surrogates) is no letter and ends a name, so "END😀" is END.
INSTANTIATE_TEST_SUITE_P(
    Spellings, RuleTest,
    ::testing::Values(
        RuleCase{"ForStepAfterSpacedTo", {"FOR I=1 TO 9 STEP 2", kUp, kDown, "NEXT I"}, 500},
        RuleCase{"ForStepAfterGluedTo", {"FOR I=1TO 9 STEP 2", kUp, kDown, "NEXT I"}, 500},
        RuleCase{"ForStepAfterGluedToLowerCase", {"for i=1to 9 step 2", kUp, kDown, "next i"}, 500},
        RuleCase{"ForStartBeforeSpacedTo", {"FOR I=3 TO 9 STEP 2", kUp, kDown, "NEXT I"}, 400},
        RuleCase{"ForStartBeforeGluedTo", {"FOR I=3TO 9 STEP 2", kUp, kDown, "NEXT I"}, 400},
        RuleCase{"ForVariablesAroundGluedTo",
                 {"DIM S", "DIM N", "S=7", "N=11", "FOR I=STO N STEP 2", kUp, kDown, "NEXT I"}, 300},
        RuleCase{"ForGluedToWithoutStep", {"FOR I=1TO 3", kUp, kDown, "NEXT I"}, 300},
        RuleCase{"EndBeforeAnEmoji", {kUp, QStringLiteral("END😀"), kDown}, 50},
        RuleCase{"EndBeforeAnEmojiAndComment", {kUp, QStringLiteral("END😀 'done"), kDown}, 50},
        RuleCase{"ReturnBeforeAnEmoji", {kUp, QStringLiteral("RETURN😀"), kDown}, 50},
        RuleCase{"EndBeforeALetterIsNoEnd", {kUp, QStringLiteral("ENDあ"), kDown}, 100}));

// U+3000 (ideographic space, common in Japanese program text), U+00A0 and U+2003 around lines.
INSTANTIATE_TEST_SUITE_P(
    UnicodeWhiteSpace, RuleTest,
    ::testing::Values(
        RuleCase{"Moves", {QStringLiteral("\u3000MOVE G6A,190\u3000"), QStringLiteral("\u00A0MOVE G6A,100\u2003")}, 100},
        RuleCase{"Loop", {QStringLiteral("\u2003FOR I=1 TO 2\u3000"), kUp, kDown, QStringLiteral("\u3000NEXT I\u00A0")}, 200},
        RuleCase{"Declaration",
                 {QStringLiteral("\u3000DIM N\u3000"), QStringLiteral("\u3000N=2\u00A0"), "FOR I=1 TO N", kUp, kDown, "NEXT I"}, 200},
        RuleCase{"Pause", {"MOVE G6A,190", QStringLiteral("\u3000DELAY 300\u3000")}, 60},
        RuleCase{"EndLine", {"MOVE G6A,190", QStringLiteral("\u3000END\u3000"), "MOVE G6A,100"}, 50}));

TEST_F(SimulationTest, UnicodeWhiteSpaceAroundLabelsAndMarkers)
{
    auto run = Analyse(QStringList{QStringLiteral("\u3000'<--FOOTGROUNDING LEFT-->\u3000"), QStringLiteral("\u3000GOTO L\u3000"),
                                   "MOVE G6B,190", QStringLiteral("\u00A0L:\u3000"), "MOVE G6A,190"});
    ASSERT_EQ(run->mTotalFrame, 50);
    EXPECT_EQ(run->mMOVE[50].mRobo[0], 190);
    EXPECT_EQ(run->mMOVE[50].mRobo[6], 100);
    EXPECT_EQ(run->mMOVE[1].mGrounding, 2);
}

TEST_F(SimulationTest, ForLineReachedAgainReplacesItsOwnLoop)
{
    // NEXT I sends the analysis back above FOR J while J's loop is open: FOR J starts it afresh
    // instead of opening a second one. J's loop then runs its three passes once: 4 passes of the
    // body in all. Had the first J loop stayed open under the new one, NEXT J would find it
    // again once the new one ended and run the body more often.
    auto run = Analyse(QStringList{"FOR I=1 TO 2", "L:", "FOR J=1 TO 3", kUp, kDown, "NEXT I", "NEXT J"});
    EXPECT_EQ(run->mTotalFrame, 400);
    EXPECT_EQ(run->mForNext.size(), 1u);
}

TEST_F(SimulationTest, ReopenedLoopBecomesTheNewest)
{
    // Stopped right after FOR A is reached for the second time (the sixth interpreted line):
    // B, C, then the reopened A.
    auto run = Analyse(QStringList{"FOR B=1 TO 5", "L:", "FOR A=1 TO 5", "FOR C=1 TO 5", "GOTO L"}, RoboActionLimits{6, 120000});
    ASSERT_EQ(run->Cut(), RoboActionClass::CutReason::Lines);
    ASSERT_EQ(run->mForNext.size(), 4u);
    EXPECT_EQ(run->mForNext[1].mName, "B");
    EXPECT_EQ(run->mForNext[2].mName, "C");
    EXPECT_EQ(run->mForNext[3].mName, "A");
    EXPECT_EQ(run->mForNext[3].mStartLine, 3);
}

TEST_F(SimulationTest, NextFindsTheNewestOpenLoopOfItsName)
{
    // Two I loops and a J loop between them: NEXT I acts on the newer I loop only.
    auto run = Analyse(QStringList{"FOR I=1 TO 5", "FOR J=1 TO 5", "FOR I=1 TO 2", kUp, kDown, "NEXT I"});
    EXPECT_EQ(run->mTotalFrame, 200);
    ASSERT_EQ(run->mForNext.size(), 3u);
    EXPECT_EQ(run->mForNext[1].mName, "I");
    EXPECT_EQ(run->mForNext[1].mValue, 1);
    EXPECT_EQ(run->mForNext[2].mName, "J");
}

TEST_F(SimulationTest, NamesReadOnceStillNameTheFirstVariable)
{
    auto run = Analyse(QStringList{
        "DIM X", "DIM x", "DIM N", "DIM M", "DIM P", "DIM R",
        "x=2",        // the first variable named X, whatever the case
        "N=X",
        "Q=7 M=9",    // Q is no variable: the next word assigns
        "P=NOSUCH",   // a name that is no variable reads 1
        "R=1E1",
        "DIM X=5",    // pass 2 treats this as the assignment X=5 ... of the first X
    });
    ASSERT_EQ(run->mValiants.size(), 8u); // DIM X=5 declares a second X, which keeps 0
    EXPECT_EQ(run->mValiants[1].mValue, 5);
    EXPECT_EQ(run->mValiants[2].mValue, 0);
    EXPECT_EQ(run->mValiants[3].mValue, 2);
    EXPECT_EQ(run->mValiants[4].mValue, 9);
    EXPECT_EQ(run->mValiants[5].mValue, 1);
    EXPECT_EQ(run->mValiants[6].mValue, 10);
    EXPECT_EQ(run->mValiants[7].mValue, 0);
}

TEST_F(SimulationTest, ValuesAreReadWhenTheLineRuns)
{
    // A FOR line reads its limit when it runs: N is 1 for the I loop and 3 for the J loop.
    auto run = Analyse(QStringList{"DIM N", "N=1", "FOR I=1 TO N", kUp, kDown, "N=3", "NEXT I", "FOR J=1 TO N", kUp,
                                   kDown, "NEXT J"});
    EXPECT_EQ(run->mTotalFrame, 100 + 300);
}

} // namespace
