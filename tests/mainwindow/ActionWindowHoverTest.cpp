// Hover picking on a real window: the part under the pointer (its projected centre) is named in
// the help tag and the status line, another robot by its name; the floor and leaving the view.
#include "ViewPointer.h"
#include "ViewWindowFixture.h"

#include "mainwindow/view/PartNames.h"

#include <QApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QRegularExpression>

using mainwindowtest::PartOf;
using mainwindowtest::PixelOf;
using mainwindowtest::PixelOfPoint;
using mainwindowtest::SceneOf;

namespace {

// Moves the pointer over a real window's view and checks what it remembers and shows. A joint is
// projected to a pixel, the pixel goes to RoboSpace_MouseMove, and the result is read from mDownN
// (the part), mOverN (the robot's index), the help tag, the status line and the cursor. The texts
// are written when a part is entered and not while the pointer stays on it, so tests that need a
// fresh entry first move to an empty spot.
class ActionWindowHoverTest : public mainwindowtest::ViewWindowFixture {
protected:
    static QPoint Over(ActionWindow* w, int r, int j) { return mainwindowtest::OverJoint(w, r, j); }
    static QPoint OverFloor(ActionWindow* w) { return mainwindowtest::OverFloor(w); }
    // A pixel in the second row from the top, halfway across the 400 wide view, used as a place
    // with no part under it.
    static QPoint Sky() { return {200, 1}; }
    // Calls the handler directly; the last test sends Qt events to cover the way through the
    // widget.
    static void Move(ActionWindow* w, QPoint at) { w->RoboSpace_MouseMove(w->RoboSpace(), at.x(), at.y()); }
    static Qt::CursorShape Cursor(ActionWindow* w) { return mainwindowtest::ViewCursor(w); }
};

TEST_F(ActionWindowHoverTest, PartNamesFollowTheJointTable)
{
    // Parts 0 to 11 are left and 12 to 23 right. A part without a joint word, such as 5, keeps
    // only the side with its leading blank.
    const std::vector<std::pair<int, QString>> names = {
        {0, "Ankle #0 (Left)"},     {1, "Ankle #1 (Left)"},     {2, "Knee #2 (Left)"},
        {3, "Hip #3 (Left)"},       {4, "Hip #4 (Left)"},       {5, " (Left)"},
        {6, "Shoulder #6 (Left)"},  {7, "Shoulder #7 (Left)"},  {8, "Elbow #8 (Left)"},
        {9, " (Left)"},             {10, " (Left)"},            {11, " (Left)"},
        {12, "Shoulder #12 (Right)"}, {13, "Shoulder #13 (Right)"}, {14, "Elbow #14 (Right)"},
        {15, " (Right)"},           {16, " (Right)"},           {17, " (Right)"},
        {18, "Ankle #18 (Right)"},  {19, "Ankle #19 (Right)"},  {20, "Knee #20 (Right)"},
        {21, "Hip #21 (Right)"},    {22, "Hip #22 (Right)"},    {23, " (Right)"},
        {24, "Body"},               {25, "Body"},
    };
    for (const auto& [n, name] : names)
        EXPECT_EQ(mainwindowview::PartName(n, -1), name) << n;
    // The head motor's row goes first; no part is the head without one.
    EXPECT_EQ(mainwindowview::PartName(10, 10), "Head");
    // The head motor's number changes its own row alone, so part 2 stays the knee; -1 stands for
    // no part and gives an empty name.
    EXPECT_EQ(mainwindowview::PartName(2, 10), "Knee #2 (Left)");
    EXPECT_EQ(mainwindowview::PartName(-1, -1), "");
}

TEST_F(ActionWindowHoverTest, APartOfTheTargetIsNamedWithTheThreeDecimalPointUnderThePointer)
{
    ActionWindow* w = OpenWindow();
    EXPECT_EQ(w->InfoST()->text(), ""); // the layout's placeholder never shows
    ASSERT_EQ(SceneOf(w).ViewWidth(), 400);
    // Group 1 is the part's name and groups 2 to 4 are the coordinates, which must have exactly
    // three decimals.
    const QRegularExpression status(R"(^(.*) x: (-?\d+\.\d{3}) y: (-?\d+\.\d{3}) z: (-?\d+\.\d{3}) \(ROBOT#1\)$)");
    for (const auto& [joint, name] : std::vector<std::pair<int, QString>>{{2, "Knee #2 (Left)"}, {24, "Body"}}) {
        Move(w, Sky());
        const QPoint at = Over(w, 0, joint);
        Move(w, at);
        EXPECT_EQ(w->mDownN, joint);
        EXPECT_EQ(w->mOverN, 0);
        EXPECT_EQ(w->RoboSpace()->toolTip(), name);
        EXPECT_EQ(Cursor(w), Qt::OpenHandCursor);
        const auto m = status.match(w->InfoST()->text());
        ASSERT_TRUE(m.hasMatch()) << w->InfoST()->text().toStdString();
        EXPECT_EQ(m.captured(1), name);
        const auto point = SceneOf(w).FindPoint(at.x(), at.y());
        ASSERT_TRUE(point.has_value());
        // The text is rounded to three decimals, so it may differ by half of the last one: 12.3456
        // shown as 12.346 is off by 0.0004.
        EXPECT_NEAR(m.captured(2).toDouble(), point->X, 0.0005);
        EXPECT_NEAR(m.captured(3).toDouble(), point->Y, 0.0005);
        EXPECT_NEAR(m.captured(4).toDouble(), point->Z, 0.0005);
    }
}

TEST_F(ActionWindowHoverTest, ThePartTextsOfARobotFitTheStatusLine)
{
    ActionWindow* w = OpenWindow();
    QLabel* label = w->InfoST();
    int shown = 0;
    for (int j = 0; j < 26; ++j) {
        const auto at = mainwindowtest::PixelOfJoint(w, 0, j);
        if (!at)
            continue; // a part hidden behind others everywhere it lies
        // Leaving first makes the next move an entry, so the label holds this joint's text and not
        // the one before.
        Move(w, Sky());
        Move(w, *at);
        ++shown;
        const QString text = label->text();
        EXPECT_LE(label->fontMetrics().horizontalAdvance(text), label->contentsRect().width()) << text.toStdString();
    }
    // Hidden joints are skipped above, so without this lower bound the test could pass having
    // measured nothing.
    EXPECT_GE(shown, 15); // the parts of the default type that show from the front
}

TEST_F(ActionWindowHoverTest, TheHeadMotorsPartIsTheHead)
{
    // The flag has to be set before the window opens, which then reports motor 10 as its head.
    robo3D::gHeadMotorUse[0] = true;
    ActionWindow* w = OpenWindow();
    ASSERT_EQ(w->mHeadMotorNum, 10);
    Move(w, Over(w, 0, 10));
    EXPECT_EQ(w->mDownN, 10);
    EXPECT_EQ(w->RoboSpace()->toolTip(), "Head");
    EXPECT_TRUE(w->InfoST()->text().startsWith("Head x: "));
}

TEST_F(ActionWindowHoverTest, MovingWithinOnePartKeepsTheTextOfWhereItWasEntered)
{
    ActionWindow* w = OpenWindow();
    const QPoint at = Over(w, 0, 24);
    Move(w, at);
    const QString entered = w->InfoST()->text();
    const QPoint next = at + QPoint(1, 1);
    // The neighbouring pixel must hit the same object; otherwise the move would be a new entry and
    // rewrite the text.
    ASSERT_EQ(SceneOf(w).FindObject(next.x(), next.y()), SceneOf(w).FindObject(at.x(), at.y()));
    Move(w, next);
    EXPECT_EQ(w->InfoST()->text(), entered);
    EXPECT_EQ(w->mDownN, 24);
}

TEST_F(ActionWindowHoverTest, AnotherRobotIsNamedAndTheHelpTagStays)
{
    ActionWindow* w = OpenWindow();
    w->DoAddRobot(false);
    ASSERT_EQ(w->mRobots.size(), 2u);
    w->CameraSLD(0)->setValue(90); // from the side: robot 2 stands beside robot 1
    // The target's body comes first so that the help tag has a text to keep. Pointing at the other
    // robot then drops the part but leaves "Body" in the tag.
    Move(w, Over(w, 0, 24));
    Move(w, Over(w, 1, 24));
    EXPECT_EQ(w->InfoST()->text(), "ROBOT: ROBOT#2");
    EXPECT_EQ(w->mDownN, -1);
    EXPECT_EQ(w->mOverN, 1);
    EXPECT_EQ(Cursor(w), Qt::PointingHandCursor);
    EXPECT_EQ(w->RoboSpace()->toolTip(), "Body");
}

TEST_F(ActionWindowHoverTest, TheFloorForgetsThePartAndLeavesTheStatusLine)
{
    ActionWindow* w = OpenWindow();
    Move(w, Over(w, 0, 2));
    const QString status = w->InfoST()->text();
    Move(w, OverFloor(w));
    EXPECT_EQ(w->mDownN, -1);
    EXPECT_EQ(w->mOverN, -1);
    EXPECT_EQ(w->RoboSpace()->toolTip(), "");
    EXPECT_EQ(Cursor(w), Qt::ArrowCursor);
    EXPECT_EQ(w->InfoST()->text(), status);
}

TEST_F(ActionWindowHoverTest, LeavingTheViewClearsTheStatusAndKeepsThePart)
{
    ActionWindow* w = OpenWindow();
    const QPoint at = Over(w, 0, 2);
    Move(w, at);
    // Leaving resets the text and the cursor but not mDownN and mOverN. That is why a return to
    // the same part further down counts as no change and shows nothing.
    w->RoboSpace_MouseExit(w->RoboSpace());
    EXPECT_EQ(w->InfoST()->text(), "");
    EXPECT_EQ(Cursor(w), Qt::ArrowCursor);
    EXPECT_EQ(w->mDownN, 2);
    EXPECT_EQ(w->mOverN, 0);
    EXPECT_EQ(w->RoboSpace()->toolTip(), "Knee #2 (Left)");
    // Back onto the same part: it is still the remembered one, so nothing is shown again.
    Move(w, at + QPoint(0, 1));
    EXPECT_EQ(w->InfoST()->text(), "");
    EXPECT_EQ(Cursor(w), Qt::ArrowCursor);
}

TEST_F(ActionWindowHoverTest, ASceneWithoutRobotsFindsNothing)
{
    ActionWindow* w = OpenWindow();
    const QPoint at = Over(w, 0, 24);
    Move(w, at);
    const scene3d::GroupPtr& objects = SceneOf(w).Objects();
    // Removing from the end keeps the remaining indices valid; the object at index 0 stays.
    while (objects->Count() > 1)
        objects->Remove(objects->Count() - 1);
    Move(w, at + QPoint(1, 0));
    EXPECT_EQ(w->mDownN, -1);
    EXPECT_EQ(w->mOverN, -1);
}

TEST_F(ActionWindowHoverTest, PointerMovesReachTheHandlerThroughTheView)
{
    ActionWindow* w = OpenWindow();
    const QPoint at = Over(w, 0, 2);
    // No button is held, so this is a plain hover. sendEvent delivers it before returning, and the
    // result can be checked at once.
    QMouseEvent move(QEvent::MouseMove, QPointF(at), w->RoboSpace()->mapToGlobal(QPointF(at)), Qt::NoButton,
                     Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(w->RoboSpace(), &move);
    EXPECT_EQ(w->mDownN, 2);
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(w->RoboSpace(), &leave);
    EXPECT_EQ(w->InfoST()->text(), "");
}

} // namespace
