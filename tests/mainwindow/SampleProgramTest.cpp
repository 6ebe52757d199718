// The sample program of a new window: its shape and counts, and a simulation of it that reads
// it to its end.
#include "mainwindow/definition/SampleProgram.h"
#include "model/robo3D.h"
#include "simulation/RoboActionClass.h"
#include "support/FakeServices.h"

#include <QRegularExpression>
#include <QStringList>
#include <gtest/gtest.h>

namespace {

// Checks the sample program first as text, then as a run. CountLines counts the lines in which a
// pattern is found, so the patterns carry their own anchors. The shape test sorts the lines into
// classes with it, the next test pairs calls with labels, and the last one feeds the text to
// RoboActionClass under fixed units.
int CountLines(const QStringList& lines, const QString& pattern)
{
    const QRegularExpression re(pattern);
    int n = 0;
    for (const QString& line : lines)
        n += re.match(line).hasMatch();
    return n;
}

TEST(SampleProgramTest, HasItsShapeAndCounts)
{
    const QString text = SampleProgram::Text();
    ASSERT_EQ(text.size(), 6883);
    for (QChar c : text)
        ASSERT_LT(c.unicode(), 0x80);
    EXPECT_FALSE(text.contains('\n'));
    // Checked before the split: the closing CR yields an empty 219th piece, and without it
    // removeLast would drop a real line.
    ASSERT_TRUE(text.endsWith('\r'));
    QStringList lines = text.split('\r');
    lines.removeLast(); // after the last CR
    ASSERT_EQ(lines.size(), 218);
    EXPECT_EQ(lines[0], "'<--FOOTGROUNDING LEFT-->");
    EXPECT_EQ(lines[1], "'<--CAMERA 0,0,80-->");
    EXPECT_TRUE(text.contains("The ZylAction Developers"));
    EXPECT_TRUE(text.contains("zylaction.example"));

    struct Count {
        const char* what;
        const char* pattern; // over a whole line
        int expected;
    };
    // The G24 pattern spells out 24 channels: 5 values, 1 empty, 3 values, 3 empty, 3 values, 3
    // empty, 5 values and an empty last one, which gives 16 values and 8 gaps. The comments
    // pattern leaves out lines starting with '<--, so markers are not counted twice.
    const std::vector<Count> counts = {
        {"camera markers", R"(^'<--CAMERA -?\d+,-?\d+,\d+-->$)", 21},
        {"grounding markers", R"(^'<--FOOTGROUNDING \w+-->$)", 1},
        {"MOVE G24 with 16 values, spare channels empty",
         R"(^\tMOVE G24,(\d+,){5},(\d+,){3},,,(\d+,){3},,,(\d+,){5}$)", 23},
        {"MOVE G6A to G6D", R"(^\tMOVE G6[ABCD],\d+(,\d+){5}$)", 14},
        {"SPEED 3 to 15", R"(^\tSPEED ([3-9]|1[0-5])$)", 20},
        {"WAIT", R"(^\tWAIT$)", 30},
        {"DELAY 100 to 1000", R"(^\tDELAY ([1-9]\d\d|1000)$)", 12},
        {"GOSUB", R"(^\tGOSUB \w+$)", 6},
        {"RETURN", R"(^\tRETURN$)", 5},
        {"GOTO", R"(^\tGOTO \w+$)", 1},
        {"MUSIC", R"(^\tMUSIC )", 1},
        {"HIGHSPEED SETON", R"(^\tHIGHSPEED SETON$)", 6},
        {"HIGHSPEED SETOFF", R"(^\tHIGHSPEED SETOFF$)", 6},
        {"labels", R"(^[A-Z_0-9]+:$)", 5},
        {"comments", R"(^'(?!<--))", 52},
        {"empty lines", R"(^$)", 15},
    };
    int total = 0;
    for (const Count& count : counts) {
        SCOPED_TRACE(count.what);
        const int n = CountLines(lines, QString::fromLatin1(count.pattern));
        EXPECT_EQ(n, count.expected);
        total += n;
    }
    // The sum proves this because no line fits two patterns; a line that fits none would leave it
    // below 218.
    EXPECT_EQ(total, 218); // every line is one of these
}

TEST(SampleProgramTest, EveryCalledRoutineExists)
{
    const QString text = SampleProgram::Text();
    const QRegularExpression gosub(R"(\tGOSUB (\w+))");
    for (auto it = gosub.globalMatch(text); it.hasNext();) {
        const QString label = it.next().captured(1);
        // The CR on both sides makes the label a whole line, so a longer name with the same ending
        // does not count.
        EXPECT_TRUE(text.contains("\r" + label + ":\r")) << label.toStdString();
    }
}

TEST(SampleProgramTest, TheSimulatorReadsItToItsEndIntoFrames)
{
    testsupport::ScopedServices services;
    // These units are static and may hold values from an earlier test; the derived ones are
    // recomputed once all four are set.
    robo3D::gTimeUnit = 0.03; // the default units
    robo3D::gAngleUnit = 20;
    robo3D::gPowerUnit = 1;
    robo3D::gHighSpeed = 30;
    robo3D::UpdateDerivedUnits();
    RoboStartState robot;
    robot.mServo.fill(100);
    auto run = std::make_shared<RoboActionClass>(robot, nullptr);
    run->Analize(SampleProgram::Text());
    // Fatal, because the checks below read frames that only a finished analysis provides.
    ASSERT_TRUE(run->Analysed());
    EXPECT_EQ(run->Cut(), RoboActionClass::CutReason::None);
    EXPECT_TRUE(run->CutMessage().isEmpty());
    // 23 + 14 moves, the waits and delays: many frames, but far from the bound.
    EXPECT_GT(run->mTotalFrame, 100);
    EXPECT_LT(run->mTotalFrame, 20000);
    // The first frame starts grounded on the left foot.
    EXPECT_EQ(run->mMOVE[1].mGrounding, 2);
}

} // namespace
