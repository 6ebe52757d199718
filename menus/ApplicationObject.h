#pragma once
#include <QString>
#include <cstdint>

class QWidget;

// What the rest of the program reaches of the application object App: the window counter, the
// Window-menu and Open Recent bookkeeping, and opening documents. App (in app/) is the one
// implementation; the libraries below app/ (main window, controller link, snapshots, palette,
// preferences) reach it through ApplicationObject::Instance().
class ApplicationObject {
public:
    virtual ~ApplicationObject();
    ApplicationObject(const ApplicationObject&) = delete;
    ApplicationObject& operator=(const ApplicationObject&) = delete;

    // The application object, nullptr while there is none.
    static ApplicationObject* Instance();

    // Set once the first document event of the run has shown the splash; never cleared.
    bool mAppStart = false;
    // Main windows created so far: each new main window adds 1 and takes the new value as its
    // number, so numbers are never reused in a run.
    int32_t mWndID = 0;
    // Entries added to the recent list in this run.
    int32_t mNext = 0;

    // A shown main window joins the Window menu.
    virtual void OpenThisWindow(QWidget* window) = 0;
    // A closing main window leaves the Window menu (called from its close, after it has left
    // ZylRobo::gActiveWindow). The last main window to go ends the run.
    virtual void CloseThisWindow(QWidget* window) = 0;
    // The window's Window-menu entry takes the window's current title.
    virtual void ChangeTitleTishWindow(QWidget* window) = 0;
    // A file loaded into a main window joins the recent list (and OpenRecent.prf).
    virtual void PushOpenRecent(const QString& file) = 0;

    // A new untitled main window.
    virtual void DoFileNew() = 0;
    // The file's main window to the front, or the file in a new main window.
    virtual void DoFileOpen(const QString& file) = 0;

    // The short version text ("1.0.0") of the About box and the splash.
    virtual QString ShortVersion() const = 0;

protected:
    ApplicationObject();
};
