#pragma once
#include "menus/ApplicationObject.h"
#include "menus/CommandTarget.h"

#include <QObject>
#include <QString>
#include <QStringList>
#include <functional>

class MainWindowHost;

// What App leaves to the rest of the program: how a main window is made and the windows and
// start-up steps that later parts of the program own. AppWiring::Defaults() gives the ones of
// this build; tests put in their own (no splash, no event loop to quit).
struct AppHooks {
    std::function<MainWindowHost*()> NewMainWindow; // a new main window, not yet shown
    std::function<void()> Initialize;               // ZylAction::Initialize
    std::function<void()> ShowSplash;               // modal; closes itself
    std::function<void()> ShowAbout;                // modal About box
    std::function<void()> ShowPreferences;          // the Preferences dialog (returns when closed)
    std::function<void()> ShowPortSetting;          // the serial port dialog
    std::function<void()> ControllerInformation;    // starts the controller information exchange
    std::function<QString()> SnapshotFolder;        // the snapshot folder, empty while none is set
    std::function<void()> QuitEventLoop;            // ends the event loop
};

// The application object: one per run, created at start-up with the menu bar and its eight
// command bindings, living until the program ends. It receives the application's events (Open,
// then the document events; EnableMenuItems at every menu refresh), numbers the main windows,
// keeps the Window menu and Open Recent, and runs the application commands.
//
// Linux: launch arguments are the document events, and the run ends when the last main window
// closes (or when a launch leaves no main window open), since there is no menu bar left then.
class App : public QObject, public ApplicationObject, public menus::CommandTarget {
    Q_OBJECT
public:
    explicit App(AppHooks hooks);
    ~App() override;

    // The application object; nullptr while there is none.
    static App* Instance();

    AppHooks& Hooks() { return mHooks; }

    // The framework's side of a launch: the Open event, then one OpenDocument event per argument
    // (made absolute), or one NewDocument event when there is none. Ends the run when no main
    // window is open afterwards.
    void Launch(const QStringList& arguments);

    // A launch argument as a document's path: a file:// address as its file, a relative path
    // taken from the working folder.
    static QString ArgumentPath(const QString& argument);

    // The documents of a later launch, handed over by its process (SingleInstance): one
    // OpenDocument event each, or a NewDocument event when there are none. While the launch of
    // this run is still going (the splash is up), they wait for its end.
    void OpenDocuments(const QStringList& files);

    // The quit command: closes the main windows in order (each may ask about unsaved changes);
    // a cancelled close stops the quit. The run ends with the last main window.
    void Quit();

    // Events.
    void Event_Open();
    void Event_OpenDocument(const QString& file);
    void Event_NewDocument();
    void Event_EnableMenuItems() override;

    // Command handlers (bound by item name at start-up).
    bool _AboutZylAction_Action();
    bool _FileNew_Action();
    bool _FileOpen_Action();
    bool _FilePreferences_Action();
    bool _SpecialSerialPortSetting_Action();
    bool _ControllerPortSetting_Action();
    bool _ControllerInformation_Action();
    bool _FileShowSnapshotFolder_Action();

    // ApplicationObject
    void DoFileNew() override;
    void DoFileOpen(const QString& file) override;
    void OpenThisWindow(QWidget* window) override;
    void CloseThisWindow(QWidget* window) override;
    void ChangeTitleTishWindow(QWidget* window) override;
    void PushOpenRecent(const QString& file) override;
    QString ShortVersion() const override;

    void DoPrefer();

    // While ZylAction::ReadOpenRecent replays the recent-files file, PushOpenRecent leaves the
    // writing of the file to its end (one write instead of one per entry).
    void SetRecentBatch(bool on) { mRecentBatch = on; }
    bool RecentBatch() const { return mRecentBatch; }

    // The identity of a file: its canonical path (symbolic links resolved), compared exactly;
    // for a file that does not exist, its clean absolute path.
    static QString FileIdentity(const QString& path);

private:
    void _ApplicationAddMenuHandlers();
    void ShowSplashOnce();
    void QuitWhenNoMainWindow();

    AppHooks mHooks;
    bool mLaunching = false;
    bool mQuitPending = false;
    bool mRecentBatch = false;
    QList<QStringList> mHandedOver; // launches that came while this one was still going
};
