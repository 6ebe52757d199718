// The initial-state block: written and read back field by field, the lenient reader (aliases,
// lower case, no end line, two COUNTs), its two stops, bounds on outside input, and a robot
// state filled from a real robot model.
#include "mainwindow/program/RobotInfoClass.h"

#include "model/MotorInfoClass.h"
#include "model/robo3D.h"
#include "model/roboMODEL.h"
#include "platform/OneLine.h"
#include "platform/ResourcesFolder.h"
#include "scene3d/SceneView.h"

#include <QString>

#include <cmath>
#include <gtest/gtest.h>

namespace {

using Status = RobotInfoClass::ReadStatus;

TEST(RobotInfoClass, AFreshObjectHasTheInitialValues)
{
    RobotInfoClass info;
    EXPECT_EQ(info.mScreenWidth, 400);
    EXPECT_EQ(info.mCount, 1);
    EXPECT_TRUE(info.mRobot.empty());
    EXPECT_EQ(info.Camera(), "0,0,80");
    EXPECT_EQ(info.Dir(), "G24,1,0,0,1,0,0,1,1,1,1,1,1,0,0,0,0,0,0,0,1,1,0,1,0");
    EXPECT_FALSE(info.mExist);
    // The count starts at 1 while the robot list is still empty, so there is no state to write.
    // SetCount has to create the states first.
    EXPECT_THROW(info.GetInitialState(), std::out_of_range);
}

TEST(RobotInfoClass, ATwoRobotBlockReadsBackFieldByField)
{
    RobotInfoClass info;
    info.mScreenWidth = 512;
    info.mCamera = {-121, -30, 65};
    info.mDir.fill(false);
    info.mDir[5] = info.mDir[23] = true;
    // Creates the two states, so it must run before anything refers to mRobot[0] or mRobot[1].
    info.SetCount("2");
    RobotStateClass& a = *info.mRobot[0];
    a.mGlobalID = "7";
    a.mName = "Walker One";
    // X and Z change sign between the state and the text, Y does not, and the text keeps one
    // decimal. This position is written as 1.3,-3.0,2.0 and reads back as -1.3, -3, -2.
    a.mPos = {-1.26, -3, -2.04};
    a.mRot = {robo3D::getRadian(10), robo3D::getRadian(-45.5), 0};
    a.mGrounding = 2;
    for (int i = 0; i < 24; ++i)
        a.mMove[i] = 10 + i * 7;
    RobotStateClass& b = *info.mRobot[1];
    b.mVisible = false;
    b.mHasBracketColor = true;
    b.mBracketColor = QColor(232, 83, 102);
    b.mGrounding = 1;

    const QString text = info.GetInitialState();
    EXPECT_TRUE(text.startsWith("'<--ROBOTINITIALSTATE-->\r\n'\t<--SCREEN 512-->\r\n'\t<--CAMERA -121,-30,65-->\r\n"));
    EXPECT_TRUE(text.contains("'\t\t<--BODY_POS 1.3,-3.0,2.0-->\r\n"));
    EXPECT_TRUE(text.contains("'\t\t<--VISIBLE OFF-->\r\n"));
    EXPECT_TRUE(text.endsWith("'\t<--/ROBOT-->\r\n'<--/ROBOTINITIALSTATE-->\r\n"));

    // Program lines around the block check that the reader finds its start further down and
    // ignores what follows its end.
    RobotInfoClass back("MOVE G24,1\r\n" + text + "END\r\n");
    EXPECT_EQ(back.mLastRead, Status::Read);
    EXPECT_TRUE(back.mExist);
    EXPECT_EQ(back.mScreenWidth, 512);
    EXPECT_EQ(back.Camera(), "-121,-30,65");
    EXPECT_EQ(back.mDir, info.mDir);
    EXPECT_EQ(back.mCount, 2);
    ASSERT_EQ(back.mRobot.size(), 2u);
    const RobotStateClass& ra = *back.mRobot[0];
    EXPECT_EQ(ra.mGlobalID, "7");
    EXPECT_EQ(ra.mName, "Walker One");
    EXPECT_TRUE(ra.mVisible);
    EXPECT_NEAR(ra.mPos.X, -1.3, 1e-9);
    EXPECT_NEAR(ra.mPos.Y, -3.0, 1e-9);
    EXPECT_NEAR(ra.mPos.Z, -2.0, 1e-9);
    // Angles are held in radians but written in degrees, so the comparison allows for the
    // conversion both ways.
    EXPECT_NEAR(robo3D::getDegree(ra.mRot.X), 10, 1e-9);
    EXPECT_NEAR(robo3D::getDegree(ra.mRot.Y), -45.5, 1e-9);
    EXPECT_EQ(ra.mGrounding, 2);
    EXPECT_EQ(ra.mMove, a.mMove);
    // Only the second robot was given a bracket colour; the flag keeps "no colour" apart from any
    // colour value after a round trip.
    EXPECT_FALSE(ra.mHasBracketColor);
    const RobotStateClass& rb = *back.mRobot[1];
    EXPECT_FALSE(rb.mVisible);
    EXPECT_TRUE(rb.mHasBracketColor);
    EXPECT_EQ(rb.mBracketColor, QColor(232, 83, 102));
    EXPECT_EQ(rb.mGrounding, 1);
    // Rounding happened in the first write, so writing the values read back gives the same text
    // again.
    EXPECT_EQ(back.GetInitialState(), text);
}

// A name holding line breaks (dropped or pasted into the palette's name field, or read from a
// file that ends lines otherwise) stays inside its one comment line: every line of the block is
// a comment, and the name reads back as that one line.
TEST(RobotInfoClass, ANameWithALineBreakStaysOneCommentLine)
{
    // The names cover CRLF, a lone CR followed by what would be a program line of its own, a lone
    // LF, the Unicode line and paragraph separators, and a name that is nothing but a line break.
    const char16_t* names[] = {u"ROBOT#2\r\n\u4e8c\u53f7", u"ROBOT#1\rMOVE G6C,100,100\r", u"A\nB", u"A\u2028B\u2029C",
                               u"\r\n"};
    for (const char16_t* raw : names) {
        const QString name = QString::fromUtf16(raw);
        SCOPED_TRACE(name.toStdString());
        RobotInfoClass info;
        info.SetCount("1");
        info.mRobot[0]->mName = name;
        const QString text = info.GetInitialState();
        // The Unicode separators are turned into LF in a copy, so that one left in the text is
        // caught like any other break. After splitting at CRLF, a remaining CR or LF means a name
        // broke its line.
        QString lines = text;
        lines.replace(QChar(0x2028), QLatin1Char('\n')).replace(QChar(0x2029), QLatin1Char('\n'));
        for (const QString& line : lines.split(QStringLiteral("\r\n"), Qt::SkipEmptyParts))
            EXPECT_TRUE(line.startsWith(QLatin1Char('\'')) && !line.contains(QLatin1Char('\r')) &&
                        !line.contains(QLatin1Char('\n')))
                << "not one comment line: " << line.toStdString();
        RobotInfoClass back(text);
        ASSERT_EQ(back.mRobot.size(), 1u);
        // The expected name is whatever platform::OneLine makes of the raw one, so reader and
        // writer are held to that same rule.
        EXPECT_EQ(back.mRobot[0]->mName, platform::OneLine(name));
        EXPECT_EQ(back.GetInitialState(), text);
    }
    // Read from a file whose NAME line holds a line separator: one line again.
    RobotInfoClass read(QString::fromUtf16(u"'<--ROBOTINITIALSTATE-->\r'<--COUNT 1-->\r'<--ROBOT 1-->\r'<--NAME A\u2028B-->\r"));
    ASSERT_EQ(read.mRobot.size(), 1u);
    // The line separator has become a blank.
    EXPECT_EQ(read.mRobot[0]->mName.toStdString(), "A B");
}

TEST(RobotInfoClass, TheReaderIsLenient)
{
    // Aliases, lower case, LF line ends, no end line, two COUNTs, unknown and plain lines.
    const QString text =
        "' <--robotinitialstate-->\n"      // not the start line (a blank after the quote)
        "'<--ROBOTINITIALSTATE-->\n"
        "'<--screen_width 640-->\n"
        "'<--number_of_robots 1-->\n"
        "'   just a comment\n"
        "\n"
        "'<--targetrobot A B-->\n"
        "'<--name Big Red Bot-->\n"
        "'<--position 1,2,3-->\n"
        "'<--rotation 90-->\n"
        "'<--visible hide-->\n"
        "'<--foot_grounding left-->\n"
        "'<--pause G24,100,101-->\n"
        "'<--BODY_MOVE 1,1,1-->\n"
        "'<--COUNT 3-->\n"
        "'<--COUNT 2-->\n"
        "'<--CAMERA 5-->\n"
        "'<--DIR X,1,1-->\n";
    RobotInfoClass info(text);
    // A block without its end line still counts as fully read.
    EXPECT_EQ(info.mLastRead, Status::Read);
    EXPECT_TRUE(info.mExist);
    EXPECT_EQ(info.mScreenWidth, 640);
    // The last COUNT sets the count, but the list never shrinks: COUNT 3 made three states and
    // COUNT 2 leaves them all there. The count and the list size can therefore differ.
    EXPECT_EQ(info.mCount, 2);
    EXPECT_EQ(info.mRobot.size(), 3u);
    // Numbers missing from a list read as 0.
    EXPECT_EQ(info.Camera(), "5,0,0");
    // The word before the first comma is not checked on reading, and the text is always written
    // back with G24.
    EXPECT_EQ(info.Dir(), "G24,1,1,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0");
    const RobotStateClass& r = *info.mRobot[0];
    // The id takes only the first word of "A B", while the name keeps all its words and their
    // case.
    EXPECT_EQ(r.mGlobalID, "A");
    EXPECT_EQ(r.mName, "Big Red Bot");
    // Position 1,2,3 is stored with X and Z negated. The later BODY_MOVE line leaves it unchanged.
    EXPECT_EQ(r.mPos.X, -1);
    EXPECT_EQ(r.mPos.Z, -3);
    EXPECT_NEAR(r.mRot.X, robo3D::getRadian(90), 1e-12);
    EXPECT_FALSE(r.mVisible);
    EXPECT_EQ(r.mGrounding, 2);
    EXPECT_EQ(r.mMove[1], 101);
    EXPECT_EQ(r.mMove[2], 0);
}

TEST(RobotInfoClass, EmptyAndBareBlocks)
{
    EXPECT_EQ(RobotInfoClass("END").mLastRead, Status::NoBlock);
    RobotInfoClass atEnd("END\r'<--ROBOTINITIALSTATE-->");
    // A start line that is the very last line, with nothing after it, does not count as a block;
    // followed by just an end line it does, as the next case shows.
    EXPECT_FALSE(atEnd.mExist);
    RobotInfoClass bare("'<--ROBOTINITIALSTATE-->\r'<--/ROBOTINITIALSTATE-->");
    EXPECT_TRUE(bare.mExist);
    // The count keeps its starting value of 1 although no state exists, so it must not be used
    // alone to index the list.
    EXPECT_EQ(bare.mCount, 1);
    EXPECT_TRUE(bare.mRobot.empty());
}

TEST(RobotInfoClass, TheTwoStopsKeepWhatWasReadAndLeaveTheBlockUnread)
{
    // BODY_MOVE belongs to a robot, and none has been opened yet, so reading stops there: SCREEN
    // 300 has been taken and SCREEN 200 is never reached.
    RobotInfoClass early("'<--ROBOTINITIALSTATE-->\r'<--SCREEN 300-->\r'<--BODY_MOVE 1-->\r'<--SCREEN 200-->\r");
    EXPECT_EQ(early.mLastRead, Status::NoRobotSection);
    EXPECT_EQ(early.mScreenWidth, 300);
    EXPECT_FALSE(early.mExist);

    // COUNT 1 provides one state, so the second ROBOT line has none to fill. Robot a keeps its
    // name, but mExist stays false; a caller has to look at that or at mLastRead, since the fields
    // may be partly filled.
    RobotInfoClass extra("'<--ROBOTINITIALSTATE-->\r'<--COUNT 1-->\r'<--ROBOT a-->\r'<--NAME x-->\r'<--ROBOT b-->\r");
    EXPECT_EQ(extra.mLastRead, Status::NoRobotStateLeft);
    ASSERT_EQ(extra.mRobot.size(), 1u);
    EXPECT_EQ(extra.mRobot[0]->mName, "x");
    EXPECT_FALSE(extra.mExist);
}

TEST(RobotInfoClass, OutsideInputCannotAskForMillionsOfRobots)
{
    // The count is cut to the limit before states are created, so a huge number in a file cannot
    // use up memory. A negative count becomes 0, not the starting 1.
    RobotInfoClass info("'<--ROBOTINITIALSTATE-->\r'<--COUNT 100000000-->\r'<--SCREEN 99999999-->\r");
    EXPECT_EQ(info.mCount, RobotInfoClass::kMaxRobots);
    EXPECT_EQ(info.mRobot.size(), static_cast<size_t>(RobotInfoClass::kMaxRobots));
    EXPECT_EQ(info.mScreenWidth, RobotInfoClass::kMaxScreenWidth);
    RobotInfoClass negative("'<--ROBOTINITIALSTATE-->\r'<--COUNT -5-->\r");
    EXPECT_EQ(negative.mCount, 0);
}

TEST(RobotStateClass, TextForms)
{
    RobotStateClass s;
    // Setting keeps full precision and negates X and Z; the text form negates them back and
    // rounds, so 1.26 is held as -1.26 and shown as 1.3.
    s.SetPos("1.26,-3,2.04");
    EXPECT_DOUBLE_EQ(s.mPos.X, -1.26);
    EXPECT_DOUBLE_EQ(s.mPos.Y, -3);
    EXPECT_DOUBLE_EQ(s.mPos.Z, -2.04);
    EXPECT_EQ(s.Pos(), "1.3,-3.0,2.0");
    // Parts above 255 are cut to 255 and a missing part is 0.
    s.SetBracketColor("10,300");
    EXPECT_EQ(s.BracketColor(), "10,255,0");
    for (const char* word : {"FREE", "other", ""}) {
        s.SetGrounding(word);
        EXPECT_EQ(s.mGrounding, 0) << word;
    }
    // A grounding number without a word of its own gives empty text instead of failing.
    s.mGrounding = 7;
    EXPECT_EQ(s.Grounding(), "");
    for (const char* word : {"ON", "", "yes"}) {
        s.SetVisibleS(word);
        EXPECT_TRUE(s.mVisible) << word;
    }
    s.SetMove("G24,5");
    EXPECT_EQ(s.Move(), "G24,5,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0");
}

TEST(RobotStateClass, FilledFromARobotModel)
{
    // The override comes before robo3D::Init and the model's creation, so that resource lookups
    // from here on go to the source tree.
    platform::ResourcesFolder::SetOverride(QStringLiteral(ZYL_SOURCE_DIR "/resources/Resources"));
    robo3D::Init();
    scene3d::SceneView scene;
    auto robot = robo3D::NewRoboMODEL(&scene, 0, nullptr);
    robot->mName = "R";
    robot->mVisible = true;
    *robot->mBodyPos = {4, 5, 6};
    robot->mGrounding = 1;
    for (int i = 0; i < 24; ++i)
        robot->MOTOR(i, 50 + i);
    RobotInfoClass info;
    // SetRobotState fills a state that already exists and adds none, so the count is set first;
    // index 1 below throws for that reason.
    info.SetCount("1");
    // The id is not taken from the model, so the one set here must survive the filling.
    info.mRobot[0]->mGlobalID = "keep";
    info.SetRobotState(0, *robot);
    // Filling a state marks the block as present, though nothing was read from a text.
    EXPECT_TRUE(info.mExist);
    const RobotStateClass& s = *info.mRobot[0];
    EXPECT_EQ(s.mName, "R");
    EXPECT_EQ(s.mGlobalID, "keep");
    // The position is taken from the model as it is; the sign change of X and Z belongs to the
    // text form only.
    EXPECT_EQ(s.mPos.Z, 6);
    EXPECT_EQ(s.mGrounding, 1);
    for (int i = 0; i < 24; ++i)
        EXPECT_EQ(s.mMove[i], 50 + i) << i;
    robot->mBodyPos->X = 99; // a copy: later moves leave the state
    EXPECT_EQ(s.mPos.X, 4);
    EXPECT_THROW(info.SetRobotState(1, *robot), std::out_of_range);
}

} // namespace
