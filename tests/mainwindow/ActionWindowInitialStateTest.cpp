// The initial-state block and the window: applying a block to the window and its robots, and
// writing the window's state as the block at the top of the program.
#include "ViewWindowFixture.h"

#include "mainwindow/program/RobotInfoClass.h"
#include "menus/MenuBar1.h"
#include "menus/MenuRouter.h"
#include "platform/BevelButton.h"
#include "scene3d/view/SceneViewWidget.h"
#include "widgets/MyActionFieldClass.h"
#include "widgets/MyPicBtnClass.h"

#include <QCheckBox>
#include <QStringList>

#include <climits>

using mainwindowtest::ViewWindowFixture;

namespace {

// Applies initial-state blocks to a real window and writes the window's state back as such a
// block. For applying, Move, Section and Block build the text, GiveBlock parses it into mInfo, and
// InitialStateApply carries it over to the window, its sliders and its robots. For writing,
// InitialStateInsert puts the block at the top of the MoveEF text, and the tests parse that text
// again with RobotInfoClass to compare it with the robots. Both calls take -1 for every robot or
// the index of a single one. The last tests join both directions, through the menu and through a
// saved file.
const QString kDefaultDir = QStringLiteral("G24,1,0,0,1,0,0,1,1,1,1,1,1,0,0,0,0,0,0,0,1,1,0,1,0");

// One robot section, its lines (without the ROBOT and /ROBOT lines) as given.
QString Section(const QStringList& lines)
{
    // The opening marker has a blank after ROBOT and the closing one has none; a test below counts
    // sections by that exact opening text. An empty list gives a section that holds nothing but
    // its two markers.
    QString out = QStringLiteral("'\t<--ROBOT -->\r\n");
    for (const QString& line : lines)
        out += QStringLiteral("'\t\t<--") + line + QStringLiteral("-->\r\n");
    return out + QStringLiteral("'\t<--/ROBOT-->\r\n");
}

// A whole block with these window values and sections.
QString Block(int screen, int count, const QStringList& sections, const QString& camera = QStringLiteral("0,0,80"),
              const QString& dir = kDefaultDir)
{
    QString out = QStringLiteral("'<--ROBOTINITIALSTATE-->\r\n");
    out += QStringLiteral("'\t<--SCREEN %1-->\r\n").arg(screen);
    out += QStringLiteral("'\t<--CAMERA ") + camera + QStringLiteral("-->\r\n");
    out += QStringLiteral("'\t<--DIR ") + dir + QStringLiteral("-->\r\n");
    // The count is written as given and not taken from the number of sections, so a caller has to
    // keep the two in step.
    out += QStringLiteral("'\t<--COUNT %1-->\r\n").arg(count);
    for (const QString& s : sections)
        out += s;
    return out + QStringLiteral("'<--/ROBOTINITIALSTATE-->\r\n");
}

// A MOVE value of 24 servos, each `value` unless listed in `at`.
QString Move(int value, const QList<QPair<int, int>>& at = {})
{
    // Move(120, {{5, 10}, {6, 190}}) gives five times 120, then 10 and 190, then seventeen times
    // 120, which makes 24 values.
    QString out = QStringLiteral("MOVE G24");
    for (int s = 0; s < 24; ++s) {
        int v = value;
        // The loop runs on after a match, so the last pair wins if a servo is listed twice.
        for (const auto& p : at)
            if (p.first == s)
                v = p.second;
        out += QLatin1Char(',') + QString::number(v);
    }
    return out;
}

class ActionWindowInitialStateTest : public ViewWindowFixture {
protected:
    // The window takes the block as if it had been read from its program.
    static void GiveBlock(ActionWindow* w, const QString& block)
    {
        w->mInfo = std::make_shared<RobotInfoClass>(block);
        // A failed ASSERT in a helper returns from the helper only; the calling test goes on after
        // it.
        ASSERT_TRUE(w->mInfo->mExist);
    }
    static bool Shown(const roboMODEL& robot)
    {
        // A robot without a scene group counts as not shown. This reads the scene itself, apart
        // from the robot's own mVisible flag, and the two are checked separately.
        const scene3d::GroupPtr root = robot.ROBOT();
        return root && root->Visible();
    }
    static scene3d::Vector3D BodyPos(const roboMODEL& robot)
    {
        // Returns a copy, so a position saved before an apply does not change with the robot; a
        // robot without a position gives a default vector.
        return robot.mBodyPos ? *robot.mBodyPos : scene3d::Vector3D();
    }
};

// ---- applying ---------------------------------------------------------------------------------

TEST_F(ActionWindowInitialStateTest, TheWindowTakesTheRecordedWidthWithinItsLimits)
{
    ActionWindow* w = OpenWindow();
    ASSERT_EQ(w->minimumWidth(), 800);
    // The upper limit is lowered so that the large cases run into it.
    w->setMaximumWidth(1200);
    struct Case {
        int32_t screen;
        int width;
    };
    // The width is the minimum width plus the recorded view width less 400, kept within the
    // window's limits; the sum must not wrap round for the largest widths.
    const Case cases[] = {{600, 1000}, {400, 800}, {100, 800}, {0, 800}, {INT32_MAX, 1200}, {INT32_MIN, 800}, {800, 1200}};
    // For 600 the sum is 800 + 600 - 400 = 1000. For 100 it is 500, which the minimum raises to
    // 800. For INT32_MAX it is 2147484047, more than 32 bits can hold, and must still end at the
    // maximum of 1200.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.screen);
        GiveBlock(w, Block(400, 1, {Section({})}));
        // The value is set on the parsed block and not in its text, so the extreme widths reach
        // the apply without depending on how the text is read.
        w->mInfo->mScreenWidth = c.screen;
        w->InitialStateApply(-1);
        EXPECT_EQ(w->width(), c.width);
        EXPECT_EQ(w->RoboSpace()->width(), c.width - 400); // the view stretches with the window
    }
}

TEST_F(ActionWindowInitialStateTest, BoxesCameraAndTheRobotsSectionAreApplied)
{
    ActionWindow* w = OpenWindow();
    roboMODEL& robot = *w->mRobots[0];
    GiveBlock(w, Block(500, 1,
                       {Section({QStringLiteral("NAME Big Walker"), QStringLiteral("BODY_POS 1.5,-2,3"),
                                 QStringLiteral("BODY_ANGLE 0,90,0"), QStringLiteral("BRACKET 10,20,30"),
                                 QStringLiteral("FOOTGROUNDING LEFT"), Move(120, {{5, 10}, {6, 190}})})},
                       QStringLiteral("10,-20,70"), QStringLiteral("G24,0,1")));
    w->InitialStateApply(-1);

    // The DIR line gives just two values, 0 and 1. Box 1 is therefore the one left checked, and
    // the boxes with no value are cleared.
    for (int s = 0; s < 24; ++s)
        EXPECT_EQ(w->ServoCB(s)->isChecked(), s == 1) << "box " << s;
    EXPECT_EQ(w->CameraSLD(0)->value(), 10);
    EXPECT_EQ(w->CameraSLD(1)->value(), -20);
    EXPECT_EQ(w->CameraSLD(2)->value(), 70);
    EXPECT_EQ(robot.mName, QStringLiteral("Big Walker"));
    EXPECT_EQ(w->RoboBB()->text(), QStringLiteral("Big Walker"));
    EXPECT_EQ(w->RoboBB()->List(0), QStringLiteral("Big Walker"));
    // The block's position text holds X and Z negated.
    EXPECT_DOUBLE_EQ(BodyPos(robot).X, -1.5);
    EXPECT_DOUBLE_EQ(BodyPos(robot).Y, -2);
    EXPECT_DOUBLE_EQ(BodyPos(robot).Z, -3);
    // Degrees become radians with 3.1415 for pi, so 90 gives 1.57075. A more exact pi would differ
    // by about 0.00005 and fail the tolerance of 1e-9.
    EXPECT_NEAR(robot.mBodyAngle.Y, 90 * 3.1415 / 180, 1e-9);
    // Were the position shared with mInfo, moving the robot would alter the block, and a later
    // apply would put the robot in the wrong place.
    robot.mBodyPos->X = 99; // the robot holds a copy
    EXPECT_DOUBLE_EQ(w->mInfo->mRobot[0]->mPos.X, -1.5);
    EXPECT_TRUE(robot.mHasBracketColor);
    EXPECT_EQ(robot.mBracketColor, QColor(10, 20, 30));
    // LEFT is grounding 2, the same number as the index of the button that must be down.
    EXPECT_EQ(robot.mGrounding, 2);
    EXPECT_TRUE(w->GroundingBB(2)->Value);
    for (int s = 0; s < 24; ++s) {
        const int expected = s == 5 ? 10 : s == 6 ? 190 : 120;
        EXPECT_EQ(w->ServoSLD(s)->value(), expected) << "servo " << s;
    }
    EXPECT_EQ(SliderValues(w), JointAngles(robot)); // the sliders posed the robot
    // The flag must be down again once the apply has returned.
    EXPECT_FALSE(w->mServoValueSetting);
}

TEST_F(ActionWindowInitialStateTest, ServoValuesOutsideTenTo190LeaveSliderAndJoint)
{
    ActionWindow* w = OpenWindow();
    roboMODEL& robot = *w->mRobots[0];
    const auto before = SliderValues(w);
    // Both limits count as inside: 10 and 190 are taken, while 9 and 191 are not. The servos not
    // listed get 0, which is also outside, so servos 2 and 3 alone may move.
    GiveBlock(w, Block(400, 1, {Section({Move(0, {{0, 5}, {1, 200}, {2, 10}, {3, 190}, {4, 9}, {6, 191}})})}));
    w->InitialStateApply(-1);
    const auto after = SliderValues(w);
    for (int s = 0; s < 24; ++s) {
        const int expected = s == 2 ? 10 : s == 3 ? 190 : before[static_cast<size_t>(s)];
        EXPECT_EQ(after[static_cast<size_t>(s)], expected) << "servo " << s;
    }
    EXPECT_EQ(after, JointAngles(robot));
}

TEST_F(ActionWindowInitialStateTest, ACountOfThreeAddsTwoRobotsAndACountOfOneRemovesNone)
{
    ActionWindow* w = OpenWindow();
    // The window opens with one robot, so a count of 3 has to add two before the sections can be
    // handed out by index.
    GiveBlock(w, Block(400, 3,
                       {Section({QStringLiteral("NAME A"), Move(100)}), Section({QStringLiteral("NAME B"), Move(110)}),
                        Section({QStringLiteral("NAME C"), Move(120)})}));
    w->InitialStateApply(-1);
    ASSERT_EQ(w->mRobots.size(), 3u);
    EXPECT_EQ(w->RoboBB()->RowCount(), 3);
    const QStringList names = {QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")};
    for (int j = 0; j < 3; ++j) {
        EXPECT_EQ(w->mRobots[static_cast<size_t>(j)]->mName, names[j]);
        EXPECT_EQ(w->RoboBB()->List(j), names[j]);
        // The sections hold 100, 110 and 120, so robot j must stand at 100 + 10 * j; a section
        // given to the wrong robot would show here.
        EXPECT_EQ(static_cast<int>(w->mRobots[static_cast<size_t>(j)]->mMotor[0]->GetAngle()), 100 + 10 * j);
    }
    // The last robot is the target, and the panel shows it.
    EXPECT_EQ(w->mRobo, w->mRobots[2]);
    EXPECT_EQ(w->RoboBB()->MenuValue(), 2);
    EXPECT_EQ(w->RoboBB()->text(), QStringLiteral("C"));
    EXPECT_EQ(w->ServoSLD(0)->value(), 120);

    // A count below the number of robots must not shrink the row: robot 0 takes the section and
    // the other two stay.
    GiveBlock(w, Block(400, 1, {Section({QStringLiteral("NAME D"), Move(130)})}));
    w->InitialStateApply(-1);
    ASSERT_EQ(w->mRobots.size(), 3u);
    EXPECT_EQ(w->RoboBB()->RowCount(), 3);
    EXPECT_EQ(w->mRobots[0]->mName, QStringLiteral("D"));
}

TEST_F(ActionWindowInitialStateTest, ARobotWithoutASectionKeepsItsState)
{
    ActionWindow* w = OpenWindow();
    w->DoAddRobot(false);
    w->DoAddRobot(false);
    roboMODEL& robot2 = *w->mRobots[2];
    // Position, pose and name are saved before the apply, as the block has a section for robot 0
    // alone.
    const auto pos2 = BodyPos(robot2);
    const auto pose2 = JointAngles(robot2);
    const QString name2 = robot2.mName;
    GiveBlock(w, Block(400, 1, {Section({QStringLiteral("NAME Only"), QStringLiteral("BODY_POS 5,0,0"), Move(150)})}));
    w->InitialStateApply(-1);
    EXPECT_EQ(w->mRobots[0]->mName, QStringLiteral("Only"));
    EXPECT_DOUBLE_EQ(BodyPos(*w->mRobots[0]).X, -5);
    EXPECT_EQ(robot2.mName, name2);
    EXPECT_DOUBLE_EQ(BodyPos(robot2).Z, pos2.Z);
    EXPECT_EQ(JointAngles(robot2), pose2);
    EXPECT_EQ(w->mRobo, w->mRobots[2]); // still the last robot of the range
    // The target had no section, so the sliders must show its own kept pose and not the 150 given
    // to robot 0.
    EXPECT_EQ(SliderValues(w), pose2);
}

TEST_F(ActionWindowInitialStateTest, OneRobotAppliesToThatRobotOrTheLast)
{
    ActionWindow* w = OpenWindow();
    w->DoAddRobot(false);
    const QString block = Block(600, 2, {Section({QStringLiteral("NAME Zero"), Move(100)}), Section({QStringLiteral("NAME One"), Move(140)})},
                                QStringLiteral("30,0,80"));
    struct Case {
        int32_t robot;
        size_t applied;
    };
    // With two robots, index 7 is past the end and falls back to the last one, index 1.
    for (const Case c : {Case{0, 0}, Case{1, 1}, Case{7, 1}}) {
        SCOPED_TRACE(c.robot);
        // Names, camera and width are put back in each round; otherwise the values left by the
        // round before could satisfy the checks.
        w->mRobots[0]->mName = QStringLiteral("ROBOT#1");
        w->mRobots[1]->mName = QStringLiteral("ROBOT#2");
        w->CameraSLD(0)->setValue(0);
        w->resize(800, w->height());
        GiveBlock(w, block);
        w->InitialStateApply(c.robot);
        EXPECT_EQ(w->mRobo, w->mRobots[c.applied]);
        EXPECT_EQ(w->mRobots[c.applied]->mName, c.applied == 0 ? QStringLiteral("Zero") : QStringLiteral("One"));
        // With two robots, 1 - applied is the index of the other one, which must keep the name set
        // above.
        EXPECT_EQ(w->mRobots[1 - c.applied]->mName, c.applied == 0 ? QStringLiteral("ROBOT#2") : QStringLiteral("ROBOT#1"));
        // The window-level values are applied in every case.
        EXPECT_EQ(w->width(), 1000);
        EXPECT_EQ(w->CameraSLD(0)->value(), 30);
    }
}

TEST_F(ActionWindowInitialStateTest, VisibilityFollowsTheBlock)
{
    ActionWindow* w = OpenWindow();
    w->DoAddRobot(false);
    roboMODEL& robot0 = *w->mRobots[0];
    roboMODEL& robot1 = *w->mRobots[1];
    // Robot 1 hidden as the body settings palette hides it.
    robot1.mVisible = false;
    // The flag and the scene group are both switched off, so the apply has to restore both.
    robot1.ROBOT()->SetVisible(false);
    // The second section has no VISIBLE line, which counts as visible and must bring the hidden
    // robot 1 back.
    GiveBlock(w, Block(400, 2, {Section({QStringLiteral("VISIBLE OFF"), Move(100)}), Section({Move(100)})}));
    w->InitialStateApply(-1);
    EXPECT_FALSE(robot0.mVisible);
    EXPECT_FALSE(Shown(robot0));
    EXPECT_TRUE(robot1.mVisible);
    EXPECT_TRUE(Shown(robot1));
}

TEST_F(ActionWindowInitialStateTest, ABracketlessSectionClearsTheFlagAndKeepsTheColour)
{
    ActionWindow* w = OpenWindow();
    roboMODEL& robot = *w->mRobots[0];
    // Flag and colour are set by hand so that a cleared flag and a kept colour can both be told
    // from the values of a new robot.
    robot.mHasBracketColor = true;
    robot.mBracketColor = QColor(1, 2, 3);
    GiveBlock(w, Block(400, 1, {Section({Move(100)})}));
    w->InitialStateApply(-1);
    EXPECT_FALSE(robot.mHasBracketColor);
    EXPECT_EQ(robot.mBracketColor, QColor(1, 2, 3));
}

TEST_F(ActionWindowInitialStateTest, NoBlockChangesNothing)
{
    ActionWindow* w = OpenWindow();
    const auto sliders = SliderValues(w);
    const int width = w->width();
    w->InitialStateApply(-1); // no mInfo
    w->mInfo = std::make_shared<RobotInfoClass>(QStringLiteral("MOVE G24,10\rEND"));
    ASSERT_FALSE(w->mInfo->mExist);
    // The program has no block, so mExist is false. An apply that overlooked this would ask for a
    // width of 800 + 900 - 400 = 1300.
    w->mInfo->mScreenWidth = 900;
    w->InitialStateApply(-1);
    EXPECT_EQ(w->width(), width);
    EXPECT_EQ(SliderValues(w), sliders);
    EXPECT_EQ(w->mRobots.size(), 1u);
}

TEST_F(ActionWindowInitialStateTest, ABlockInALoadedFileIsApplied)
{
    // The test never calls InitialStateApply: opening the file has to read the block and apply it.
    ActionWindow* w = NewWindow(MakeFile("two.bas", (Block(600, 2, {Section({QStringLiteral("NAME First"), Move(100)}), Section({QStringLiteral("NAME Second"), Move(130)})}) + QStringLiteral("END\r\n")).toLatin1()));
    ASSERT_EQ(w->mRobots.size(), 2u);
    EXPECT_EQ(w->width(), 1000);
    EXPECT_EQ(w->mRobo, w->mRobots[1]);
    EXPECT_EQ(w->RoboBB()->text(), QStringLiteral("Second"));
    EXPECT_EQ(w->ServoSLD(0)->value(), 130);
}

// ---- inserting -------------------------------------------------------------------------------

TEST_F(ActionWindowInitialStateTest, InsertingTwiceGivesTheSameText)
{
    ActionWindow* w = OpenWindow();
    w->DoAddRobot(false);
    w->MoveEF()->SetText(QStringLiteral("MOVE G6A,100\rEND"));
    w->InitialStateInsert(-1);
    const QString once = w->MoveEF()->Text();
    ASSERT_TRUE(once.startsWith(RobotInfoClass::kStartLine + QLatin1Char('\r')));
    EXPECT_TRUE(once.endsWith(RobotInfoClass::kEndLine + QStringLiteral("\rMOVE G6A,100\rEND")));
    EXPECT_FALSE(once.contains(QLatin1Char('\n')));
    EXPECT_EQ(once.count(QStringLiteral("<--ROBOT -->")), 2);
    // The text now starts with a block, which the second insertion must replace and not stack. The
    // third shows that no line end is gained or lost from one time to the next.
    w->InitialStateInsert(-1);
    EXPECT_EQ(w->MoveEF()->Text(), once);
    w->InitialStateInsert(-1);
    EXPECT_EQ(w->MoveEF()->Text(), once);

    // The written block reads back as the window stands.
    RobotInfoClass back(once);
    EXPECT_TRUE(back.mExist);
    EXPECT_EQ(back.mCount, 2);
    // The recorded width is that of the view, not of the window, which fits the apply, where 400
    // is taken off again.
    EXPECT_EQ(back.mScreenWidth, w->RoboSpace()->width());
    EXPECT_EQ(back.mRobot[1]->mMove[0], static_cast<int>(w->mRobots[1]->mMotor[0]->GetAngle()));
}

TEST_F(ActionWindowInitialStateTest, AMidTextBlockMovesToTheTop)
{
    ActionWindow* w = OpenWindow();
    const QString old = Block(400, 1, {Section({Move(100)})});
    // The old block stands between the MOVE line and END. Once it is cut out, its own line end
    // remains and leaves an empty line there.
    w->MoveEF()->SetText(QStringLiteral("'first\rMOVE G6A,100\r") + old + QStringLiteral("END"));
    w->InitialStateInsert(-1);
    const QString text = w->MoveEF()->Text();
    EXPECT_TRUE(text.startsWith(RobotInfoClass::kStartLine));
    EXPECT_EQ(text.count(RobotInfoClass::kStartLine), 1);
    EXPECT_EQ(text.count(RobotInfoClass::kEndLine), 1);
    // What stood before the old block follows the new one; the line end behind the old block stays.
    EXPECT_TRUE(text.endsWith(RobotInfoClass::kEndLine + QStringLiteral("\r'first\rMOVE G6A,100\r\rEND"))) << text.toStdString();
}

TEST_F(ActionWindowInitialStateTest, InsertingForOneRobotKeepsTheOtherSectionsAsRead)
{
    // The numbers have one decimal and the lines a fixed order, because the end of the test looks
    // for this section as literal text in the result.
    const QString section0 = Section({QStringLiteral("NAME Keeper"), QStringLiteral("BODY_POS 3.0,0.0,0.0"),
                                      QStringLiteral("BODY_ANGLE 0.0,0.0,0.0"), QStringLiteral("FOOTGROUNDING FREE"), Move(111)});
    ActionWindow* w = NewWindow(MakeFile("keep.bas", (Block(400, 2, {section0, Section({QStringLiteral("NAME Mover"), Move(100)})}) +
                                                      QStringLiteral("END\r\n")).toLatin1()));
    ASSERT_EQ(w->mRobots.size(), 2u);
    // Both robots change after the load; only robot 1's section is written again.
    w->DoChangeTargetRobo(0);
    // This change must not reach the program: robot 0 stands at 150 now, but its section has to
    // keep the 111 that was read.
    w->ServoSLD(0)->setValue(150);
    w->DoChangeTargetRobo(1);
    w->ServoSLD(0)->setValue(160);
    w->InitialStateInsert(1);
    const QString text = w->MoveEF()->Text();
    RobotInfoClass back(text);
    ASSERT_TRUE(back.mExist);
    ASSERT_EQ(back.mCount, 2);
    EXPECT_EQ(back.mRobot[0]->mName, QStringLiteral("Keeper"));
    EXPECT_EQ(back.mRobot[0]->mMove[0], 111);
    EXPECT_DOUBLE_EQ(back.mRobot[0]->mPos.X, -3);
    EXPECT_EQ(back.mRobot[1]->mMove[0], 160);
    // The editor's text ends its lines with a bare carriage return, so the expected section is
    // converted first. The replacement works on a copy, as section0 is const.
    EXPECT_TRUE(text.contains(QString(section0).replace(QStringLiteral("\r\n"), QStringLiteral("\r"))));
}

TEST_F(ActionWindowInitialStateTest, InsertingForOneRobotWithoutABlockWritesEveryRobot)
{
    // A new window has no mInfo at all, while a loaded program without a block has one that holds
    // no sections. Neither offers a section to keep for robot 0.
    for (const bool loaded : {false, true}) {
        SCOPED_TRACE(loaded);
        ActionWindow* w = loaded ? NewWindow(MakeFile("plain.bas", "MOVE G6A,100\r\nEND\r\n")) : OpenWindow();
        EXPECT_EQ(static_cast<bool>(w->mInfo), loaded);
        w->DoAddRobot(false);
        // Only robot 1 is asked for, yet the block must come out with both robots, or robot 0
        // would be missing when it is read back.
        w->InitialStateInsert(1);
        RobotInfoClass back(w->MoveEF()->Text());
        ASSERT_EQ(back.mCount, 2);
        for (int j = 0; j < 2; ++j)
            EXPECT_EQ(back.mRobot[static_cast<size_t>(j)]->mMove[0], static_cast<int>(w->mRobots[static_cast<size_t>(j)]->mMotor[0]->GetAngle()));
        EXPECT_EQ(back.mRobot[0]->mName, w->mRobots[0]->mName);
        CloseAllWindows();
        Settle();
    }
}

TEST_F(ActionWindowInitialStateTest, AStartLineWithoutAnEndLineLosesNothing)
{
    ActionWindow* w = OpenWindow();
    // The start line has no matching end line, so nothing marks where a block would stop. Cutting
    // from there could swallow the MOVE line and END.
    const QString program = QStringLiteral("MOVE G6A,100\r'<--ROBOTINITIALSTATE-->\r'\t<--SCREEN 300-->\rMOVE G6A,120\rEND");
    w->MoveEF()->SetText(program);
    w->InitialStateInsert(-1);
    const QString text = w->MoveEF()->Text();
    EXPECT_TRUE(text.startsWith(RobotInfoClass::kStartLine));
    EXPECT_TRUE(text.endsWith(RobotInfoClass::kEndLine + QLatin1Char('\r') + program));
    // The new block is the one read back.
    RobotInfoClass back(text);
    // The unfinished block lower down says 300; reading the view's width shows that the complete
    // block at the top is the one used.
    EXPECT_EQ(back.mScreenWidth, w->RoboSpace()->width());

    // Markers standing next to each other enclose nothing: the text stays whole too.
    const QString empty = QStringLiteral("'<--ROBOTINITIALSTATE-->'<--/ROBOTINITIALSTATE-->\rEND");
    w->MoveEF()->SetText(empty);
    w->InitialStateInsert(-1);
    EXPECT_TRUE(w->MoveEF()->Text().endsWith(RobotInfoClass::kEndLine + QLatin1Char('\r') + empty));
}

TEST_F(ActionWindowInitialStateTest, TheInsertMenuItemWritesEveryRobotAndTheApplyGivesTheStateBack)
{
    ActionWindow* w = OpenWindow();
    w->DoAddRobot(true);
    // The added robot is the target, so the slider moves robot 1, whose pose is compared later.
    w->ServoSLD(2)->setValue(77);
    w->ServoCB(5)->setChecked(!w->ServoCB(5)->isChecked());
    w->CameraSLD(1)->setValue(12);
    menus::MenuRouter::Dispatch(w, *MenuBar1::Instance().FindItem("InsertMenu_InsertInitialStateInfo"));
    // The window opened without a block, so the insertion itself must fill mInfo; the apply
    // further down reads from it.
    ASSERT_TRUE(w->mInfo);
    EXPECT_TRUE(w->mInfo->mExist);
    EXPECT_TRUE(w->MoveEF()->Text().startsWith(RobotInfoClass::kStartLine));
    // The pose is saved after the insertion and before the changes, so it is the state the block
    // describes.
    const auto pose1 = JointAngles(*w->mRobots[1]);
    const bool box5 = w->ServoCB(5)->isChecked();

    // Changes after the insertion are undone by an apply of the block just written.
    w->ServoSLD(2)->setValue(120);
    w->CameraSLD(1)->setValue(0);
    w->ServoCB(5)->setChecked(!box5);
    // With robot 0 as the target, the apply also has to bring the target back to the last robot.
    w->DoChangeTargetRobo(0);
    w->InitialStateApply(-1);
    EXPECT_EQ(w->mRobo, w->mRobots[1]);
    EXPECT_EQ(JointAngles(*w->mRobots[1]), pose1);
    EXPECT_EQ(w->ServoSLD(2)->value(), 77);
    EXPECT_EQ(w->CameraSLD(1)->value(), 12);
    EXPECT_EQ(w->ServoCB(5)->isChecked(), box5);
}

} // namespace

namespace {

// A robot's name comes back whole through the program: written into the block, saved, and read
// when the file is opened, whatever it holds (the marker's own "-->" and "<--", quotes, tabs, the
// block's own start and end lines).
TEST_F(ActionWindowInitialStateTest, ANameComesBackWholeThroughSaveAndOpen)
{
    // Written as they are, several of these would be mistaken for the block's own syntax. A name
    // with "-->" in it would end its line early, one with the end line would cut the whole block
    // short, and "Evil-" runs into the closing marker as "Evil--->". The name with blanks at both
    // ends shows whether they are trimmed away.
    const QString names[] = {
        QStringLiteral("Evil-->x"), QStringLiteral("-->"),          QStringLiteral("x-->"),
        QStringLiteral("Evil-"),    QStringLiteral("a<--b-->c"),    QStringLiteral("Bob's 'bot'"),
        QStringLiteral("tab\there"), QStringLiteral(" spaced out "), QStringLiteral("'<--NAME y-->"),
        QStringLiteral("x'<--/ROBOTINITIALSTATE-->y"), QStringLiteral("'<--ROBOTINITIALSTATE-->"),
    };
    for (const QString& name : names) {
        SCOPED_TRACE(name.toStdString());
        ActionWindow* w = OpenWindow();
        w->DoAddRobot(false);
        w->mRobots[0]->mName = name;
        // The plain second name shows that the section after the difficult one is still found and
        // read.
        w->mRobots[1]->mName = QStringLiteral("Second");
        w->InitialStateInsert(-1);
        const QString file = MakeFile(QStringLiteral("named.bas"));
        ASSERT_TRUE(w->DoSave(file));
        // Opening the saved file in a second window parses and applies the block anew, so the
        // names cannot come from the first window's robots.
        ActionWindow* opened = NewWindow(file);
        ASSERT_EQ(opened->mRobots.size(), 2u);
        EXPECT_EQ(opened->mRobots[0]->mName.toStdString(), name.toStdString());
        EXPECT_EQ(opened->mRobots[1]->mName.toStdString(), "Second");
        CloseAllWindows();
        Settle();
    }
}

} // namespace
