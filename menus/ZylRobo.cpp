/*
 * Keeps one shared list in which element 0 is the front window and the later elements are the open
 * windows, so the front window normally appears twice. Loops over open windows therefore start at
 * 1. The functions that add, remove or activate a window first make sure that element 0 exists.
 */
#include "menus/ZylRobo.h"

#include "menus/ApplicationObject.h"
#include "menus/MainWindowHost.h"
#include "platform/LocalizedText.h"

namespace ZylRobo {

QList<QPointer<QWidget>> gActiveWindow{QPointer<QWidget>()};

namespace {
// The counter used when there is no application object (a main window on its own in a test).
int32_t gSpareWndID = 0;

void EnsureElementZero()
{
    // Without element 0 the writes to gActiveWindow[0] would be out of range, and the first
    // appended window would land in the front slot.
    if (gActiveWindow.isEmpty())
        gActiveWindow.append(QPointer<QWidget>());
}
} // namespace

int32_t AddActiveWindow(QWidget* window)
{
    EnsureElementZero();
    int32_t number;
    if (ApplicationObject* app = ApplicationObject::Instance())
        number = ++app->mWndID;
    else
        number = ++gSpareWndID;
    gActiveWindow.append(QPointer<QWidget>(window));
    gActiveWindow[0] = window;
    return number;
}

void RemoveActiveWindow(int32_t winID)
{
    EnsureElementZero();
    for (int i = 1; i < gActiveWindow.size(); ++i) {
        MainWindowHost* host = MainWindowHost::Of(gActiveWindow[i]);
        if (!gActiveWindow[i] || (host && host->WinID() == winID)) {
            // The next entry moves into position i, so i steps back to keep it from being skipped.
            gActiveWindow.removeAt(i);
            --i; // also drops entries of windows that are already gone
        }
    }
}

void SetFrontWindow(QWidget* window)
{
    EnsureElementZero();
    gActiveWindow[0] = window;
}

QList<MainWindowHost*> OpenMainWindows()
{
    QList<MainWindowHost*> windows;
    for (int i = 1; i < gActiveWindow.size(); ++i)
        if (MainWindowHost* host = MainWindowHost::Of(gActiveWindow[i]))
            windows.append(host);
    return windows;
}

MainWindowHost* FrontMainWindow()
{
    if (gActiveWindow.isEmpty() || !gActiveWindow[0])
        return nullptr;
    // Element 0 can still point to a window that has left the list but is not yet destroyed, so
    // only a match among the later elements counts as open.
    for (int i = 1; i < gActiveWindow.size(); ++i)
        if (gActiveWindow[i] == gActiveWindow[0])
            return MainWindowHost::Of(gActiveWindow[0]);
    return nullptr;
}

QString UntitledTitle(int32_t winID)
{
    // Number 7 reads "07" and number 123 reads "123".
    return platform::Localized(QStringLiteral("ActionWindow.kZylActionSimulator"),
                               QStringLiteral("Zyl Action Simulator")) +
           QLatin1Char(' ') + QStringLiteral("%1").arg(winID, 2, 10, QLatin1Char('0'));
}

void ReleaseActiveWindows()
{
    gActiveWindow = QList<QPointer<QWidget>>{QPointer<QWidget>()};
}

} // namespace ZylRobo

MainWindowHost* MainWindowHost::Of(QWidget* window)
{
    return window ? dynamic_cast<MainWindowHost*>(window) : nullptr;
}
