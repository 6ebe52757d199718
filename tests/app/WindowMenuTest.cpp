// The Window menu follows the open main windows, in every window's menu bar.
#include "AppTestSupport.h"

#include "app/WindowMenuItem.h"
#include "menus/MenuBar1.h"
#include "menus/MenuMnemonics.h"
#include "menus/QtMenuBar.h"
#include "menus/ZylRobo.h"

#include <QAction>
#include <QDir>
#include <QMenu>
#include <QtTest/QTest>

using apptest::AppFixture;

namespace {

using WindowMenuTest = AppFixture;

// Reads the captions from the Qt menu in the window's own menu bar, not from the shared menu
// items. The window must have a QtMenuBar adapter, and MenuFor a menu for the shared item, since
// both are dereferenced here.
QStringList ShownEntries(QWidget* window)
{
    QStringList captions;
    const menus::QtMenuBar* adapter = menus::QtMenuBar::ForWindow(window);
    const QMenu* menu = adapter->MenuFor(*MenuBar1::Instance().Child("WindowMenu"));
    for (const QAction* action : menu->actions())
        captions.append(menus::PlainCaption(action->text()));
    return captions;
}

TEST_F(WindowMenuTest, EntriesFollowTheOpenWindowsInEveryMenuBar)
{
    const QString file = MakeFile("walk.bas");
    app->Launch({});
    app->DoFileOpen(file);
    app->DoFileNew();
    const auto windows = Windows();
    ASSERT_EQ(windows.size(), 3);
    // The number counts windows, not untitled ones: walk.bas is the second window, so the next new
    // one is 03 and not 02.
    const QStringList expected = {"Zyl Action Simulator 01", "walk.bas", "Zyl Action Simulator 03"};
    EXPECT_EQ(WindowMenuCaptions(), expected);
    for (ActionWindow* w : windows)
        EXPECT_EQ(ShownEntries(w), expected);

    // Closing the middle window shows that its own entry goes, not the first or last. The
    // remaining ones keep their numbers, and the loop below asks for Windows() again because the
    // old list still holds the closed window.
    windows[1]->close();
    Settle();
    const QStringList after = {"Zyl Action Simulator 01", "Zyl Action Simulator 03"};
    EXPECT_EQ(WindowMenuCaptions(), after);
    for (ActionWindow* w : Windows())
        EXPECT_EQ(ShownEntries(w), after);
}

TEST_F(WindowMenuTest, ChoosingAnEntryBringsItsWindowToTheFront)
{
    app->Launch({});
    app->DoFileNew();
    const auto windows = Windows();
    // The second window has to be in front first, or the wait for windows[0] could succeed without
    // the menu entry doing anything.
    ASSERT_TRUE(QTest::qWaitForWindowActive(windows[1]));
    const menus::QtMenuBar* adapter = menus::QtMenuBar::ForWindow(windows[1]);
    const menus::MenuItem* first = MenuBar1::Instance().Child("WindowMenu")->Item(0);
    adapter->ActionFor(*first)->trigger();
    EXPECT_TRUE(QTest::qWaitForWindowActive(windows[0]));
    EXPECT_EQ(ZylRobo::gActiveWindow[0], windows[0]);
}

TEST_F(WindowMenuTest, ChoosingTheEntryOfAMinimizedWindowRestoresIt)
{
    app->Launch({});
    app->DoFileNew();
    const auto windows = Windows();
    windows[0]->showMinimized();
    // Without this check the later EXPECT_FALSE would pass even if the window had never been
    // minimized.
    ASSERT_TRUE(windows[0]->isMinimized());
    // The entry is triggered from the other window's menu bar, as the minimized window's own bar
    // is out of reach.
    const menus::QtMenuBar* adapter = menus::QtMenuBar::ForWindow(windows[1]);
    adapter->ActionFor(*MenuBar1::Instance().Child("WindowMenu")->Item(0))->trigger();
    EXPECT_FALSE(windows[0]->isMinimized());
    EXPECT_TRUE(QTest::qWaitForWindowActive(windows[0]));
}

TEST_F(WindowMenuTest, TwoWindowsWithTheSameTitleHaveAnEntryEachAndCloseTheirOwn)
{
    const QString a = MakeFile("walk.bas");
    QDir().mkpath(settings.Documents() + "/other");
    const QString b = MakeFile("other/walk.bas");
    app->Launch({a, b});
    EXPECT_EQ(WindowMenuCaptions(), QStringList({"walk.bas", "walk.bas"}));
    ActionWindow* second = Windows()[1];
    second->close();
    Settle();
    const menus::MenuItem* menu = MenuBar1::Instance().Child("WindowMenu");
    ASSERT_EQ(menu->Count(), 1);
    // Both captions read walk.bas, so only the window behind the remaining entry tells whether the
    // right one was removed.
    EXPECT_TRUE(static_cast<const WindowMenuItem*>(menu->Item(0))->IsWindow(Windows()[0]));
}

TEST_F(WindowMenuTest, AWindowThatLoadsAnotherFileKeepsItsOneEntry)
{
    const QString a = MakeFile("walk.bas");
    const QString b = MakeFile("run.bas");
    app->Launch({a});
    ActionWindow* w = OnlyWindow();
    w->SetFile(b); // as a file dropped onto the editor loads into the window
    EXPECT_EQ(WindowMenuCaptions(), QStringList({"run.bas"}));
    w->close();
    Settle();
    // An entry left behind under the old title, walk.bas, would show up here.
    EXPECT_TRUE(WindowMenuCaptions().isEmpty());
}

TEST_F(WindowMenuTest, ReCaptioningTakesTheCurrentTitle)
{
    app->Launch({});
    ActionWindow* w = OnlyWindow();
    w->setWindowTitle("renamed.bas");
    // A changed window title does not reach the menu by itself; the entry keeps its caption until
    // ChangeTitleTishWindow is called.
    EXPECT_EQ(WindowMenuCaptions(), QStringList({"Zyl Action Simulator 01"}));
    app->ChangeTitleTishWindow(w);
    EXPECT_EQ(WindowMenuCaptions(), QStringList({"renamed.bas"}));
}

TEST_F(WindowMenuTest, ClosingAWindowWithoutAnEntryChangesNothing)
{
    app->Launch({});
    // A plain widget that was never opened through the app, so no menu entry belongs to it.
    QWidget stranger;
    app->CloseThisWindow(&stranger);
    EXPECT_EQ(WindowMenuCaptions().size(), 1);
    EXPECT_EQ(Windows().size(), 1);
}

} // namespace
