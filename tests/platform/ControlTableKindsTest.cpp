/*
 * Builds one or a few controls per test from literal rows, then checks the properties they
 * received and how they react to events. A shared fixture supplies the window, registry and table,
 * and small helpers send mouse events, walk the focus chain and convert positions. Input is
 * delivered synchronously with sendEvent or by calling the control directly, so handlers have run
 * by the time the next expectation is checked. Several tests record signals or hook calls in local
 * lists and compare the whole sequence, which catches extra or missing calls as well as wrong
 * ones.
 */
#include "platform/BevelButton.h"
#include "platform/ControlRegistry.h"
#include "platform/ControlTable.h"
#include "platform/EventHook.h"
#include "platform/ProgressWheel.h"
#include "platform/ShapeControl.h"
#include "platform/UpDownArrows.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QSlider>
#include <QWheelEvent>
#include <gtest/gtest.h>

using namespace platform;

namespace {

// Sends a left press and release at a position in the widget's own coordinates. The events bypass
// the window system, so the window need not be shown. In the release the button is the cause but
// is no longer among the held buttons, hence NoButton.
void Press(QWidget* w, QPoint pos, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    QMouseEvent press(QEvent::MouseButtonPress, pos, w->mapToGlobal(pos), Qt::LeftButton, Qt::LeftButton, modifiers);
    QApplication::sendEvent(w, &press);
    QMouseEvent release(QEvent::MouseButtonRelease, pos, w->mapToGlobal(pos), Qt::LeftButton, Qt::NoButton, modifiers);
    QApplication::sendEvent(w, &release);
}

// The next control in the focus chain that the Tab key reaches.
QWidget* NextTabStop(QWidget* w)
{
    QWidget* next = w->nextInFocusChain();
    // The focus chain is a ring, so the walk ends at w itself when nothing else takes Tab; without
    // that check it would never stop.
    while (next != w && !(next->focusPolicy() & Qt::TabFocus))
        next = next->nextInFocusChain();
    return next;
}

QRect InWindow(QWidget* w, QWidget* window)
{
    return QRect(w->mapTo(window, QPoint(0, 0)), w->size());
}

// The window is declared first and so destroyed last: the registry and table are already gone when
// it deletes the controls it owns.
struct Built {
    QWidget window;
    ControlRegistry registry;
    ControlTable table;
    Built() { window.resize(400, 300); }
    QWidget* Make(const ControlSpec& row) { return table.Create(&window, row, registry); }
};

} // namespace

TEST(ControlTableKinds, ChildOfANamedBoxKeepsWindowCoordinatesAndHidesWithIt)
{
    Built b;
    b.Make({"OuterGB", -1, "GroupBox", 100, 10, 200, 200, {}});
    b.Make({"InnerGB", -1, "GroupBox", 110, 40, 150, 100, {{"parent", "OuterGB"}}});
    // Rows give window coordinates even for a nested control. InnerGB sits at (110, 40), so the
    // oval has to land at (10, 10) inside it; taking the row's numbers as local would put it at
    // (230, 90) in the window.
    QWidget* dot = b.Make({"DotOV", 3, "Oval", 120, 50, 10, 10, {{"parent", "InnerGB"}}});
    QWidget* loose = b.Make({"LooseST", -1, "Label", 5, 5, 30, 16, {}});
    // isVisible is true only when the ancestors are shown as well, so the checks below need the
    // window on screen.
    b.window.show();

    EXPECT_EQ(dot->parentWidget(), b.registry.Find("InnerGB"));
    EXPECT_EQ(InWindow(dot, &b.window), QRect(120, 50, 10, 10));
    EXPECT_TRUE(dot->isVisible());
    b.registry.Find("OuterGB")->hide();
    EXPECT_FALSE(dot->isVisible());
    EXPECT_TRUE(loose->isVisible());
    b.registry.Find("OuterGB")->show();
    // The oval was never hidden itself, so showing the outer box is enough to bring it back.
    EXPECT_TRUE(dot->isVisible());
}

TEST(ControlTableKinds, MissingParentBoxIsANilObject)
{
    Built b;
    EXPECT_THROW(b.Make({"DotOV", 1, "Oval", 0, 0, 10, 10, {{"parent", "NoSuchGB"}}}), NilObjectError);
    // The failed row leaves no entry behind in the registry.
    EXPECT_EQ(b.registry.Find("DotOV", 1), nullptr);
}

TEST(ControlTableKinds, SliderStepsRangeAndLiveScroll)
{
    Built b;
    // A new QSlider ranges from 0 to 99, so applying these properties in the listed order would
    // clamp 145 to 99. The range has to be set before the value.
    auto* live = static_cast<QSlider*>(b.Make({"S", 0, "Slider", 0, 0, 100, 23,
        {{"value", 145}, {"minimum", 10}, {"maximum", 190}, {"lineStep", 1}, {"pageStep", 20}, {"liveScroll", true}}}));
    auto* still = static_cast<QSlider*>(b.Make({"S", 1, "Slider", 0, 0, 100, 23, {{"liveScroll", false}}}));
    EXPECT_EQ(live->value(), 145); // kept although listed before its range
    EXPECT_EQ(live->minimum(), 10);
    EXPECT_EQ(live->maximum(), 190);
    EXPECT_EQ(live->singleStep(), 1);
    EXPECT_EQ(live->pageStep(), 20);
    EXPECT_TRUE(live->hasTracking());
    // Without tracking, a drag reports its value only when the slider is released.
    EXPECT_FALSE(still->hasTracking());
}

TEST(ControlTableKinds, PopupStartsOnItsRowAndComboKeepsTypedText)
{
    Built b;
    // listIndex counts from zero, so 2 selects the third item.
    auto* popup = static_cast<QComboBox*>(b.Make({"P", -1, "PopupMenu", 0, 0, 80, 20,
        {{"items", QStringList{"1", "2", "3"}}, {"listIndex", 2}}}));
    auto* combo = static_cast<QComboBox*>(b.Make({"C", -1, "ComboBox", 0, 0, 80, 20,
        {{"items", QStringList{"500", "1000", "1500"}}, {"listIndex", 1}}}));
    EXPECT_EQ(popup->currentText(), "3");
    EXPECT_FALSE(popup->isEditable());
    EXPECT_EQ(combo->currentText(), "1000");
    // lineEdit() is null on a combo box that is not editable, so the test stops here rather than
    // dereference it below.
    ASSERT_TRUE(combo->isEditable());
    // Qt gives an editable combo box a completer by default; it has to be removed, or typing 15
    // could turn into 1500.
    EXPECT_EQ(combo->completer(), nullptr);

    combo->lineEdit()->setText("15");
    EXPECT_EQ(combo->currentText(), "15"); // not completed to 1500
    combo->lineEdit()->setText("250");
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QApplication::sendEvent(combo->lineEdit(), &enter);
    EXPECT_EQ(combo->currentText(), "250");
    // By default Return adds the typed text to an editable combo box as a new item; the list has
    // to keep its three rows.
    EXPECT_EQ(combo->count(), 3);
}

TEST(ControlTableKinds, BevelButtonMenuToggleAndPlain)
{
    Built b;
    // The numbers map to enum values: hasMenu 2 is ArrowRight and captionAlign 0 is Left. The
    // toggle below gives no alignment and gets Centre.
    auto* menu = static_cast<BevelButton*>(b.Make({"M", -1, "BevelButton", 0, 0, 35, 16,
        {{"caption", "Type"}, {"hasMenu", 2}, {"captionAlign", 0}}}));
    auto* toggle = static_cast<BevelButton*>(b.Make({"T", -1, "BevelButton", 0, 0, 24, 16,
        {{"caption", "M"}, {"buttonType", 1}}}));
    auto* plain = static_cast<BevelButton*>(b.Make({"P", -1, "BevelButton", 0, 0, 24, 16, {{"caption", "<"}}}));
    EXPECT_EQ(menu->HasMenu(), BevelButton::Menu::ArrowRight);
    EXPECT_EQ(menu->CaptionAlign(), BevelButton::Align::Left);
    EXPECT_EQ(toggle->CaptionAlign(), BevelButton::Align::Centre);

    int actions = 0;
    QObject::connect(menu, &BevelButton::action, [&] { ++actions; });
    menu->AddRow("Type A");
    menu->AddRow("Type B");
    EXPECT_EQ(menu->MenuValue(), 0);
    menu->SetRow(1, "Type B2");
    // Only rows 0 and 1 exist, so setting row 7 is ignored and does not lengthen the list.
    menu->SetRow(7, "none");
    EXPECT_EQ(menu->RowCount(), 2);
    EXPECT_EQ(menu->List(1), "Type B2");
    menu->ChooseRow(1);
    EXPECT_EQ(menu->MenuValue(), 1);
    menu->ChooseRow(5); // no such row: nothing happens
    EXPECT_EQ(menu->MenuValue(), 1);
    // Just the valid choice counted: the ignored row 5 emitted no action.
    EXPECT_EQ(actions, 1);
    menu->click(); // a menu button only acts on a chosen row
    // The click may have left the menu open; closing it keeps it out of the later steps.
    if (menu->ShownMenu())
        menu->ShownMenu()->close();
    EXPECT_EQ(actions, 1);

    int toggled = 0;
    QObject::connect(toggle, &BevelButton::action, [&] { ++toggled; });
    toggle->click();
    EXPECT_TRUE(toggle->Value());
    toggle->click();
    EXPECT_FALSE(toggle->Value());
    // Action fires on switching off as well as on, so two clicks give two.
    EXPECT_EQ(toggled, 2);

    int pressed = 0;
    QObject::connect(plain, &BevelButton::action, [&] { ++pressed; });
    plain->click();
    EXPECT_EQ(pressed, 1);
    // A plain button emits its action but keeps no state.
    EXPECT_FALSE(plain->Value());
}

TEST(ControlTableKinds, OvalReportsEnterExitAndPressWithModifiers)
{
    Built b;
    auto* dot = static_cast<ShapeControl*>(b.Make({"D", 2, "Oval", 0, 0, 10, 10, {{"fillColor", 0x00FE00}}}));
    EXPECT_EQ(dot->FillColor(), QColor(0x00, 0xFE, 0x00));
    QStringList seen;
    QObject::connect(dot, &ShapeControl::mouseEntered, [&] { seen << "enter"; });
    QObject::connect(dot, &ShapeControl::mouseExited, [&] { seen << "exit"; });
    QObject::connect(dot, &ShapeControl::mouseDown, [&](int x, int y, Qt::KeyboardModifiers m) {
        seen << QStringLiteral("down %1 %2 %3").arg(x).arg(y).arg(m.testFlag(Qt::AltModifier) ? "alt" : "plain");
    });
    QEnterEvent enter(QPointF(3, 3), QPointF(3, 3), QPointF(3, 3));
    QApplication::sendEvent(dot, &enter);
    Press(dot, QPoint(4, 5));
    Press(dot, QPoint(2, 2), Qt::AltModifier);
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(dot, &leave);
    // Only presses are connected, so the releases sent by Press add nothing to the list.
    EXPECT_EQ(seen, (QStringList{"enter", "down 4 5 plain", "down 2 2 alt", "exit"}));
}

TEST(ControlTableKinds, RectangleTakesTwoBorderColours)
{
    Built b;
    // Colours are written as 0xRRGGBB. The top left colour is read back through BorderColor, while
    // the bottom right one has a getter of its own.
    auto* sky = static_cast<ShapeControl*>(b.Make({"Sky", -1, "Rectangle", 0, 0, 16, 16,
        {{"fillColor", 0xC8C8FF}, {"borderWidth", 2}, {"topLeftBorderColor", 0x4C4C4C}, {"bottomRightBorderColor", 0xE6E6E6}}}));
    EXPECT_EQ(sky->FillColor(), QColor(0xC8, 0xC8, 0xFF));
    EXPECT_EQ(sky->BorderColor(), QColor(0x4C, 0x4C, 0x4C));
    EXPECT_EQ(sky->BottomRightBorderColor(), QColor(0xE6, 0xE6, 0xE6));
    EXPECT_EQ(sky->BorderWidth(), 2);
}

TEST(ControlTableKinds, ArrowsStepUpOrDownAndTakeNoFocus)
{
    Built b;
    auto* arrows = static_cast<UpDownArrows*>(b.Make({"A", 7, "UpDownArrows", 0, 0, 13, 23, {}}));
    // Clicking the arrows therefore leaves the keyboard focus where it was.
    EXPECT_EQ(arrows->focusPolicy(), Qt::NoFocus);
    QStringList seen;
    QObject::connect(arrows, &UpDownArrows::up, [&] { seen << "up"; });
    QObject::connect(arrows, &UpDownArrows::down, [&] { seen << "down"; });
    // The control is 23 pixels high: y 3 falls in the upper half and steps up, y 20 in the lower
    // half and steps down.
    Press(arrows, QPoint(6, 3));
    Press(arrows, QPoint(6, 20));
    EXPECT_EQ(seen, (QStringList{"up", "down"}));
}

TEST(ControlTableKinds, WheelHookGetsStepsTowardTheUserAsPositive)
{
    Built b;
    QWidget* slider = b.Make({"S", 0, "Slider", 0, 0, 100, 23, {{"value", 50}}});
    QList<int> deltas;
    // The handler receives whole steps, not Qt's angle, and returning true consumes the event
    // before the slider can move.
    EventHook::Of(slider)->OnWheel([&](int, int, int, int dy) {
        deltas << dy;
        return true;
    });
    // Of gives the same hook for a widget each time, so handlers set through one call are found by
    // a later one.
    EXPECT_EQ(EventHook::Of(slider), EventHook::Of(slider));
    // Qt counts rotation away from the user as positive, 120 to a usual notch, and the hook
    // reverses the sign: 120 gives -1 and -120 gives 1. An angle of 40, less than a notch, still
    // gives a full step of -1 and is not rounded to 0.
    for (int angle : {120, -120, 40}) {
        QWheelEvent wheel(QPointF(5, 5), QPointF(5, 5), QPoint(), QPoint(0, angle), Qt::NoButton, Qt::NoModifier,
                          Qt::NoScrollPhase, false);
        QApplication::sendEvent(slider, &wheel);
    }
    EXPECT_EQ(deltas, (QList<int>{-1, 1, -1}));
    EXPECT_EQ(static_cast<QSlider*>(slider)->value(), 50); // the handler took the wheel
}

TEST(ControlTableKinds, ContextMenuHookFillsAndRunsItems)
{
    Built b;
    QWidget* box = b.Make({"Box", -1, "GroupBox", 0, 0, 100, 100, {}});
    QString chosen;
    // The first handler fills the menu before it is used; the second receives the item that was
    // triggered.
    EventHook::Of(box)->OnContextMenu(
        [](QMenu* menu, int, int) {
            menu->addAction("Copy");
            return true;
        },
        [&](QAction* item) {
            chosen = item->text();
            return true;
        });
    // The menu is returned to the caller, so the test can trigger an item without a user and
    // deletes the menu itself at the end.
    QMenu* menu = EventHook::Of(box)->RaiseContextMenu(QPoint(5, 5), false);
    ASSERT_NE(menu, nullptr);
    menu->actions().at(0)->trigger();
    EXPECT_EQ(chosen, "Copy");
    delete menu;
}

TEST(ControlTableKinds, TabOrderFollowsTabIndexInsideEachBox)
{
    Built b;
    // Creation order is C, A, N, M, but the tab indexes ask for A, then N and M, then C. N shares
    // index 1 with M and has its tab stop off, so Tab goes from A straight to M.
    QWidget* c = b.Make({"C", -1, "CheckBox", 0, 0, 50, 18, {{"tabIndex", 2}}});
    QWidget* a = b.Make({"A", -1, "CheckBox", 0, 20, 50, 18, {{"tabIndex", 0}}});
    QWidget* n = b.Make({"N", -1, "CheckBox", 0, 40, 50, 18, {{"tabIndex", 1}, {"tabStop", false}}});
    QWidget* m = b.Make({"M", -1, "CheckBox", 0, 60, 50, 18, {{"tabIndex", 1}}});
    // Runs after the controls have been made, since it arranges those already in the window.
    ControlTable::OrderTabs(&b.window);
    EXPECT_EQ(n->focusPolicy(), Qt::NoFocus);
    EXPECT_EQ(NextTabStop(a), m);
    EXPECT_EQ(NextTabStop(m), c);
}

TEST(ControlTableKinds, WheelTurnsWhileBusyAndHidesAfter)
{
    Built b;
    auto* wheel = static_cast<ProgressWheel*>(b.Make({"W", -1, "ProgressWheel", 0, 0, 16, 16, {{"visible", false}}}));
    // Showing the window does not reveal a child that was hidden explicitly, so the wheel stays
    // out of sight until it is busy.
    b.window.show();
    EXPECT_FALSE(wheel->isVisible());
    wheel->SetBusy(true);
    EXPECT_TRUE(wheel->isVisible());
    EXPECT_TRUE(wheel->IsTurning());
    wheel->SetBusy(false);
    EXPECT_FALSE(wheel->isVisible());
    EXPECT_FALSE(wheel->IsTurning());
}

TEST(ControlTableKinds, LabelAlignmentAndColour)
{
    Built b;
    auto* label = static_cast<QLabel*>(b.Make({"L", 0, "Label", 0, 0, 30, 18,
        {{"caption", "100"}, {"align", 2}, {"textColor", 0xFF0000}, {"fontSize", 11}, {"bold", true}}}));
    // Alignment is a set of flags that may also hold a vertical part, so the right bit is tested
    // by itself.
    EXPECT_TRUE(label->alignment() & Qt::AlignRight);
    EXPECT_EQ(label->palette().color(QPalette::WindowText), QColor(255, 0, 0));
    // The size is in pixels; pixelSize would be -1 had the font been set in points.
    EXPECT_EQ(label->font().pixelSize(), 11);
    EXPECT_TRUE(label->font().bold());
}
