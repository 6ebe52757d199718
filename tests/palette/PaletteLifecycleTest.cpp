// Opening, rebinding, placing and closing the palette, as the main windows drive it.
#include "PaletteTestSupport.h"

#include "menus/MenuItemAccessors.h"
#include "menus/ZylRobo.h"
#include "platform/FramesOnScreen.h"
#include "palette/PositionPaletteLink.h"
#include "shared/ZylAction.h"

#include <QWindow>
#include <QtTest/QTest>

namespace {

// The expected left is the window's left plus its width less 10, or 620 where the palette would
// pass the screen: 100 + 600 - 10 = 690 is too far, 20 + 400 - 10 = 410 fits. Each round closes
// the palette again, since a press on the body button while it is open would close it instead of
// placing it anew.
TEST_F(PaletteTest, TheBodyButtonOpensThePaletteBesideItsWindow)
{
    struct Case {
        QRect window;
        int left;
    };
    const Case cases[] = {
        {QRect(100, 50, 600, 400), 620},
        {QRect(20, 50, 400, 400), 410},
        {QRect(30, 50, 610, 400), 630},
        {QRect(31, 50, 610, 400), 620},
    };
    // The numbers in the cases hold for a screen 800 pixels wide. On another screen the test stops
    // here instead of failing case by case.
    ASSERT_EQ(platform::FramesOnScreen::AvailableAreas().value(0).width(), 800);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.window.x());
        FakeMainWindow* w = NewWindow(1, c.window);
        PositionWindow* palette = Open(w);
        ASSERT_NE(palette, nullptr);
        EXPECT_EQ(ZylAction::gPosWin.data(), palette);
        EXPECT_TRUE(palette->isVisible());
        // The whole frame stays on the screen: a palette whose content just reaches the screen's
        // edge gives way by its frame's right border.
        const int border = palette->frameGeometry().right() - palette->geometry().right();
        // The border matters for the 630 case alone: with a border of 1 pixel it opens at 629. The
        // other cases start at 620 or less and leave at least 10 pixels for it.
        EXPECT_EQ(palette->geometry().x(), std::min(c.left, 800 - 170 - border));
        EXPECT_EQ(palette->mW.data(), w);
        EXPECT_EQ(palette->mRobo, w->mRobo);
        w->BodyPosBtn_Action();
        EXPECT_EQ(Palette(), nullptr);
        Settle();
    }
}

// On two monitors, the palette opens on the monitor of its main window, against that monitor's
// edge when its place beside the window would pass it, whole inside it.
TEST_F(PaletteTest, ThePaletteOpensOnTheMonitorOfItsWindow)
{
    struct Case {
        const char* what;
        QList<QRect> monitors;
        QRect window;
        QPoint palette; // the content's top-left; -1: where it opened
    };
    // On the second monitor, 700 + 600 - 10 = 1290 would end at 1460, past 1440, so the palette
    // goes to 1260. At the first one's edge, 540 would end at 710, past 640, and becomes 460
    // although the neighbouring monitor has room. On the left, -310 fits as it is. Below, 890
    // would end at 1060, past 1024, and becomes 844.
    const Case cases[] = {
        {"side by side, on the second", {QRect(0, 0, 640, 800), QRect(640, 0, 800, 800)}, QRect(700, 100, 600, 400),
         QPoint(1440 - 170 - 10, -1)},
        {"side by side, at the first's edge", {QRect(0, 0, 640, 800), QRect(640, 0, 800, 800)}, QRect(100, 50, 450, 400),
         QPoint(640 - 170 - 10, -1)},
        {"the second on the left", {QRect(0, 0, 800, 800), QRect(-1024, 0, 1024, 768)}, QRect(-900, 100, 600, 400),
         QPoint(-900 + 600 - 10, -1)},
        {"the second below", {QRect(0, 0, 800, 800), QRect(0, 800, 1024, 768)}, QRect(500, 900, 400, 400),
         QPoint(1024 - 170 - 10, 800)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The lambda holds a copy of the case, because the source stays installed after the test
        // body has returned, until TearDown resets it.
        platform::FramesOnScreen::SetAreasSource([c] { return c.monitors; });
        FakeMainWindow* w = NewWindow(1, c.window);
        PositionWindow* palette = Open(w);
        ASSERT_NE(palette, nullptr);
        const QRect monitor = platform::FramesOnScreen::AreaFor(c.window, c.monitors);
        EXPECT_EQ(palette->geometry().x(), c.palette.x());
        if (c.palette.y() >= 0)
            EXPECT_EQ(palette->frameGeometry().y(), c.palette.y());
        // Checks the frame, not just the content, so a title bar or border reaching over to the
        // neighbouring monitor counts as a failure.
        EXPECT_TRUE(monitor.contains(palette->frameGeometry()))
            << palette->frameGeometry().x() << "," << palette->frameGeometry().y();
        w->BodyPosBtn_Action();
        Settle();
    }
}

// Placement belongs to opening. Once the palette is open, activating another window changes the
// window, robot and rows it is bound to but must leave it where the user put it.
TEST_F(PaletteTest, RebindingFollowsTheWindowWithoutMovingThePalette)
{
    FakeMainWindow* first = NewWindow(1, QRect(20, 50, 400, 400));
    FakeMainWindow* second = NewWindow(2, QRect(300, 80, 300, 300));
    second->mRobots[1]->mBodyPos->X = 1;
    second->DoChangeTargetRobo(1);
    PositionWindow* palette = Open(first);
    palette->move(palette->pos() + QPoint(-7, 13)); // the user moved it
    const QRect where = palette->geometry();
    second->Activate();
    EXPECT_EQ(palette->mW.data(), second);
    EXPECT_EQ(palette->mRobo, second->mRobots[1]);
    // The second window's target has X = 1, which row 0 shows negated and in tenths.
    EXPECT_EQ(palette->PosSLD(0)->value(), -10);
    EXPECT_EQ(palette->geometry(), where);
    EXPECT_EQ(Palette(), palette);
}

// The body button looks at whether a palette is open, not at whose it is. The first press in
// another window therefore closes it instead of rebinding it, and a second press opens it beside
// that window, at 200 + 300 - 10 = 490.
TEST_F(PaletteTest, TheBodyButtonOfAnotherWindowClosesThePaletteThenOpensItThere)
{
    FakeMainWindow* first = NewWindow(1, QRect(20, 50, 300, 400));
    FakeMainWindow* second = NewWindow(1, QRect(200, 50, 300, 400));
    ASSERT_NE(Open(first), nullptr);
    second->BodyPosBtn_Action();
    EXPECT_EQ(Palette(), nullptr);
    EXPECT_TRUE(ZylAction::gPosWin.isNull());
    Settle();
    PositionWindow* palette = Open(second);
    ASSERT_NE(palette, nullptr);
    EXPECT_EQ(palette->mW.data(), second);
    EXPECT_EQ(palette->geometry().x(), 200 + 300 - 10);
}

// All four ways must end in the same state: gPosWin and the link let go at once, while the object
// itself goes when Settle delivers its deferred deletion. The loop opens the palette again after
// each way, so anything left behind by one would show in the next.
TEST_F(PaletteTest, EveryWayOfClosingLetsGoOfThePalette)
{
    const std::function<void(PositionWindow*)> ways[] = {
        [](PositionWindow* p) { p->close(); },                                    // close box
        [](PositionWindow* p) { p->CloseBtn()->click(); },                         // CloseBtn
        [](PositionWindow* p) { QTest::keyClick(p, Qt::Key_W, Qt::ControlModifier); }, // File > Close
        [](PositionWindow*) { PaletteLink::Palette()->Close(); },                  // quit
    };
    FakeMainWindow* w = NewWindow();
    for (const auto& close : ways) {
        PositionWindow* palette = Open(w);
        ASSERT_NE(palette, nullptr);
        palette->activateWindow();
        // The keyboard way needs the palette to be the active window, and activation arrives
        // asynchronously, so the test waits for it.
        ASSERT_TRUE(QTest::qWaitForWindowActive(palette));
        QPointer<PositionWindow> guard(palette);
        close(palette);
        EXPECT_TRUE(ZylAction::gPosWin.isNull());
        EXPECT_FALSE(PaletteLink::Palette()->IsShown());
        Settle();
        EXPECT_TRUE(guard.isNull());
        EXPECT_EQ(ZylRobo::OpenMainWindows().size(), 1); // the main window stays
    }
}

TEST_F(PaletteTest, FileCloseOnThePaletteClosesOnlyThePalette)
{
    FakeMainWindow* w = NewWindow();
    w->show();
    PositionWindow* palette = Open(w);
    palette->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(palette));
    ASSERT_NE(FileClose(), nullptr);
    EXPECT_EQ(FileClose()->KeyboardShortcut(), QStringLiteral("Cmd+W"));
    // Qt maps ControlModifier to the Command key on macOS, which matches the shortcut's Cmd+W
    // notation.
    QTest::keyClick(palette, Qt::Key_W, Qt::ControlModifier);
    EXPECT_EQ(Palette(), nullptr);
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(ZylRobo::OpenMainWindows().size(), 1);
    // Must run before any Settle, which would delete the closed palette that this pointer still
    // refers to.
    EXPECT_FALSE(palette->_FileClose_Action()); // reported as not handled
}

// What counts is whether any main window is left. Closing the first leaves the palette bound to
// the second; closing the second empties the list, and the palette closes with it.
TEST_F(PaletteTest, ClosingTheLastWindowClosesThePaletteButNotBefore)
{
    FakeMainWindow* first = NewWindow();
    FakeMainWindow* second = NewWindow();
    PositionWindow* palette = Open(second);
    first->close();
    Settle();
    EXPECT_EQ(Palette(), palette);
    EXPECT_EQ(palette->mW.data(), second); // bound to a window that is still open: kept
    second->close();
    Settle();
    EXPECT_EQ(Palette(), nullptr);
}

// Two cases of finding a new window. First the front window is the very one that closed, so the
// palette falls back to the last window still open and takes over its target, robot 1. Then the
// front window is another one, still open, and the palette goes there.
TEST_F(PaletteTest, WhenItsWindowClosesThePaletteFollowsTheFrontWindow)
{
    FakeMainWindow* first = NewWindow(1);
    FakeMainWindow* second = NewWindow(2);
    FakeMainWindow* third = NewWindow(1);
    second->DoChangeTargetRobo(1);
    second->Activate();
    PositionWindow* palette = Open(third);
    ZylRobo::SetFrontWindow(third);
    third->close();
    Settle();
    // The front entry is the closed window: the palette takes the last one still open.
    ASSERT_EQ(Palette(), palette);
    EXPECT_EQ(palette->mW.data(), second);
    EXPECT_EQ(palette->mRobo, second->mRobots[1]);

    ZylRobo::SetFrontWindow(first);
    second->close();
    Settle();
    EXPECT_EQ(palette->mW.data(), first);
    palette->PosBtn_Action();
    EXPECT_EQ(first->mWritten.size(), 1);
    EXPECT_TRUE(second->mWritten.isEmpty()); // a closed window is never written to
}

TEST_F(PaletteTest, AWindowThatGoesAwayWithoutClosingIsNotUsed)
{
    FakeMainWindow* first = NewWindow();
    PositionWindow* palette = Open(first);
    // Destruction sends no close event, so the window leaves ZylRobo's list through its destructor
    // and the palette is not told to close. From here on the pointer named first is dangling and
    // must not be used.
    mWindows.clear(); // destroyed outright
    EXPECT_EQ(palette->Side(), nullptr);
    // With no window behind it, each of these handlers has to return without writing anything.
    palette->PosBtn_Action();
    palette->InitialBtn_Action();
    palette->RoboNameEF()->setText(QStringLiteral("nobody"));
    Settle();
    EXPECT_EQ(Palette(), nullptr); // no main window left
}

// DoShow takes any QWidget, so it has to find out whether the widget offers the window side of the
// palette. A plain widget does not, and no half-opened palette may remain.
TEST_F(PaletteTest, TheLinkIgnoresAWidgetThatIsNotAMainWindow)
{
    QWidget other;
    PaletteLink::Palette()->DoShow(&other);
    EXPECT_EQ(Palette(), nullptr);
    EXPECT_FALSE(PaletteLink::Palette()->IsShown());
}

} // namespace

namespace {

TEST_F(PaletteTest, ThePaletteFloatsOverTheWindowItIsBoundTo)
{
    FakeMainWindow* first = NewWindow();
    FakeMainWindow* second = NewWindow();
    // The windows are shown first because windowHandle() is null until a widget has its native
    // window, and the comparison would then say nothing about the parent.
    first->show();
    second->show();
    PositionWindow* palette = Open(first);
    ASSERT_NE(palette->windowHandle(), nullptr);
    EXPECT_EQ(palette->windowHandle()->transientParent(), first->windowHandle());
    // The transient parent is what makes the window system keep the palette above its window, so
    // rebinding must move it along with the target.
    second->Activate();
    EXPECT_EQ(palette->windowHandle()->transientParent(), second->windowHandle());
}

} // namespace
