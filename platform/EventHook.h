#pragma once
#include <QObject>
#include <QPoint>
#include <functional>

class QAction;
class QMenu;
class QWidget;

namespace platform {

// Control events that Qt delivers as virtual functions, handed to functions instead: the mouse
// wheel (pointer x, y and the wheel's steps, positive to the right and down, toward the user;
// returning true keeps the control from handling the wheel itself) and the contextual menu (the
// handler fills the menu it is given and returns true to show it; choosing an item runs the item
// handler). One hook per control, made on first use and owned by the control.
class EventHook : public QObject {
    Q_OBJECT
public:
    using Wheel = std::function<bool(int x, int y, int deltaX, int deltaY)>;
    using ConstructMenu = std::function<bool(QMenu* menu, int x, int y)>;
    using MenuAction = std::function<bool(QAction* item)>;

    static EventHook* Of(QWidget* control);

    void OnWheel(Wheel handler) { mWheel = std::move(handler); }
    void OnContextMenu(ConstructMenu construct, MenuAction action);

    // Raises the contextual menu as a right click at pos does; returns the menu it would show
    // (owned by the control, deleted when it closes) or nullptr when the handler declined.
    QMenu* RaiseContextMenu(QPoint pos, bool show = true);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    explicit EventHook(QWidget* control);

    QWidget* mControl;
    Wheel mWheel;
    ConstructMenu mConstruct;
    MenuAction mAction;
};

} // namespace platform
