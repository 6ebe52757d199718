#pragma once
#include <QString>
#include <functional>

class QWidget;

namespace menus {

class CommandTarget;
class MenuItem;

// Command routing as the framework did it. A chosen item first runs its own Action; then the
// command goes to the focused control (and the controls that contain it, innermost first), then
// to the front window, then to the application, until a handler bound to the item's name
// returns true. The menu refresh runs the other way round: every item takes its auto-enable
// state, then the EnableMenuItems of the application, of the front window and of the focused
// controls (outermost first) adjust it, so the most specific one has the last word.
//
// A widget takes part when it derives from CommandTarget. Text controls without handlers of
// their own get the standard editing commands (EditCut, EditCopy, EditPaste, EditClear,
// EditSelectAll), and the program editor field (MyActionFieldClass) its Undo and Select All.
// Every refresh and every command runs behind HandlerGuard: no exception leaves them.
class MenuRouter {
public:
    // The application object, last in the chain (nullptr: none).
    static void SetApplication(CommandTarget* application);
    static CommandTarget* Application();

    // What the quit item does (the platform's quit); nothing when unset.
    static void SetQuitHandler(std::function<void()> quit);

    // The menu refresh for a window (nullptr: only the application takes part).
    static void Refresh(QWidget* window);

    // Runs a chosen item in the context of a window. True when something handled it. A disabled
    // item does nothing.
    static bool Dispatch(QWidget* window, MenuItem& item);

    // The number of open windows, as the framework counted them: shown top-level windows and
    // dialogs (menus, tooltips and the like do not count).
    static int WindowCount();
};

} // namespace menus
