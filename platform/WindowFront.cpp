/*
 * Clears only the minimized bit of a window's state, then shows, raises and activates it; null
 * does nothing.
 */
#include "platform/WindowFront.h"

#include <QWidget>

namespace platform {

void BringToFront(QWidget* window)
{
    if (!window)
        return;
    if (window->isMinimized())
        window->setWindowState((window->windowState() & ~Qt::WindowMinimized) | Qt::WindowActive);
    window->show();
    window->raise();
    window->activateWindow();
}

} // namespace platform
