// Start-up: the Open event before any document event, the splash once, launch arguments as
// document events, window numbering, the end of the run, and start-up without settings or
// resources.
#include "AppTestSupport.h"

#include "app/AppMain.h"
#include "snapshots/files/SnapPoseModule.h"
#include "app/ZylActionInitialize.h"
#include "catalogue/PartModels.h"
#include "catalogue/Pictures.h"
#include "menus/FileTypes.h"
#include "menus/MenuBar1.h"
#include "menus/ZylRobo.h"
#include "shared/ZylAction.h"
#include "model/robo3D.h"
#include "platform/ResourcesFolder.h"
#include "platform/UserFolders.h"

#include <QDir>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <QUrl>

using apptest::AppFixture;
using platform::UserFolders;

namespace {

using AppStartupTest = AppFixture;

TEST_F(AppStartupTest, LaunchWithoutArgumentsOpensOneUntitledWindowAfterTheOpenEvent)
{
    app->Launch({});
    // The order is the point: initialization first, then the splash, and a window only after both.
    EXPECT_EQ(events, QStringList({"init", "splash", "window"}));
    ActionWindow* w = OnlyWindow();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->Title(), "Zyl Action Simulator 01");
    EXPECT_EQ(w->WinID(), 1);
    EXPECT_TRUE(w->isVisible());
    EXPECT_TRUE(w->DocumentPath().isEmpty());
    EXPECT_EQ(WindowMenuCaptions(), QStringList({"Zyl Action Simulator 01"}));
    EXPECT_TRUE(RecentCaptions().isEmpty()); // a new document is not a recent file
    // Tells that the splash has been shown. It is still false while Initialize runs, and once set
    // it keeps later documents from showing a second splash.
    EXPECT_TRUE(app->mAppStart);
    // Runs the queued events, so that a quit posted during the launch would be counted before the
    // check.
    Settle();
    EXPECT_EQ(quits, 0);
}

TEST_F(AppStartupTest, TheOpenEventFinishesBeforeTheFirstDocumentEvent)
{
    const QString file = MakeFile("walk.bas");
    // Both values start as the opposite of what is expected (-1 against 0, true against false), so
    // the test also fails if Initialize is never called.
    int windowsDuringOpen = -1;
    bool splashDuringOpen = true;
    initialize = [&] {
        windowsDuringOpen = static_cast<int>(ZylRobo::OpenMainWindows().size());
        splashDuringOpen = app->mAppStart;
    };
    app->Launch({file});
    EXPECT_EQ(windowsDuringOpen, 0);
    EXPECT_FALSE(splashDuringOpen);
    EXPECT_EQ(events, QStringList({"init", "splash", "window"}));
}

TEST_F(AppStartupTest, LaunchWithOneFileOpensItInAWindowOfItsOwn)
{
    // "'テスト" and a MOVE line, in Shift-JIS with CR LF line ends.
    const QString file = MakeFile("walk.bas", QByteArray("'\x83\x65\x83\x58\x83\x67\r\nMOVE G6A,100\r\n"));
    app->Launch({file});
    ActionWindow* w = OnlyWindow();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->Title(), "walk.bas");
    EXPECT_EQ(w->DocumentPath(), file);
    // The bytes are decoded from Shift-JIS to Unicode, and each CR LF becomes one line feed.
    EXPECT_EQ(w->MoveEF()->toPlainText(), QString::fromUtf8("'テスト\nMOVE G6A,100\n"));
    EXPECT_EQ(WindowMenuCaptions(), QStringList({"walk.bas"}));
    EXPECT_EQ(RecentCaptions(), QStringList({"walk.bas"}));
}

TEST_F(AppStartupTest, LaunchWithTwoFilesShowsTheSplashOnceAndNumbersTheWindows)
{
    const QString a = MakeFile("a.bas");
    const QString b = MakeFile("b.rsf");
    app->Launch({a, b});
    EXPECT_EQ(events, QStringList({"init", "splash", "window", "window"}));
    const auto windows = Windows();
    ASSERT_EQ(windows.size(), 2);
    EXPECT_EQ(windows[0]->WinID(), 1);
    EXPECT_EQ(windows[1]->WinID(), 2);
    EXPECT_EQ(windows[0]->DocumentPath(), a);
    EXPECT_EQ(windows[1]->DocumentPath(), b);
    // The list runs from newest to oldest, the reverse of the order of the arguments.
    EXPECT_EQ(RecentCaptions(), QStringList({"b.rsf", "a.bas"}));
}

// Another launch's documents, handed over while this launch shows its splash, wait for the end
// of the launch: no second splash, each file in a window of its own, an open file not twice.
TEST_F(AppStartupTest, DocumentsOfALaterLaunchWaitForTheSplashAndOpenOnce)
{
    const QString a = MakeFile("a.bas");
    const QString b = MakeFile("b.bas");
    // Replaces the fixture's splash and plays the second launch from inside it. It has to add
    // "splash" to the events itself, because the recorder it replaces no longer runs.
    app->Hooks().ShowSplash = [this, a, b] {
        events.append("splash");
        app->OpenDocuments({b, a});
        EXPECT_TRUE(Windows().isEmpty()) << "opened under the splash";
    };
    app->Launch({a});
    EXPECT_EQ(events, QStringList({"init", "splash", "window", "window"}));
    const auto windows = Windows();
    // The launch opens a as window 1. Then the waiting list {b, a} is worked off: b gets window 2,
    // and a is found open already, so it adds none.
    ASSERT_EQ(windows.size(), 2);
    EXPECT_EQ(windows[0]->DocumentPath(), a);
    EXPECT_EQ(windows[1]->DocumentPath(), b);

    // After the launch: at once, and no documents means a new one.
    app->OpenDocuments({});
    // The empty list adds an untitled window to the two files, which makes three; the splash count
    // stays at 1.
    EXPECT_EQ(Windows().size(), 3);
    EXPECT_TRUE(Windows()[2]->DocumentPath().isEmpty());
    EXPECT_EQ(events.count("splash"), 1);
}

TEST_F(AppStartupTest, ARelativeArgumentIsTakenFromTheWorkingFolder)
{
    const QString file = MakeFile("rel.bas");
    const QString old = QDir::currentPath();
    QDir::setCurrent(settings.Documents());
    app->Launch({"rel.bas"});
    // The working folder belongs to the whole process, so it is put back before the first
    // assertion that could leave the test early.
    QDir::setCurrent(old);
    ASSERT_NE(OnlyWindow(), nullptr);
    EXPECT_EQ(OnlyWindow()->DocumentPath(), file);
}

TEST_F(AppStartupTest, AFileAddressFromADesktopLauncherIsAFile)
{
    const QString file = MakeFile("walk bas.bas");
    // The name holds a space, so it has to come through the address form and back unchanged to
    // match the path of the file.
    app->Launch({QUrl::fromLocalFile(file).toString()});
    ASSERT_NE(OnlyWindow(), nullptr);
    EXPECT_EQ(OnlyWindow()->DocumentPath(), file);
}

TEST_F(AppStartupTest, LaunchWithAFolderOpensNothingAndEndsTheRun)
{
    app->Launch({settings.Documents()});
    EXPECT_EQ(events, QStringList({"init", "splash"}));
    EXPECT_TRUE(Windows().isEmpty());
    // The end of the run is counted only after the queued events have run.
    Settle();
    EXPECT_EQ(quits, 1); // no main window: nothing left to reach the app with

    // A later New shows no second splash.
    app->_FileNew_Action();
    // The list covers the whole test, so New has added just "window": the launch used up the
    // splash although it opened no document.
    EXPECT_EQ(events, QStringList({"init", "splash", "window"}));
}

TEST_F(AppStartupTest, AFolderAmongTheArgumentsIsSkipped)
{
    const QString file = MakeFile("walk.bas");
    // The folder comes first, so an argument that opens nothing must neither stop the loop over
    // the arguments nor end the run while a file is still to come.
    app->Launch({settings.Documents(), file});
    EXPECT_EQ(events, QStringList({"init", "splash", "window"}));
    ASSERT_EQ(Windows().size(), 1);
    Settle();
    EXPECT_EQ(quits, 0);
}

TEST_F(AppStartupTest, AMissingFileIsReportedAndAFileAfterItStillOpens)
{
    const QString file = MakeFile("walk.bas");
    app->Launch({settings.Documents() + "/gone.bas", file});
    ASSERT_EQ(services.messages.shown.size(), 1);
    EXPECT_TRUE(services.messages.shown[0].contains("gone.bas"));
    // Lets a window closed after its failed read be deleted, so that only the window of walk.bas
    // is counted.
    Settle();
    ASSERT_EQ(Windows().size(), 1);
    EXPECT_EQ(Windows()[0]->DocumentPath(), file);
    EXPECT_EQ(Windows()[0]->WinID(), 2); // the failed window had number 1
    EXPECT_EQ(quits, 0);
}

// The fixture's default Initialize is the real ZylAction::Initialize, which keeps its own
// exceptions to itself. That is why no message appears here, unlike an exception that leaves the
// hook.
TEST_F(AppStartupTest, AnExceptionInsideInitializeIsDroppedAndStartUpGoesOn)
{
    // No Preferences and no Documents folder: reading the preferences fails at its first step.
    UserFolders::SetOverride(UserFolders::Kind::Preferences, QString(), true);
    UserFolders::SetOverride(UserFolders::Kind::Documents, QString(), true);
    app->Launch({});
    ASSERT_EQ(Windows().size(), 1);
    EXPECT_TRUE(services.messages.shown.isEmpty()); // silently
    EXPECT_TRUE(RecentCaptions().isEmpty());
    // The speed unit is derived from the other two, and the relation must hold although the
    // preferences were not read.
    EXPECT_DOUBLE_EQ(robo3D::gSpeedUnit, robo3D::gAngleUnit * robo3D::gTimeUnit);
    // The snapshot step did not run: Show Snapshot Folder does nothing.
    EXPECT_TRUE(app->_FileShowSnapshotFolder_Action());
    EXPECT_TRUE(services.desktop.opened.isEmpty());
}

TEST_F(AppStartupTest, AnExceptionLeavingTheOpenEventIsReportedAndTheDocumentsStillOpen)
{
    // Replaces the real initialization as a whole, so nothing inside it can catch the exception.
    // It reaches the application object, which reports it once and goes on to the documents.
    initialize = [] { throw std::runtime_error("broken settings"); };
    app->Launch({});
    EXPECT_EQ(services.messages.shown.size(), 1);
    EXPECT_EQ(Windows().size(), 1);
}

TEST_F(AppStartupTest, StartsWithoutAResourcesFolder)
{
    QTemporaryDir empty;
    // The folder named here is never created inside the temporary one, so each look-up in it finds
    // nothing.
    platform::ResourcesFolder::SetOverride(empty.filePath("NoResources"));
    app->Launch({});
    EXPECT_EQ(Windows().size(), 1);
    platform::ResourcesFolder::SetOverride(QString());
}

TEST_F(AppStartupTest, StartsWhenTheExecutablesFoldersCannotBeHad)
{
    platform::ResourcesFolder::SetExecutableUnavailable(true);
    app->Launch({});
    // The switch is process-wide and is set back at once, so that later tests find the
    // executable's folder again.
    platform::ResourcesFolder::SetExecutableUnavailable(false);
    EXPECT_EQ(Windows().size(), 1);
}

TEST_F(AppStartupTest, WindowNumbersAreNeverReused)
{
    app->Launch({});
    app->DoFileNew();
    app->DoFileNew();
    auto windows = Windows();
    ASSERT_EQ(windows.size(), 3);
    // The second of windows 1, 2 and 3 is closed. The next New takes 4 and not the free 2, which
    // leaves 1, 3 and 4.
    windows[1]->close();
    Settle();
    app->DoFileNew();
    QList<int> numbers;
    QStringList titles;
    for (ActionWindow* w : Windows()) {
        numbers.append(w->WinID());
        titles.append(w->Title());
    }
    EXPECT_EQ(numbers, QList<int>({1, 3, 4}));
    EXPECT_EQ(titles.last(), "Zyl Action Simulator 04");
    // Holds the last number given out, not the number of open windows, which is 3 here.
    EXPECT_EQ(app->mWndID, 4);
}

TEST_F(AppStartupTest, ClosingTheLastMainWindowEndsTheRun)
{
    app->Launch({});
    app->DoFileNew();
    Windows()[0]->close();
    Settle();
    EXPECT_EQ(quits, 0);
    // Windows() is asked anew, so index 0 is now the window that was second before. The run ends
    // with this one and not with the first.
    Windows()[0]->close();
    Settle();
    EXPECT_EQ(quits, 1);
}

TEST_F(AppStartupTest, QuitClosesEveryWindowAndACancelStopsIt)
{
    app->Launch({});
    app->DoFileNew();
    // Only this window has unsaved text, so it alone asks. The untouched window closes without a
    // question, which is why one question is counted.
    Windows()[1]->MoveEF()->setPlainText("MOVE G6A,100");
    services.messages.answers = {platform::MessageService::Answer::Cancel};
    app->Quit();
    Settle();
    EXPECT_EQ(services.messages.asked.size(), 1);
    ASSERT_EQ(Windows().size(), 1); // the unmodified one went, the edited one stayed
    EXPECT_EQ(quits, 0);

    // A cancelled Quit leaves the application usable, so a second Quit can ask again. This answer
    // lets the edited window close, and the end of the run is counted once.
    services.messages.answers = {platform::MessageService::Answer::Alternate}; // Don't Save
    app->Quit();
    Settle();
    EXPECT_TRUE(Windows().isEmpty());
    EXPECT_EQ(quits, 1);
}

TEST_F(AppStartupTest, TheReleaseStageLeavesNothingOfTheRunBehind)
{
    app->Launch({MakeFile("walk.bas")});
    ASSERT_FALSE(SnapPoseModule::gSnapPoseFolder.isEmpty());
    // The list holds one entry more than there are recent files: 2 here for the single file, and
    // one empty entry after the release.
    ASSERT_EQ(ZylAction::gRecent.size(), 2);
    CloseAllWindows();
    Settle();

    AppMain::Release();
    EXPECT_FALSE(FileTypes::IsRegistered("RIZURUZAR"));
    EXPECT_EQ(MenuBar1::Existing(), nullptr);
    EXPECT_EQ(ZylAction::gRecent, QStringList({QString()}));
    EXPECT_TRUE(SnapPoseModule::gSnapPoseFolder.isEmpty());
    ASSERT_EQ(ZylRobo::gActiveWindow.size(), 1);
    EXPECT_TRUE(ZylRobo::gActiveWindow[0].isNull());

    // The fixture does not reset the catalogue, so this test does it itself for the tests that
    // follow.
    catalogue::ResetModelsForTesting();
    catalogue::ResetPicturesForTesting();
}

// There is no Launch here: the fixture released the old menu bar and made the application object,
// so the bar and the handlers must be there before any event is sent.
TEST_F(AppStartupTest, TheMenuBarExistsFromStartUpWithTheEightBindings)
{
    ASSERT_NE(MenuBar1::Existing(), nullptr);
    for (const char* name : {"AboutZylAction", "FileNew", "FileOpen", "FilePreferences", "SpecialSerialPortSetting",
                             "ControllerPortSetting", "ControllerInformation", "FileShowSnapshotFolder"})
        EXPECT_TRUE(app->Handlers().Has(QLatin1String(name))) << name;
}

} // namespace
