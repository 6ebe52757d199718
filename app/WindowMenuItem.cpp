/*
 * Ties a menu entry to one window through a guarded pointer, which turns null once that window is
 * destroyed.
 */
#include "app/WindowMenuItem.h"

#include "platform/WindowFront.h"

WindowMenuItem::WindowMenuItem(QWidget* window) : MenuItem(QStringLiteral("WindowMenuItem")), mWnd(window) {}

bool WindowMenuItem::IsWindow(const QWidget* window) const
{
    // Without the first test, a null argument would match an entry whose window is gone.
    return window && mWnd.data() == window;
}

bool WindowMenuItem::Event_Action()
{
    platform::BringToFront(mWnd);
    return false;
}

QString WindowMenuItem::CaptionOf(const QWidget* window)
{
    if (!window)
        return QString();
    QString title = window->windowTitle();
    title.remove(QStringLiteral("[*]"));
    return title;
}
