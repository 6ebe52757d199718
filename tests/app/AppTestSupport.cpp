/*
 * Gives each test its own application object whose hooks write to a list of events instead of
 * showing dialogs, so a test can check what happened and in which order. The menu bar, the recent
 * files, the active windows and the snapshot folder are process-wide, so they are released before
 * the object is made and again after it is gone. Windows are closed and their deletions run before
 * the object is destroyed. The helpers read results back from the menus, the open windows and the
 * settings folder.
 */
#include "AppTestSupport.h"

#include "app/AppWiring.h"
#include "snapshots/files/SnapPoseModule.h"
#include "app/ZylActionInitialize.h"
#include "app/ZylActionRecent.h"
#include "menus/FileTypes.h"
#include "menus/MenuBar1.h"
#include "menus/ZylRobo.h"
#include "shared/ZylAction.h"
#include "platform/HandlerGuard.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QPlainTextEdit>

namespace apptest {

void AppFixture::SetUp()
{
    // Tests compare the wording of messages, so the language is fixed whatever the machine uses.
    qputenv("ZYL_LANGUAGE", "en");
    platform::HandlerGuard::ResetShownReports();
    // The releases repeat those of the previous test's TearDown, so each has to bear a call with
    // nothing left to release. They come before MakeApp, which would otherwise build on old state.
    MenuBar1::Release();
    ZylAction::ReleaseGlobals();
    ZylRobo::ReleaseActiveWindows();
    SnapPoseModule::ReleaseGlobals();
    FileTypes::_Initialize();
    initialize = [] { ZylAction::Initialize(); };
    app = MakeApp();
}

void AppFixture::TearDown()
{
    CloseAllWindows();
    Settle();
    app.reset();
    MenuBar1::Release();
    ZylAction::ReleaseGlobals();
    ZylRobo::ReleaseActiveWindows();
    SnapPoseModule::ReleaseGlobals();
    FileTypes::Release();
    qunsetenv("ZYL_LANGUAGE");
}

std::unique_ptr<App> AppFixture::MakeApp()
{
    AppHooks hooks = AppWiring::Defaults();
    // The hooks capture this fixture, so the application object must not outlive it. The member is
    // read when the hook runs, so a test may replace it until Launch.
    hooks.Initialize = [this] {
        events.append("init");
        if (initialize)
            initialize();
    };
    hooks.ShowSplash = [this] { events.append("splash"); };
    hooks.ShowAbout = [this] { events.append("about"); };
    hooks.ShowPortSetting = [this] { events.append("port"); };
    hooks.ControllerInformation = [this] { events.append("controller"); };
    hooks.ShowPreferences = [this] {
        events.append("preferences");
        if (preferencesDialog)
            preferencesDialog();
    };
    hooks.NewMainWindow = [this]() -> MainWindowHost* {
        events.append("window");
        return new RecordingWindow;
    };
    hooks.QuitEventLoop = [this] { ++quits; };
    return std::make_unique<App>(std::move(hooks));
}

// Starts a second run on the same settings folder, so what the first run stored is found again.
// The events are cleared, but the count of quits carries on.
void AppFixture::Restart()
{
    CloseAllWindows();
    Settle();
    app.reset();
    MenuBar1::Release();
    ZylAction::ReleaseGlobals();
    ZylRobo::ReleaseActiveWindows();
    events.clear();
    app = MakeApp();
}

QList<ActionWindow*> AppFixture::Windows() const
{
    QList<ActionWindow*> windows;
    for (MainWindowHost* host : ZylRobo::OpenMainWindows())
        if (auto* w = dynamic_cast<ActionWindow*>(host))
            windows.append(w);
    return windows;
}

ActionWindow* AppFixture::OnlyWindow() const
{
    const auto windows = Windows();
    // An expectation does not stop the test, so the caller still gets the first window, or null
    // when there is none.
    EXPECT_EQ(windows.size(), 1);
    return windows.isEmpty() ? nullptr : windows.first();
}

void AppFixture::Settle()
{
    for (int i = 0; i < 3; ++i) {
        QCoreApplication::processEvents();
        // processEvents leaves deferred deletions waiting when no event loop is running, so they
        // are sent by hand. A deletion can post new events, hence several rounds.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

QString AppFixture::MakeFile(const QString& name, const QByteArray& bytes) const
{
    const QString path = QDir(settings.Documents()).filePath(name);
    EXPECT_TRUE(testsupport::WriteAll(path, bytes));
    // Canonical, so that it compares equal to a window's path even if the temporary folder is
    // reached through a link.
    return QFileInfo(path).canonicalFilePath();
}

QStringList AppFixture::RecentCaptions()
{
    QStringList captions;
    const menus::MenuItem* recent = MenuBar1::Instance().FindItem("FileOpenRecent");
    for (int i = 0; i < recent->Count(); ++i)
        captions.append(recent->Item(i)->Text());
    return captions;
}

QStringList AppFixture::WindowMenuCaptions()
{
    QStringList captions;
    const menus::MenuItem* menu = MenuBar1::Instance().Child("WindowMenu");
    for (int i = 0; i < menu->Count(); ++i)
        captions.append(menu->Item(i)->Text());
    return captions;
}

QString AppFixture::RecentFilePath() const
{
    return QDir(settings.Preferences()).filePath("Brenmoor Utilities/ZylAction/OpenRecent.prf");
}

QList<QByteArray> AppFixture::RecentFileLines() const
{
    QByteArray data = testsupport::ReadAll(RecentFilePath());
    QList<QByteArray> lines = data.split('\n');
    // A closing line feed leaves an empty last piece: "a\nb\n" splits into "a", "b" and "", giving
    // two lines. An empty file gives none.
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

void AppFixture::CloseAllWindows()
{
    // Goes over a copy of the list, so closing a window cannot disturb the loop.
    for (ActionWindow* w : Windows()) {
        w->mPrevSave = w->MoveEF()->Text(); // nothing to ask about
        w->close();
    }
    Settle();
}

} // namespace apptest
