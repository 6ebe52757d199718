#pragma once
#include <QString>
#include <cstdint>

class QWidget;

// What the application object needs of a main window. The main window class derives from its
// QWidget class and from this; App makes main windows through a factory that returns one (App::
// SetMainWindowFactory), so a new main window class takes the place of an old one without any
// change to App.
//
// A main window does its own part of the bookkeeping, as documented for the main window:
//   on creation  ZylRobo::AddActiveWindow (number, list of open windows, title "… 01");
//   SetFile      shows the window, ApplicationObject::OpenThisWindow, and for a loaded file
//                ApplicationObject::PushOpenRecent;
//   activation   ZylRobo::SetFrontWindow;
//   on close     ZylRobo::RemoveActiveWindow, then ApplicationObject::CloseThisWindow.
class MainWindowHost {
public:
    virtual ~MainWindowHost() = default;

    virtual QWidget* Window() = 0;
    // The window's number (mWinID), from 1.
    virtual int32_t WinID() const = 0;
    // The window's document (mFile) as a canonical path; empty for an untitled window.
    virtual QString DocumentPath() const = 0;
    // Gives the window its document and shows it: an empty path is a new document; a file is
    // read into the window (a file that cannot be read is reported and closes the window).
    virtual void SetFile(const QString& path) = 0;
    // After the Preferences dialog: a changed floor or bracket setting reaches the window's first
    // robot; the 3D view is redrawn in any case.
    virtual void ApplyPreferenceChanges(bool floorChanged, bool bracketChanged) = 0;

    // The host of a window, nullptr when the window is not a main window.
    static MainWindowHost* Of(QWidget* window);
};
