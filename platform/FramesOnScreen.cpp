#include "platform/FramesOnScreen.h"

#include <QApplication>
#include <QEvent>
#include <QPointer>
#include <QScreen>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include <algorithm>
#include <iterator>

namespace platform {

namespace {

// Set from a window's show until a few seconds after its exposure.
const char* const kPlacing = "zylPlacingOnScreen";
// Set while the looks after its exposure run.
const char* const kLooking = "zylLookingOnScreen";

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

// Whether the window system has put the window on the screen with its frame around it, as far as
// the window knows (a frameless window has none to wait for).
bool Framed(const QWidget* w)
{
    const QWindow* window = w->windowHandle();
    if (!window || !window->isExposed())
        return false;
    return w->windowFlags().testFlag(Qt::FramelessWindowHint) || w->frameGeometry() != w->geometry();
}

// The frame of an exposed window may become known a little after its exposure (the window
// manager's frame extents arrive on their own), and a place asked for by the program may reach
// the screen after the window manager's own first placing: the window is looked at again after
// these delays, and its moves are watched until the last one.
const int kLookAgainMs[] = {25, 50, 100, 200, 400, 800, 1600, 3200};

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
            if (IsPlacedWindow(w) && w->property(kPlacing).toBool())
                KeepOnScreen(w);
            break;
        }
        case QEvent::Expose: {
            auto* window = qobject_cast<QWindow*>(target);
            if (!window || !window->isExposed())
                break;
            QWidget* w = WidgetOf(window);
            if (IsPlacedWindow(w) && w->property(kPlacing).toBool() && !w->property(kLooking).toBool()) {
                w->setProperty(kLooking, true);
                LookAgain(w, 0);
            }
            break;
        }
        default:
            break;
        }
        return false;
    }

private:
    // Keeps a framed window on screen and looks again a little later; after the last look the
    // window's placing ends, and the user moves it from then on.
    static void LookAgain(QWidget* w, size_t step)
    {
        if (!w->property(kPlacing).toBool())
            return;
        if (Framed(w))
            KeepOnScreen(w);
        if (step >= std::size(kLookAgainMs)) {
            w->setProperty(kPlacing, QVariant());
            w->setProperty(kLooking, QVariant());
            return;
        }
        QPointer<QWidget> guarded(w);
        QTimer::singleShot(kLookAgainMs[step], w, [guarded, step] {
            if (guarded)
                LookAgain(guarded, step + 1);
        });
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
