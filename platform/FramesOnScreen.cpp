#include "platform/FramesOnScreen.h"

#include <QApplication>
#include <QEvent>
#include <QScreen>
#include <QWidget>
#include <QWindow>

#include <algorithm>

namespace platform {

namespace {

// Set from a window's show until it has been exposed with its frame on screen.
const char* const kPlacing = "zylPlacingOnScreen";

bool IsPlacedWindow(const QWidget* w)
{
    if (!w || !w->isWindow())
        return false;
    const Qt::WindowType type = w->windowType();
    return type != Qt::Popup && type != Qt::ToolTip && type != Qt::Desktop && type != Qt::SubWindow;
}

QWidget* WidgetOf(const QWindow* window)
{
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->windowHandle() == window)
            return w;
    return nullptr;
}

// Moves the window so that its frame's top-left corner lies in its screen's available area;
// answers whether it was there already.
bool KeepOnScreen(QWidget* w)
{
    const QScreen* screen = w->screen();
    if (!screen)
        return true;
    const QRect area = screen->availableGeometry();
    const QRect frame = w->frameGeometry();
    QPoint place = frame.topLeft();
    place.setX(std::clamp(place.x(), area.left(), std::max(area.left(), area.right())));
    place.setY(std::clamp(place.y(), area.top(), std::max(area.top(), area.bottom())));
    if (place == frame.topLeft())
        return true;
    w->move(place); // a window's move places its frame, as far as the frame is known
    return false;
}

class Keeper : public QObject {
protected:
    bool eventFilter(QObject* target, QEvent* event) override
    {
        switch (event->type()) {
        case QEvent::Show: {
            auto* w = qobject_cast<QWidget*>(target);
            if (IsPlacedWindow(w)) {
                w->setProperty(kPlacing, true);
                KeepOnScreen(w);
            }
            break;
        }
        case QEvent::Move: {
            auto* w = qobject_cast<QWidget*>(target);
            if (IsPlacedWindow(w) && w->property(kPlacing).toBool() && KeepOnScreen(w) && w->windowHandle() &&
                w->windowHandle()->isExposed())
                w->setProperty(kPlacing, QVariant()); // placed: the user moves it from now on
            break;
        }
        case QEvent::Expose: {
            // Framed by the window manager and on the screen: the frame is known now.
            auto* window = qobject_cast<QWindow*>(target);
            if (!window || !window->isExposed())
                break;
            QWidget* w = WidgetOf(window);
            if (IsPlacedWindow(w) && w->property(kPlacing).toBool() && KeepOnScreen(w))
                w->setProperty(kPlacing, QVariant());
            break;
        }
        default:
            break;
        }
        return false;
    }
};

} // namespace

void FramesOnScreen::Install()
{
    static Keeper* keeper = nullptr;
    if (keeper || !qApp)
        return;
    keeper = new Keeper; // lives as long as the process
    qApp->installEventFilter(keeper);
}

} // namespace platform
