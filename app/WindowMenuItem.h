#pragma once
#include "menus/MenuItem.h"

#include <QPointer>
#include <QWidget>

// An entry of the Window menu: it stands for one shown main window and brings it to the front.
class WindowMenuItem : public menus::MenuItem {
public:
    // Constructor: binds the entry to the window (mWnd), for good.
    explicit WindowMenuItem(QWidget* window);

    // True when the entry is bound to that very window.
    bool IsWindow(const QWidget* window) const;

    // Shows the window (to the front); reports the event as not handled.
    bool Event_Action() override;

    // A window's title as an entry shows it (without the "[*]" modified-mark placeholder).
    static QString CaptionOf(const QWidget* window);

    QPointer<QWidget> mWnd;
};
