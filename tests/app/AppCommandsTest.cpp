// The application commands and documents: New, Open (an open file's window comes to the front),
// Preferences, Port Setting, Controller Information, Show Snapshot Folder, About, and the menu
// refresh of the application object.
#include "AppTestSupport.h"

#include "snapshots/files/SnapPoseModule.h"
#include "menus/MenuBar1.h"
#include "menus/MenuRouter.h"
#include "menus/ZylRobo.h"
#include "model/robo3D.h"

#include <QDir>
#include <QFile>
#include <QPlainTextEdit>
#include <QtTest/QTest>

using apptest::AppFixture;
using apptest::RecordingWindow;

namespace {

using AppCommandsTest = AppFixture;

// Looks the item up anew on each call, because the fixture releases the menu bar between tests and
// a kept reference would dangle. The result is dereferenced unchecked, so the name has to be one
// the bar holds.
menus::MenuItem& Item(const char* name)
{
    return *MenuBar1::Instance().FindItem(QLatin1String(name));
}

TEST_F(AppCommandsTest, OpeningAnOpenFileBringsItsWindowToTheFrontAndKeepsItsText)
{
    const QString file = MakeFile("walk.bas", "MOVE G6A,100\r\n");
    app->Launch({file});
    ActionWindow* first = OnlyWindow();
    first->MoveEF()->setPlainText("edited, not saved");
    // The untitled window takes the front here, so the activation checked at the end can only come
    // from DoFileOpen.
    app->DoFileNew(); // another window in front

    app->DoFileOpen(file);
    // Still two: the window of walk.bas and the untitled one. The unsaved text shows that the file
    // was not read again into the open window.
    EXPECT_EQ(Windows().size(), 2);
    EXPECT_EQ(first->MoveEF()->toPlainText(), "edited, not saved");
    EXPECT_TRUE(QTest::qWaitForWindowActive(first));
}

// show() alone leaves a minimized window where it is: nothing visible happens.
TEST_F(AppCommandsTest, OpeningTheFileOfAMinimizedWindowRestoresIt)
{
    const QString file = MakeFile("walk.bas");
    app->Launch({file});
    ActionWindow* w = OnlyWindow();
    // Maximized before it is minimized, so that a return to the plain normal size can be told from
    // a return to the earlier state.
    w->showMaximized();
    w->showMinimized();
    ASSERT_TRUE(w->isMinimized());
    app->DoFileOpen(file);
    EXPECT_FALSE(w->isMinimized());
    EXPECT_TRUE(w->isMaximized()) << "the state it had before it was minimized";
    EXPECT_TRUE(QTest::qWaitForWindowActive(w));
    EXPECT_EQ(Windows().size(), 1);
}

TEST_F(AppCommandsTest, NamesThatDifferInCaseAreTwoFiles)
{
    const QString lower = MakeFile("a.bas", "' lower\r\n");
    const QString upper = MakeFile("A.bas", "' upper\r\n");
    // Where case is ignored both names lead to one file, and there are no two documents to tell
    // apart.
    if (QFileInfo(lower).canonicalFilePath() == QFileInfo(upper).canonicalFilePath())
        GTEST_SKIP() << "this file system ignores case";
    app->Launch({lower, upper});
    const auto windows = Windows();
    ASSERT_EQ(windows.size(), 2);
    // The line end written as CR LF arrives in the editor as a single line feed.
    EXPECT_EQ(windows[0]->MoveEF()->toPlainText(), "' lower\n");
    EXPECT_EQ(windows[1]->MoveEF()->toPlainText(), "' upper\n");
    // The newest file comes first: a.bas was opened before A.bas, so A.bas heads the list.
    EXPECT_EQ(RecentCaptions(), QStringList({"A.bas", "a.bas"}));
}

TEST_F(AppCommandsTest, ALinkToAnOpenFileIsTheSameFile)
{
    const QString file = MakeFile("walk.bas");
    const QString link = QDir(settings.Documents()).filePath("link.bas");
    ASSERT_TRUE(QFile::link(file, link));
    app->Launch({file});
    app->DoFileOpen(link);
    // This test makes no folder "sub", so the path leads to walk.bas only once the ".." is folded
    // as text. The match is therefore on the file reached, not on the spelling of its path.
    app->DoFileOpen(QDir(settings.Documents()).filePath("./sub/../walk.bas"));
    EXPECT_EQ(Windows().size(), 1);
}

// An untitled window has an empty path, which must not count as equal to a file's path. The file
// gets a second window and the untitled one stays.
TEST_F(AppCommandsTest, UntitledWindowsDoNotMatchAFile)
{
    const QString file = MakeFile("walk.bas");
    app->Launch({});
    app->DoFileOpen(file);
    EXPECT_EQ(Windows().size(), 2);
}

TEST_F(AppCommandsTest, FileOpenOffersProgramsAndTextAndACancelChangesNothing)
{
    const QString file = MakeFile("walk.rsf");
    app->Launch({});
    // An empty answer from the fake dialog stands for Cancel, so the command ends with the one
    // untitled window still alone.
    services.fileDialogs.answers = {QString()};
    EXPECT_FALSE(menus::MenuRouter::Dispatch(nullptr, Item("FileOpen")));
    EXPECT_EQ(Windows().size(), 1);
    ASSERT_FALSE(services.fileDialogs.lastFilters.isEmpty());
    EXPECT_TRUE(services.fileDialogs.lastFilters[0].contains("*.bas"));
    // The filters are joined before the search, so a picture type is found in whichever entry it
    // might be offered.
    EXPECT_FALSE(services.fileDialogs.lastFilters.join(' ').contains("*.jpg"));

    services.fileDialogs.answers = {file};
    menus::MenuRouter::Dispatch(nullptr, Item("FileOpen"));
    ASSERT_EQ(Windows().size(), 2);
    EXPECT_EQ(Windows()[1]->DocumentPath(), file);
}

// Without a window only the commands of the application object can be enabled, so Close is off.
// With a window passed to the refresh, Close comes on and the application's own commands stay on.
// Redo stays off both times, as there is nothing to redo.
TEST_F(AppCommandsTest, TheApplicationsMenuRefresh)
{
    menus::MenuRouter::Refresh(nullptr); // no window at all
    for (const char* name : {"AboutZylAction", "FileNew", "FileOpen", "FilePreferences", "FileShowSnapshotFolder"})
        EXPECT_TRUE(Item(name).Enabled()) << name;
    EXPECT_FALSE(Item("FileClose").Enabled());
    EXPECT_FALSE(Item("EditRedo").Enabled());

    app->Launch({});
    menus::MenuRouter::Refresh(Windows()[0]);
    EXPECT_TRUE(Item("FileClose").Enabled());
    EXPECT_TRUE(Item("FileNew").Enabled());
    EXPECT_FALSE(Item("EditRedo").Enabled());
}

TEST_F(AppCommandsTest, ShowSnapshotFolderMakesTheFolderAgainAndOpensIt)
{
    app->Launch({});
    const QString folder = SnapPoseModule::gSnapPoseFolder;
    // This guard has to stop the test before the removal: QDir takes an empty path as the current
    // folder, and removeRecursively would then delete the working folder.
    ASSERT_FALSE(folder.isEmpty());
    // Start-up has already made the folder, so it is removed to make the command create it again
    // before opening it.
    ASSERT_TRUE(QDir(folder).removeRecursively());
    EXPECT_TRUE(menus::MenuRouter::Dispatch(Windows()[0], Item("FileShowSnapshotFolder")));
    EXPECT_TRUE(QFileInfo(folder).isDir());
    EXPECT_EQ(services.desktop.opened, QStringList({folder}));
}

TEST_F(AppCommandsTest, ShowSnapshotFolderSaysSoWhenTheSystemCannotOpenIt)
{
    app->Launch({});
    services.desktop.openResult = false;
    // The command counts as handled even when the desktop refuses the folder; the failure shows
    // only in the message, which names the folder.
    EXPECT_TRUE(menus::MenuRouter::Dispatch(Windows()[0], Item("FileShowSnapshotFolder")));
    ASSERT_EQ(services.messages.shown.size(), 1);
    EXPECT_TRUE(services.messages.shown[0].contains(SnapPoseModule::gSnapPoseFolder));
    EXPECT_TRUE(services.messages.shown[0].contains("could not be opened"));

    services.desktop.openResult = true; // a folder that opens says nothing
    EXPECT_TRUE(menus::MenuRouter::Dispatch(Windows()[0], Item("FileShowSnapshotFolder")));
    // The count is of both calls together, so staying at 1 means that the second call added no
    // message.
    EXPECT_EQ(services.messages.shown.size(), 1);
}

TEST_F(AppCommandsTest, TheCommandsOfLaterWindowsReachTheirHooks)
{
    app->Launch({});
    QWidget* w = Windows()[0];
    // Drops "init", "splash" and "window" of the launch, so the list below holds just the four
    // commands, in the order of the loop.
    events.clear();
    for (const char* name : {"AboutZylAction", "ControllerPortSetting", "ControllerInformation", "FilePreferences"})
        EXPECT_FALSE(menus::MenuRouter::Dispatch(w, Item(name))) << name; // they count as not handled
    EXPECT_EQ(events, QStringList({"about", "port", "controller", "preferences"}));
}

TEST_F(AppCommandsTest, APreferencesChangeReachesEveryOpenWindow)
{
    app->Launch({});
    app->DoFileNew();
    // These two are process-wide values, set to a known start so that the changes made below are
    // real changes whatever ran before.
    robo3D::gFloorScale = robo3D::FloorScale{};
    robo3D::gHasBracketColor = false;
    // Plays the user's change while the dialog is up. DoPrefer has to compare the values from
    // before and after the hook: here the floor scale differs and the bracket colour does not,
    // which gives the pair (true, false).
    preferencesDialog = [] { robo3D::gFloorScale.Y = 2; };
    app->DoPrefer();
    preferencesDialog = [] { robo3D::gHasBracketColor = true; };
    app->DoPrefer();
    preferencesDialog = nullptr; // Cancel: nothing changed, the views are redrawn all the same
    app->DoPrefer();
    for (ActionWindow* w : Windows()) {
        // The cast holds because the fixture's NewMainWindow hook creates nothing but
        // RecordingWindow objects.
        const auto& applied = static_cast<RecordingWindow*>(w)->applied;
        // One entry for each DoPrefer call, the cancelled one included, in each of the two
        // windows.
        ASSERT_EQ(applied.size(), 3);
        EXPECT_EQ(applied[0], std::make_pair(true, false));
        EXPECT_EQ(applied[1], std::make_pair(false, true));
        EXPECT_EQ(applied[2], std::make_pair(false, false));
    }
    robo3D::gFloorScale = robo3D::FloorScale{};
    robo3D::gHasBracketColor = false;
}

TEST_F(AppCommandsTest, AFailingCommandIsReportedAndTheAppGoesOn)
{
    app->Launch({});
    // The hook is replaced after the launch, so the exception rises inside the dispatch of the
    // menu command. It must be caught on the way: Dispatch returns normally, one message is shown
    // and New still works.
    app->Hooks().ShowAbout = [] { throw std::runtime_error("no pictures"); };
    EXPECT_FALSE(menus::MenuRouter::Dispatch(Windows()[0], Item("AboutZylAction")));
    EXPECT_EQ(services.messages.shown.size(), 1);
    app->DoFileNew();
    EXPECT_EQ(Windows().size(), 2);
}

} // namespace
