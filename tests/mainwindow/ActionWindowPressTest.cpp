// A press in the 3D view (sky, floor, a part of the target robot, another robot) and the two
// contextual menus: their texts by part and grounding, the servo items, a menu closed without a
// choice, items known by their texts whatever the caption shows.
#include "ViewPointer.h"
#include "ViewWindowFixture.h"

#include "mainwindow/view/ContextMenus.h"
#include "platform/EventHook.h"

#include <QAction>
#include <QCheckBox>
#include <array>
#include <functional>
#include <optional>
#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>

using mainwindowtest::PartOf;
using mainwindowtest::PixelOf;
using mainwindowtest::PixelOfPoint;
using mainwindowtest::SceneOf;

namespace {

// Presses, moves and contextual clicks reach the 3D view either as direct handler calls or as real
// mouse events, and the tests check the cursor, the picked part, the target robot, the status line
// and the sliders. mDownN holds the picked part, with -1 for none; most menu tests set it directly
// and then open the popup, whose first items depend on it. This list is the block shared by the
// view's menu and the servo panel's, with "-" for a separator as Captions writes it. It ends in a
// separator because further items follow in both menus.
const QStringList kLimbBlock = {
    "Copy the right arm values to left", "Copy the left arm to right", "Replace the right arm values and the left", "-",
    "Copy the right leg values to left", "Copy the left leg values to right", "Replace the right leg values and the left",
    "-", "Copy the right side value to left", "Copy the left side values to right", "-", "Reset All motors", "-",
    "Reset the right side motors", "Reset the left side motors", "-", "Reset the right arm motors",
    "Reset the left arm motors", "-", "Reset the right leg motors", "Reset the left leg motors", "-",
};

class ActionWindowPressTest : public mainwindowtest::ViewWindowFixture {
protected:
    static QPoint Over(ActionWindow* w, int r, int j) { return mainwindowtest::OverJoint(w, r, j); }
    static QPoint OverFloor(ActionWindow* w) { return mainwindowtest::OverFloor(w); }
    static Qt::CursorShape Cursor(ActionWindow* w) { return mainwindowtest::ViewCursor(w); }

    // A contextual click in the view; the popup it shows (nullptr: none).
    static QMenu* ContextualClick(ActionWindow* w, QPoint at = {200, 200})
    {
        // Popups left from an earlier click are deleted first, or findChild below could return a
        // stale one. findChildren hands back its own list, so deleting the children while looping
        // over it is fine.
        for (QMenu* old : w->RoboSpace()->findChildren<QMenu*>(QStringLiteral("RoboSpaceMenu")))
            delete old;
        // The flag is up for this one press only, so later presses in the same test are ordinary
        // ones. mDownN is left alone: the menu is built for whatever part the caller set.
        w->mContextualClick = true;
        EXPECT_TRUE(w->RoboSpace_MouseDown(w->RoboSpace(), at.x(), at.y()));
        w->mContextualClick = false;
        // The popup is found by object name among the view's children, so the view owns it until a
        // test deletes it.
        return w->RoboSpace()->findChild<QMenu*>(QStringLiteral("RoboSpaceMenu"));
    }
    static QStringList Captions(QMenu* menu)
    {
        QStringList out;
        // Separators become "-", so one list comparison checks the texts, their order and the
        // grouping together.
        for (QAction* a : menu->actions())
            out << (a->isSeparator() ? QStringLiteral("-") : a->text());
        return out;
    }
    static QAction* Item(QMenu* menu, const QString& caption)
    {
        // The caption must match exactly and the first match wins; with no match the result is
        // nullptr, so a changed caption shows up at the caller.
        for (QAction* a : menu->actions())
            if (a->text() == caption)
                return a;
        return nullptr;
    }
};

TEST_F(ActionWindowPressTest, APressActsByWhatIsUnderIt)
{
    struct Row {
        const char* name;
        // The pixel is worked out by a function because it depends on the window and on the
        // camera, which are ready only inside the loop.
        std::function<QPoint(ActionWindow*)> at;
        bool result;
        std::optional<Qt::CursorShape> cursor; // none: the hover's cursor stays
        int downN;
        bool statusWritten;
        int target;
    };
    // Only the other robot's row returns false: that press changes the target to index 1 and
    // leaves mDownN at -1. The sky is the one place that gives no status line, and only the
    // target's own part closes the hand.
    const std::vector<Row> rows = {
        {"sky", [](ActionWindow*) { return QPoint(200, 1); }, true, Qt::PointingHandCursor, -1, false, 0},
        {"floor", [](ActionWindow* w) { return OverFloor(w); }, true, std::nullopt, -1, true, 0},
        {"target part", [](ActionWindow* w) { return Over(w, 0, 2); }, true, Qt::ClosedHandCursor, 2, true, 0},
        {"other robot", [](ActionWindow* w) { return Over(w, 1, 24); }, false, Qt::OpenHandCursor, -1, true, 1},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        ActionWindow* w = OpenWindow();
        w->DoAddRobot(false);
        w->CameraSLD(0)->setValue(90); // from the side: robot 2 stands beside robot 1
        const QPoint at = row.at(w);
        // The hover comes before the press so that the cursor has its usual state. The floor row
        // names no cursor and is compared with this one.
        w->RoboSpace_MouseMove(w->RoboSpace(), at.x(), at.y());
        const Qt::CursorShape hoverCursor = Cursor(w);
        // A known text tells an untouched status line from one the press has written.
        w->InfoST()->setText("before");
        EXPECT_EQ(w->RoboSpace_MouseDown(w->RoboSpace(), at.x(), at.y()), row.result);
        EXPECT_EQ(Cursor(w), row.cursor.value_or(hoverCursor));
        EXPECT_EQ(w->mDownN, row.downN);
        EXPECT_EQ(w->mSelectN, row.target);
        EXPECT_EQ(w->mRobo, w->mRobots[static_cast<size_t>(row.target)]);
        // mOrent must be filled exactly when the status line is written; only the sky row expects
        // neither.
        EXPECT_EQ(w->mOrent.has_value(), row.statusWritten);
        if (row.statusWritten) {
            EXPECT_TRUE(w->InfoST()->text().startsWith("X=")) << w->InfoST()->text().toStdString();
            EXPECT_TRUE(w->InfoST()->text().contains(", Y=") && w->InfoST()->text().contains(", Z="));
        } else {
            EXPECT_EQ(w->InfoST()->text(), "before");
        }
    }
}

// A press on another robot makes it the target and starts no drag: moving with the button still
// down, over the new target's parts, changes nothing (no hover picking: status line, cursor,
// help tag and part stay); after the release hover picks again.
TEST_F(ActionWindowPressTest, APressOnAnotherRobotChangesNothingUntilTheRelease)
{
    ActionWindow* w = OpenWindow();
    w->DoAddRobot(false);
    w->CameraSLD(0)->setValue(90); // from the side: robot 2 stands beside robot 1
    scene3d::SceneViewWidget* view = w->RoboSpace();
    // The events go through the view's own event handling. In Qt, button is the one that caused
    // the event and buttons are those down afterwards: a move while dragging passes NoButton and
    // LeftButton, a release LeftButton and NoButton.
    auto send = [&](QEvent::Type type, QPoint p, Qt::MouseButton button, Qt::MouseButtons buttons) {
        QMouseEvent e(type, QPointF(p), view->mapToGlobal(QPointF(p)), button, buttons, Qt::NoModifier);
        QApplication::sendEvent(view, &e);
    };
    const QPoint other = Over(w, 1, 24);
    send(QEvent::MouseMove, other, Qt::NoButton, Qt::NoButton);
    // This makes sure the pixel really lies on the second robot; otherwise the press below would
    // test something else.
    ASSERT_EQ(w->mOverN, 1);
    send(QEvent::MouseButtonPress, other, Qt::LeftButton, Qt::LeftButton);
    ASSERT_EQ(w->mSelectN, 1);
    ASSERT_EQ(Cursor(w), Qt::OpenHandCursor);
    // The values to compare with are taken after the press, because the press itself writes the
    // status line.
    const QString status = w->InfoST()->text();
    const QString tag = view->toolTip();
    const int sliders = w->ServoSLD(2)->value();

    // Robot 1 is now the target: its knee is a part hover would pick.
    for (const QPoint& at : {Over(w, 1, 2), Over(w, 0, 2), OverFloor(w), QPoint(200, 1)}) {
        // The four points cover the new target's part, the former target, the floor and the sky;
        // each would normally give hover something different to show.
        send(QEvent::MouseMove, at, Qt::NoButton, Qt::LeftButton);
        EXPECT_EQ(w->mDownN, -1);
        EXPECT_EQ(w->mOverN, 1);
        EXPECT_EQ(Cursor(w), Qt::OpenHandCursor);
        EXPECT_EQ(w->InfoST()->text(), status);
        EXPECT_EQ(view->toolTip(), tag);
        EXPECT_EQ(w->ServoSLD(2)->value(), sliders);
        EXPECT_EQ(w->mSelectN, 1);
    }

    const QPoint knee = Over(w, 1, 2);
    send(QEvent::MouseButtonRelease, knee, Qt::LeftButton, Qt::NoButton);
    send(QEvent::MouseMove, knee, Qt::NoButton, Qt::NoButton);
    // The same kind of move now picks part 2 and rewrites the status line, which shows that the
    // held button alone kept the moves above quiet.
    EXPECT_EQ(w->mDownN, 2);
    EXPECT_NE(w->InfoST()->text(), status);
}

TEST_F(ActionWindowPressTest, TheViewMenuFollowsThePartAndTheGrounding)
{
    ActionWindow* w = OpenWindow();
    // Part 5 offers a copy to the right and part 12 one to the left. With no part (-1) or part 24
    // the menu starts directly with the limb block.
    const std::vector<std::pair<int, QStringList>> motorItems = {
        {-1, {}},
        {5, {"MOTOR #5is copied to the right", "MOTOR #5is copied to clipboard", "-"}},
        {12, {"MOTOR #12is copied to the left", "MOTOR #12is copied to clipboard", "-"}},
        {24, {}},
    };
    // The index is mGrounding: 0 offers both legs and no "Grounding Free", 1 offers the left leg
    // and Free, 2 the right leg and Free.
    const std::vector<QStringList> groundingItems = {
        {"Grounding the right leg", "Grounding the left leg"},
        {"Grounding the left leg", "Grounding Free"},
        {"Grounding the right leg", "Grounding Free"},
    };
    const QStringList camera = {"-", "Camera Position: Left 90", "Camera Position: Front", "Camera Position: Right 90"};
    for (const auto& [n, motor] : motorItems)
        for (int g = 0; g < 3; ++g) {
            SCOPED_TRACE(testing::Message() << "part " << n << " grounding " << g);
            w->mDownN = n;
            w->mRobo->mGrounding = g;
            QMenu* menu = ContextualClick(w);
            ASSERT_NE(menu, nullptr);
            // The order is fixed: motor items, limb block, grounding, camera. Motor items bring
            // their separator at the end and the camera items at the start, so grounding needs
            // none of its own.
            EXPECT_EQ(Captions(menu), motor + kLimbBlock + groundingItems[static_cast<size_t>(g)] + camera);
            // A contextual click starts nothing: the part stays, no point is taken.
            EXPECT_EQ(w->mDownN, n);
            EXPECT_FALSE(w->mOrent.has_value());
            delete menu;
        }
}

TEST_F(ActionWindowPressTest, TheMotorItemsCopyToTheMirrorServoAndToTheClipboard)
{
    ActionWindow* w = OpenWindow();
    // Servos 0 to 5 pair with 18 to 23 and 6 to 11 with 12 to 17, at the same place in the group:
    // 5 goes to 23, 8 to 14, and the other way 12 to 6 and 23 to 5. The value is copied as it
    // stands, 77 to 77, not turned around.
    for (const auto& [n, mirror] : std::vector<std::pair<int, int>>{{5, 23}, {8, 14}, {12, 6}, {23, 5}}) {
        SCOPED_TRACE(n);
        w->ServoSLD(n)->setValue(77);
        // The mirror servo starts at a different value, so the copy is visible.
        w->ServoSLD(mirror)->setValue(120);
        w->mDownN = n;
        QMenu* menu = ContextualClick(w);
        ASSERT_NE(menu, nullptr);
        // The motor items come first when a part is picked, so entry 0 is the copy to the mirror
        // servo. value(0) gives nullptr on an empty list, which the assert catches.
        QAction* copy = menu->actions().value(0);
        ASSERT_NE(copy, nullptr);
        copy->trigger();
        EXPECT_EQ(w->ServoSLD(mirror)->value(), 77);
        EXPECT_EQ(w->ServoSLD(n)->value(), 77);
        delete menu;
    }
    w->ServoSLD(3)->setValue(93);
    const auto before = SliderValues(w);
    w->mDownN = 3;
    QMenu* menu = ContextualClick(w);
    ASSERT_NE(menu, nullptr);
    QAction* clip = Item(menu, "MOTOR #3is copied to clipboard");
    ASSERT_NE(clip, nullptr);
    clip->trigger();
    // The clipboard gets the bare number, without a MOVE head, and the sliders stay as they were.
    EXPECT_EQ(services.clipboard.text, "93");
    EXPECT_EQ(SliderValues(w), before);
    delete menu;
}

TEST_F(ActionWindowPressTest, AnItemIsKnownByItsTextWhateverItsCaptionShows)
{
    ActionWindow* w = OpenWindow();
    w->ServoSLD(12)->setValue(70);
    w->ServoSLD(6)->setValue(130);
    w->mDownN = -1;
    QMenu* menu = ContextualClick(w);
    ASSERT_NE(menu, nullptr);
    // The item is looked up before its caption changes, since Item compares captions.
    QAction* copy = Item(menu, "Copy the right arm values to left");
    ASSERT_NE(copy, nullptr);
    copy->setText("&Copy the right arm values to left"); // as a desktop adds an accelerator
    copy->trigger();
    // Servo 12 opens the right arm and servo 6 the left, so the 70 arriving at 6 shows that the
    // renamed item still ran its own action.
    EXPECT_EQ(w->ServoSLD(6)->value(), 70);
    delete menu;
}

TEST_F(ActionWindowPressTest, AMenuClosedWithoutAChoiceChangesNothing)
{
    ActionWindow* w = OpenWindow();
    w->mDownN = 5;
    const auto before = SliderValues(w);
    QMenu* menu = ContextualClick(w);
    ASSERT_NE(menu, nullptr);
    menu->close();
    Settle();
    EXPECT_EQ(SliderValues(w), before);
    EXPECT_EQ(services.clipboard.text, "");
    EXPECT_EQ(w->mDownN, 5);
    // An action that carries no text at all is no item of ours.
    w->DoRoboSpaceMenuChoice(5, QString());
    EXPECT_EQ(SliderValues(w), before);
}

TEST_F(ActionWindowPressTest, TheRightButtonIsTheContextualClick)
{
    ActionWindow* w = OpenWindow();
    const QPoint at = Over(w, 0, 2);
    // The hover picks part 2, and the menu's first caption below depends on that.
    w->RoboSpace_MouseMove(w->RoboSpace(), at.x(), at.y());
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(at), w->RoboSpace()->mapToGlobal(QPointF(at)), Qt::RightButton,
                      Qt::RightButton, Qt::NoModifier);
    // Here the right button itself must lead to the popup. ContextualClick raises mContextualClick
    // by hand and would not show whether the button does.
    QApplication::sendEvent(w->RoboSpace(), &press);
    QMenu* menu = w->RoboSpace()->findChild<QMenu*>(QStringLiteral("RoboSpaceMenu"));
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->actions().value(0)->text(), "MOTOR #2is copied to the right");
    EXPECT_EQ(Cursor(w), Qt::OpenHandCursor); // the hover's, no drag begins
    // The flag must be down again after the event, or the next left press would open a menu too.
    EXPECT_FALSE(w->mContextualClick);
    delete menu;
}

TEST_F(ActionWindowPressTest, TheServoPanelMenuHasTheLimbBlockAndTheDirectionItems)
{
    ActionWindow* w = OpenWindow();
    // For the panel the call hands the popup back directly, so there is no search by object name.
    QMenu* menu = platform::EventHook::Of(w->BodyGB())->RaiseContextMenu(QPoint(10, 10), false);
    ASSERT_NE(menu, nullptr);
    const QStringList directions = {"Default (rizuRUZAR)", "Hip yaw axes (rizuRUZAR)", "All ON", "Detailed setting..."};
    // No extra separator stands between the parts because the limb block already ends in one.
    EXPECT_EQ(Captions(menu), kLimbBlock + directions);
    EXPECT_FALSE(Item(menu, "Detailed setting...")->isEnabled());
    EXPECT_TRUE(Item(menu, "All ON")->isEnabled());
    for (int s : {6, 7, 8})
        w->ServoSLD(s)->setValue(60 + s);
    for (int s : {12, 13, 14})
        w->ServoSLD(s)->setValue(140 - s);
    Item(menu, "Copy the left arm to right")->trigger();
    // Servos 6 to 8 hold 66, 67 and 68, and 12 to 14 start at 128, 127 and 126. After the copy 12
    // to 14 must read 66, 67 and 68, in the same order.
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(w->ServoSLD(12 + i)->value(), 66 + i);
    delete menu;
    EXPECT_EQ(mainwindowview::DirectionPresetOf("Default (rizuRUZAR)"), 0);
    EXPECT_EQ(mainwindowview::DirectionPresetOf("Hip yaw axes (rizuRUZAR)"), 1);
    EXPECT_EQ(mainwindowview::DirectionPresetOf("All ON"), 2);
    // The function turns a caption into the preset number, and -1 marks a caption that stands for
    // no preset.
    EXPECT_EQ(mainwindowview::DirectionPresetOf("Detailed setting..."), -1);
}

// The three presets of the panel's menu do what the presets do when called themselves; the last
// direction item does nothing.
TEST_F(ActionWindowPressTest, TheServoPanelsDirectionItemsRunTheirPresets)
{
    auto directions = [](ActionWindow* w) {
        std::array<int, 24> d{};
        for (int s = 0; s < 24; ++s)
            d[static_cast<size_t>(s)] = w->mRobo->mMotor[static_cast<size_t>(s)]->GetDirection();
        return d;
    };
    auto boxes = [](ActionWindow* w) {
        std::array<bool, 24> b{};
        for (int s = 0; s < 24; ++s)
            b[static_cast<size_t>(s)] = w->ServoCB(s)->isChecked();
        return b;
    };
    const QStringList items = {"Default (rizuRUZAR)", "Hip yaw axes (rizuRUZAR)", "All ON"};
    // This window is never changed and gives the starting directions and boxes to compare with.
    ActionWindow* fresh = OpenWindow();
    for (int preset = 0; preset < 3; ++preset) {
        SCOPED_TRACE(items[preset].toStdString());
        // Each preset runs in two new windows, one by the menu and one by the direct call, so no
        // effect of an earlier preset can hide a difference.
        ActionWindow* byMenu = OpenWindow();
        ActionWindow* direct = OpenWindow();
        QMenu* menu = platform::EventHook::Of(byMenu->BodyGB())->RaiseContextMenu(QPoint(10, 10), false);
        ASSERT_NE(menu, nullptr);
        Item(menu, items[preset])->trigger();
        delete menu;
        direct->SimulationDirSettingX(preset);
        EXPECT_EQ(directions(byMenu), directions(direct));
        EXPECT_EQ(boxes(byMenu), boxes(direct));
        EXPECT_EQ(SliderValues(byMenu), SliderValues(direct));
        // Without this check the comparisons above would also pass if both ways did nothing.
        if (preset == 1) // the hip-yaw preset on a robot of the default type turns servos 4 and 22
            EXPECT_NE(directions(byMenu), directions(fresh));
    }
    ActionWindow* w = OpenWindow();
    QMenu* menu = platform::EventHook::Of(w->BodyGB())->RaiseContextMenu(QPoint(10, 10), false);
    ASSERT_NE(menu, nullptr);
    // The item is disabled, and Qt does not trigger a disabled action, so the handler is called
    // directly. It returns true although no preset runs.
    EXPECT_TRUE(w->BodyGB_ContextualMenuAction(w->BodyGB(), Item(menu, "Detailed setting...")));
    delete menu;
    EXPECT_EQ(directions(w), directions(fresh));
    EXPECT_EQ(boxes(w), boxes(fresh));
}

} // namespace
