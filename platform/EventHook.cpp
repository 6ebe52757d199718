/*
 * An event filter, owned by the control it watches, that passes wheel and context menu events to
 * stored functions. Of finds or makes the control's hook, and the handlers set on it decide what
 * eventFilter intercepts; an event without a handler goes on to the control.
 */
#include "platform/EventHook.h"

#include <QContextMenuEvent>
#include <QMenu>
#include <QWheelEvent>
#include <QWidget>

namespace platform {

EventHook::EventHook(QWidget* control) : QObject(control), mControl(control)
{
    setObjectName(QStringLiteral("zylEventHook"));
    control->installEventFilter(this);
}

EventHook* EventHook::Of(QWidget* control)
{
    if (auto* hook = control->findChild<EventHook*>(QStringLiteral("zylEventHook"), Qt::FindDirectChildrenOnly))
        return hook;
    return new EventHook(control);
}

void EventHook::OnContextMenu(ConstructMenu construct, MenuAction action)
{
    mConstruct = std::move(construct);
    mAction = std::move(action);
}

QMenu* EventHook::RaiseContextMenu(QPoint pos, bool show)
{
    if (!mConstruct)
        return nullptr;
    auto* menu = new QMenu(mControl);
    menu->setAttribute(Qt::WA_DeleteOnClose);
    // A handler that returns false or adds no items leaves nothing to show, so the menu is deleted
    // here: it would never close and delete itself.
    if (!mConstruct(menu, pos.x(), pos.y()) || menu->isEmpty()) {
        delete menu;
        return nullptr;
    }
    connect(menu, &QMenu::triggered, this, [this](QAction* item) {
        if (mAction)
            mAction(item);
    });
    if (show)
        menu->popup(mControl->mapToGlobal(pos));
    return menu;
}

bool EventHook::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != mControl)
        return false;
    if (event->type() == QEvent::Wheel && mWheel) {
        auto* wheel = static_cast<QWheelEvent*>(event);
        const QPoint pos = wheel->position().toPoint();
        // The framework counts wheel steps positive to the right and down (toward the user);
        // Qt counts them positive away from the user. A partial step still counts as one.
        auto steps = [](int angle) { return angle / 120 != 0 ? -angle / 120 : (angle < 0) - (angle > 0); };
        // An angle of 120 gives -1 and -240 gives 2; a partial 60 divides to 0, so its sign alone
        // gives -1.
        const QPoint delta(steps(wheel->angleDelta().x()), steps(wheel->angleDelta().y()));
        return mWheel(pos.x(), pos.y(), delta.x(), delta.y());
    }
    // The event is consumed even when the handler declines, so the control's own menu does not
    // appear instead.
    if (event->type() == QEvent::ContextMenu && mConstruct) {
        RaiseContextMenu(static_cast<QContextMenuEvent*>(event)->pos());
        return true;
    }
    return false;
}

} // namespace platform
