/*
 * Drives a run from its first event to its end: launch arguments and later hand-overs become
 * document events, and these and the menu commands meet in DoFileNew and DoFileOpen, which get
 * their windows from the hooks. FileIdentity gives the path form by which open windows and recent
 * files are compared. The launching flag holds back both hand-overs and quitting until Launch is
 * through. Closing a window, Quit and the end of a launch all lead to QuitWhenNoMainWindow, which
 * ends the event loop only after a second look at the open windows.
 */
#include "app/App.h"

#include "app/OpenRecentMenuItem.h"
#include "app/WindowMenuItem.h"
#include "app/ZylActionRecent.h"
#include "menus/FileTypes.h"
#include "menus/MainWindowHost.h"
#include "menus/MenuBar1.h"
#include "menus/MenuItemAccessors.h"
#include "menus/MenuRouter.h"
#include "menus/ZylRobo.h"
#include "shared/ZylAction.h"
#include "shared/ZylActionTexts.h"
#include "model/robo3D.h"
#include "platform/TextEntryGuard.h"
#include "platform/DialogFolder.h"
#include "platform/HandlerGuard.h"
#include "platform/NilObjectError.h"
#include "platform/Services.h"
#include "platform/UserFolders.h"
#include "platform/WindowFront.h"

#include <QDir>
#include <QFileInfo>
#include <QTimer>
#include <QUrl>
#include <cstdio>
#include <QWidget>

#ifndef ZYL_VERSION
// A fallback for builds that don't define the version; it must stay a string literal, because
// ShortVersion puts it into QStringLiteral.
#define ZYL_VERSION "1.0.0"
#endif

namespace {
const char* const kOpenTypes = "RIZURUZAR;ROBOSCRIPT;TEXTFILE;any";
} // namespace

App::App(AppHooks hooks) : mHooks(std::move(hooks))
{
    // Every text control of every window: pastes of text only, drops as copies.
    platform::TextEntryGuard::Install();
    MenuBar1::Instance();
    _ApplicationAddMenuHandlers();
    menus::MenuRouter::SetApplication(this);
    menus::MenuRouter::SetQuitHandler([this] { Quit(); });
}

App::~App()
{
    // Another App may have registered itself since, and its registration must stay. The quit
    // handler captures this object, so it has to go along with the pointer.
    if (menus::MenuRouter::Application() == this) {
        menus::MenuRouter::SetApplication(nullptr);
        menus::MenuRouter::SetQuitHandler(nullptr);
    }
}

App* App::Instance()
{
    return dynamic_cast<App*>(ApplicationObject::Instance());
}

void App::_ApplicationAddMenuHandlers()
{
    menus::MenuHandlers& h = Handlers();
    h.Bind(QStringLiteral("AboutZylAction"), [this] { return _AboutZylAction_Action(); });
    h.Bind(QStringLiteral("FileNew"), [this] { return _FileNew_Action(); });
    h.Bind(QStringLiteral("FileOpen"), [this] { return _FileOpen_Action(); });
    h.Bind(QStringLiteral("FilePreferences"), [this] { return _FilePreferences_Action(); });
    // No item of the menu bar carries this name, so this binding never fires.
    h.Bind(QStringLiteral("SpecialSerialPortSetting"), [this] { return _SpecialSerialPortSetting_Action(); });
    h.Bind(QStringLiteral("ControllerPortSetting"), [this] { return _ControllerPortSetting_Action(); });
    h.Bind(QStringLiteral("ControllerInformation"), [this] { return _ControllerInformation_Action(); });
    h.Bind(QStringLiteral("FileShowSnapshotFolder"), [this] { return _FileShowSnapshotFolder_Action(); });
}

// ---- the launch ----------------------------------------------------------------------------

void App::Launch(const QStringList& arguments)
{
    // While this is set, OpenDocuments only queues and QuitWhenNoMainWindow does nothing. The
    // modal splash runs an event loop inside Launch, so both can be called before the first window
    // exists.
    mLaunching = true;
    platform::HandlerGuard::Run(QStringLiteral("App.Open"), [this] { Event_Open(); });
    if (arguments.isEmpty()) {
        platform::HandlerGuard::Run(QStringLiteral("App.NewDocument"), [this] { Event_NewDocument(); });
    } else {
        for (const QString& argument : arguments) {
            const QString file = ArgumentPath(argument);
            platform::HandlerGuard::Run(QStringLiteral("App.OpenDocument"),
                                        [this, &file] { Event_OpenDocument(file); });
        }
    }
    // Must be cleared before the loop below: OpenDocuments would otherwise put each list straight
    // back into the queue and the loop would never end.
    mLaunching = false;
    // Later launches that came while this one showed its splash.
    while (!mHandedOver.isEmpty())
        OpenDocuments(mHandedOver.takeFirst());
    if (!arguments.isEmpty() && ZylRobo::OpenMainWindows().isEmpty())
        std::fprintf(stderr, "ZylAction: nothing to open in %s\n", qPrintable(arguments.join(QLatin1Char(' '))));
    QuitWhenNoMainWindow();
}

QString App::ArgumentPath(const QString& argument)
{
    // A desktop launcher may hand over file:// addresses.
    const QUrl url(argument);
    const QString local = url.isLocalFile() ? url.toLocalFile() : argument;
    return QFileInfo(local).absoluteFilePath();
}

void App::OpenDocuments(const QStringList& files)
{
    // The list is queued as a whole, even when empty, since an empty one still asks for a new
    // document once the launch is over.
    if (mLaunching) {
        mHandedOver.append(files);
        return;
    }
    if (files.isEmpty()) {
        platform::HandlerGuard::Run(QStringLiteral("App.NewDocument"), [this] { Event_NewDocument(); });
        return;
    }
    for (const QString& file : files)
        platform::HandlerGuard::Run(QStringLiteral("App.OpenDocument"), [this, &file] { Event_OpenDocument(file); });
}

void App::Event_Open()
{
    // Hooks may be left unset, and calling an empty std::function throws, so each one is tested
    // before its call.
    if (mHooks.Initialize)
        mHooks.Initialize();
}

void App::ShowSplashOnce()
{
    if (mAppStart)
        return;
    if (mHooks.ShowSplash)
        mHooks.ShowSplash();
    mAppStart = true; // only after the modal splash has returned
}

void App::Event_OpenDocument(const QString& file)
{
    ShowSplashOnce();
    // The test comes after the splash, so a launch with only a folder still shows the splash and
    // then ends for lack of a window.
    if (QFileInfo(file).isDir())
        return; // folders are not documents
    DoFileOpen(file);
}

void App::Event_NewDocument()
{
    ShowSplashOnce();
    DoFileNew();
}

void App::Event_EnableMenuItems()
{
    for (menus::MenuItem* item : {AboutZylAction(), FileNew(), FileOpen(), FilePreferences()})
        platform::NotNil(item, "application menu item")->Enable();
    // Only File > Close may be missing: NotNil's exception is swallowed here, while a missing item
    // before or after this block lets it out to the caller.
    try {
        menus::MenuItem* fileMenu = platform::NotNil(MenuBar1::Instance().Child(QStringLiteral("FileMenu")));
        menus::MenuItem* close = platform::NotNil(fileMenu->Child(QStringLiteral("FileClose")));
        close->SetEnabled(menus::MenuRouter::WindowCount() > 0);
    } catch (const platform::NilObjectError&) {
        // a menu bar without File > Close: nothing to do
    }
    platform::NotNil(FileShowSnapshotFolder(), "FileShowSnapshotFolder")->Enable();
}

// ---- quitting ------------------------------------------------------------------------------

void App::Quit()
{
    // Works on its own copy of the list, as windows leave the open list while they close.
    const QList<MainWindowHost*> windows = ZylRobo::OpenMainWindows();
    for (MainWindowHost* host : windows) {
        QPointer<QWidget> window = host->Window();
        // QWidget::close returns false when the window refuses. The windows after it are then not
        // asked, and those already closed stay closed.
        if (window && !window->close())
            return; // the user kept this window: the run goes on
    }
    // Needed for a quit with no main window open, where no closing window would lead here.
    QuitWhenNoMainWindow();
}

void App::QuitWhenNoMainWindow()
{
    // The pending flag keeps several windows closing in one go from starting several timers.
    if (mLaunching || mQuitPending || !ZylRobo::OpenMainWindows().isEmpty())
        return;
    // Later, so that the closing window finishes first; checked again then, since a document
    // may have opened a window in the meantime.
    mQuitPending = true;
    // With this object as the timer's context, the call is dropped if App is destroyed first.
    QTimer::singleShot(0, this, [this] {
        mQuitPending = false;
        if (!mLaunching && ZylRobo::OpenMainWindows().isEmpty() && mHooks.QuitEventLoop)
            mHooks.QuitEventLoop();
    });
}

// ---- commands ------------------------------------------------------------------------------

bool App::_AboutZylAction_Action()
{
    if (mHooks.ShowAbout)
        mHooks.ShowAbout();
    return false;
}

bool App::_FileNew_Action()
{
    DoFileNew();
    return false;
}

bool App::_FileOpen_Action()
{
    // The dialog title is the menu caption without its dots, so that the two stay alike in
    // wording.
    const QString file = platform::Services::FileDialogs().GetOpenFile(
        ZylAction::kMenu_FileOpen().remove(QStringLiteral("...")), FileTypes::DialogFilters(QLatin1String(kOpenTypes)));
    DoFileOpen(file); // a cancelled dialog gives no file: nothing happens
    // The next dialog starts in the file's folder once a window holds the file (it was read).
    if (!file.isEmpty()) {
        // DoFileOpen hands windows the identity, not the path as chosen, so the search must use
        // the same form. If no window holds the file, the dialog folder stays as it was.
        const QString identity = FileIdentity(file);
        for (MainWindowHost* host : ZylRobo::OpenMainWindows())
            if (host->DocumentPath() == identity) {
                platform::DialogFolder::NoteUsed(file);
                break;
            }
    }
    return false;
}

bool App::_FilePreferences_Action()
{
    DoPrefer();
    return false;
}

bool App::_SpecialSerialPortSetting_Action()
{
    return _ControllerPortSetting_Action();
}

bool App::_ControllerPortSetting_Action()
{
    if (mHooks.ShowPortSetting)
        mHooks.ShowPortSetting();
    return false;
}

bool App::_ControllerInformation_Action()
{
    if (mHooks.ControllerInformation)
        mHooks.ControllerInformation();
    return false;
}

bool App::_FileShowSnapshotFolder_Action()
{
    const QString folder = mHooks.SnapshotFolder ? mHooks.SnapshotFolder() : QString();
    if (!folder.isEmpty()) {
        // Made first, so that a folder not yet on disk can be shown too.
        platform::UserFolders::CreateFolder(folder);
        if (!platform::Services::Desktop().OpenWithSystem(folder))
            platform::Services::Messages().ShowMessage(
                tr("The snapshot folder \u201c%1\u201d could not be opened: the system has no program "
                   "that shows folders, or the folder cannot be made.")
                    .arg(QDir::toNativeSeparators(folder)));
    }
    // True in every case, also when no folder is set or opening failed; the other command handlers
    // here return false.
    return true;
}

// ---- documents -----------------------------------------------------------------------------

QString App::FileIdentity(const QString& path)
{
    if (path.isEmpty())
        return QString();
    const QFileInfo info(path);
    const QString canonical = info.canonicalFilePath();
    // Qt gives an empty canonical path for a file that doesn't exist. A missing /tmp/x/../a.txt
    // therefore becomes /tmp/a.txt, with symbolic links left unresolved.
    return canonical.isEmpty() ? QDir::cleanPath(info.absoluteFilePath()) : canonical;
}

void App::DoFileNew()
{
    MainWindowHost* window = mHooks.NewMainWindow ? mHooks.NewMainWindow() : nullptr;
    if (window)
        window->SetFile(QString());
}

void App::DoFileOpen(const QString& file)
{
    if (file.isEmpty())
        return;
    const QString identity = FileIdentity(file);
    for (MainWindowHost* host : ZylRobo::OpenMainWindows()) {
        // Untitled windows have an empty path and are passed over.
        if (!host->DocumentPath().isEmpty() && host->DocumentPath() == identity) {
            platform::BringToFront(host->Window());
            return; // the open window keeps its text, unsaved edits included
        }
    }
    MainWindowHost* window = mHooks.NewMainWindow ? mHooks.NewMainWindow() : nullptr;
    if (window)
        window->SetFile(identity);
}

void App::DoPrefer()
{
    // The dialog changes these globals in place, so the old values are copied before it opens and
    // compared after it returns.
    const bool hadBracketColor = robo3D::gHasBracketColor;
    const QColor bracketColor = robo3D::gBracketColor;
    const QString floorName = robo3D::gFloorName;
    const robo3D::FloorScale floorScale = robo3D::gFloorScale;

    if (mHooks.ShowPreferences)
        mHooks.ShowPreferences();

    // A floor name differing only in case is no change, whereas a difference in one scale axis is
    // enough.
    const bool floorChanged = robo3D::gFloorName.compare(floorName, Qt::CaseInsensitive) != 0 ||
                              robo3D::gFloorScale.X != floorScale.X || robo3D::gFloorScale.Y != floorScale.Y ||
                              robo3D::gFloorScale.Z != floorScale.Z;
    const bool bracketChanged =
        robo3D::gHasBracketColor != hadBracketColor || robo3D::gBracketColor != bracketColor;
    // Each window is told even when both flags are false.
    for (MainWindowHost* host : ZylRobo::OpenMainWindows())
        host->ApplyPreferenceChanges(floorChanged, bracketChanged);
}

QString App::ShortVersion() const
{
    return QStringLiteral(ZYL_VERSION);
}

// ---- Window menu and Open Recent ------------------------------------------------------------

namespace {
// The first Window-menu entry bound to the window, nullptr when there is none.
WindowMenuItem* WindowMenuEntry(const QWidget* window)
{
    const menus::MenuItem* windowMenu = MenuBar1::Instance().Child(QStringLiteral("WindowMenu"));
    // Other kinds of item in the menu fail the cast and are skipped; a missing menu ends the loop
    // at once.
    for (int i = 0; windowMenu && i < windowMenu->Count(); ++i) {
        auto* entry = dynamic_cast<WindowMenuItem*>(windowMenu->Item(i));
        if (entry && entry->IsWindow(window))
            return entry;
    }
    return nullptr;
}
} // namespace

void App::OpenThisWindow(QWidget* window)
{
    if (!window)
        return;
    // A window that loads another file is shown again: it keeps its one entry, under its new
    // title (a second entry would outlive the window).
    if (WindowMenuItem* entry = WindowMenuEntry(window)) {
        entry->SetText(WindowMenuItem::CaptionOf(window));
        return;
    }
    auto entry = std::make_unique<WindowMenuItem>(window);
    entry->SetText(WindowMenuItem::CaptionOf(window));
    menus::MenuItem* windowMenu = platform::NotNil(MenuBar1::Instance().Child(QStringLiteral("WindowMenu")));
    windowMenu->Append(std::move(entry));
}

void App::CloseThisWindow(QWidget* window)
{
    if (WindowMenuItem* entry = WindowMenuEntry(window)) {
        // The entry goes before the window is closed, so a repeated call during that close finds
        // no entry and doesn't close it again.
        entry->Parent()->Remove(entry);
        // The window is asked to close, unless it is already on its way (it has left the list
        // of open main windows first).
        bool listed = false;
        for (MainWindowHost* host : ZylRobo::OpenMainWindows())
            listed = listed || host->Window() == window;
        if (listed && window)
            window->close();
    }
    // Reached without a menu entry too, so a window that had none can still end the run.
    QuitWhenNoMainWindow();
}

void App::ChangeTitleTishWindow(QWidget* window)
{
    if (WindowMenuItem* entry = WindowMenuEntry(window))
        entry->SetText(WindowMenuItem::CaptionOf(window));
}

void App::PushOpenRecent(const QString& file)
{
    const QString identity = FileIdentity(file);
    if (identity.isEmpty())
        return;
    // Slot 0 is an empty placeholder and files start at index 1. Pushing A and then B onto an
    // empty list gives "", B, A, with B above A in the menu.
    if (ZylAction::gRecent.isEmpty())
        ZylAction::gRecent.append(QString());
    for (int i = 1; i < ZylAction::gRecent.size(); ++i)
        if (ZylAction::gRecent[i] == identity)
            return; // a known file changes nothing
    ZylAction::gRecent.insert(1, identity);

    auto entry = std::make_unique<OpenRecentMenuItem>();
    entry->SetText(QFileInfo(identity).fileName());
    // The caption shows just the file name, so the full path is kept here for opening the right
    // one of two files with equal names.
    entry->mFile = identity;
    ++mNext;
    platform::NotNil(::FileOpenRecent(), "FileOpenRecent")->Insert(0, std::move(entry));

    if (!mRecentBatch)
        ZylAction::WriteOpenRecent();
}
