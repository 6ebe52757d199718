#include "app/WindowMenuItem.h"

WindowMenuItem::WindowMenuItem(QWidget* window) : MenuItem(QStringLiteral("WindowMenuItem")), mWnd(window) {}

bool WindowMenuItem::IsWindow(const QWidget* window) const
{
    return window && mWnd.data() == window;
}

bool WindowMenuItem::Event_Action()
{
    if (mWnd) {
        mWnd->show();
        mWnd->raise();
        mWnd->activateWindow();
    }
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
