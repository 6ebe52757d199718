#pragma once
#include <QList>
#include <QPointer>
#include <QWidget>
#include <cstdint>

class MainWindowHost;

// The list of open main windows that the whole program shares.
namespace ZylRobo {

// Elements 1 to n: the open main windows in opening order. Element 0: the most recently
// activated main window (kept after that window closes; the QPointer then reads null, so a
// closed window is never written to). Starts as the one empty element 0.
extern QList<QPointer<QWidget>> gActiveWindow;

// A new main window's first steps: adds 1 to the application's window counter (mWndID) and
// returns the new value as the window's number, appends the window to the open windows and makes
// it element 0.
int32_t AddActiveWindow(QWidget* window);
// A closing main window leaves elements 1 to n (found by its number). Element 0 stays.
void RemoveActiveWindow(int32_t winID);
// Activation: the window becomes element 0.
void SetFrontWindow(QWidget* window);

// The open main windows (elements 1 to n that still exist), in opening order.
QList<MainWindowHost*> OpenMainWindows();
// The most recently activated main window when it is still open, else nullptr.
MainWindowHost* FrontMainWindow();

// The title of a main window before it has a document: "Zyl Action Simulator 01" (the localized
// ActionWindow.kZylActionSimulator, a space and the number with at least two digits).
QString UntitledTitle(int32_t winID);

// End of the run: back to the one empty element 0.
void ReleaseActiveWindows();

} // namespace ZylRobo
