/*
 * Decides which menu items are enabled and carries a chosen item to whoever handles it. Refresh
 * resets the shared model and lets the application, the window and the focused controls adjust it;
 * Dispatch walks the opposite way and stops at the first one that reports success. Both take the
 * focus chain at the moment of the call and hold widgets through QPointer, because a handler may
 * destroy a window or control during the walk.
 */
#include "menus/MenuRouter.h"

#include "menus/CommandTarget.h"
#include "menus/MenuBar1.h"
#include "widgets/MyActionFieldClass.h"
#include "platform/HandlerGuard.h"
#include "platform/TextEntryGuard.h"

#include <QApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTextEdit>
#include <QWidget>
#include <optional>
#include <vector>

namespace menus {

namespace {

// Not owned: whoever sets it must keep the object alive, or set nullptr before it goes, as both
// walks test it only for null.
CommandTarget* gApplication = nullptr;
std::function<void()> gQuit;

// One widget's part in the chain: its EnableMenuItems and its handlers.
struct ControlStage {
    QPointer<QWidget> widget;
    CommandTarget* target = nullptr;
};

void SetItemEnabled(const QString& name, bool enabled)
{
    if (MenuItem* item = MenuBar1::Instance().FindItem(name))
        item->SetEnabled(enabled);
}

// The standard editing of a text control, for the items that have no handler of the program.
std::optional<bool> StandardEditing(QWidget* widget, const QString& name)
{
    // The field's own undo and select-all come before the general text handling; its other
    // commands fall through to that.
    if (auto* field = qobject_cast<MyActionFieldClass*>(widget)) {
        if (name == QLatin1String("EditUndo"))
            return field->_EditUndo_Action();
        if (name == QLatin1String("EditSelectAll"))
            return field->_EditSelectAll_Action();
    }
    // A text area pastes text only, whatever the clipboard holds (line edits do already).
    if (name == QLatin1String("EditPaste") && platform::TextEntryGuard::Paste(widget))
        return true;
    // True means the command was recognised, even if nothing was selected. No value means it is
    // not an editing command here, so Dispatch tries the next container: EditUndo on a plain line
    // edit gives no value.
    auto run = [&](auto* edit, auto clear) -> std::optional<bool> {
        if (name == QLatin1String("EditCut"))
            edit->cut();
        else if (name == QLatin1String("EditCopy"))
            edit->copy();
        else if (name == QLatin1String("EditPaste"))
            edit->paste();
        else if (name == QLatin1String("EditClear"))
            clear(edit);
        else if (name == QLatin1String("EditSelectAll"))
            edit->selectAll();
        else
            return std::nullopt;
        return true;
    };
    // Removes the selection only, since clear() on the edit would empty the whole document.
    // textCursor() returns a copy, so the changed cursor is set back.
    auto clearCursor = [](auto* edit) {
        QTextCursor cursor = edit->textCursor();
        cursor.removeSelectedText();
        edit->setTextCursor(cursor);
    };
    if (auto* plain = qobject_cast<QPlainTextEdit*>(widget))
        return plain->isReadOnly() ? std::nullopt : run(plain, clearCursor);
    if (auto* rich = qobject_cast<QTextEdit*>(widget))
        return rich->isReadOnly() ? std::nullopt : run(rich, clearCursor);
    if (auto* line = qobject_cast<QLineEdit*>(widget))
        return line->isReadOnly() ? std::nullopt : run(line, [](QLineEdit* e) {
            if (e->hasSelectedText())
                e->del();
        });
    return std::nullopt;
}

// The focused control and the widgets that contain it, up to (not including) the window,
// innermost first.
std::vector<QPointer<QWidget>> FocusChain(QWidget* window)
{
    std::vector<QPointer<QWidget>> chain;
    QWidget* focus = QApplication::focusWidget();
    // Focus in another window, such as a dialog in front, gives an empty chain, so its controls do
    // not receive this window's commands.
    if (!window || !focus || focus->window() != window)
        return chain;
    for (QWidget* w = focus; w && w != window; w = w->parentWidget())
        chain.emplace_back(w);
    return chain;
}

CommandTarget* TargetOf(QWidget* widget)
{
    return widget ? dynamic_cast<CommandTarget*>(widget) : nullptr;
}

void EnableControl(QWidget* widget)
{
    if (CommandTarget* target = TargetOf(widget)) {
        target->Event_EnableMenuItems();
        return;
    }
    if (auto* field = qobject_cast<MyActionFieldClass*>(widget))
        field->Event_EnableMenuItems(&SetItemEnabled);
}

} // namespace

void MenuRouter::SetApplication(CommandTarget* application)
{
    gApplication = application;
}

CommandTarget* MenuRouter::Application()
{
    return gApplication;
}

void MenuRouter::SetQuitHandler(std::function<void()> quit)
{
    gQuit = std::move(quit);
}

void MenuRouter::Refresh(QWidget* window)
{
    QPointer<QWidget> front(window);
    platform::HandlerGuard::Run(QStringLiteral("EnableMenuItems"), [&] {
        // Must come first: it wipes the state left by an earlier refresh, perhaps for another
        // window, before the handlers adjust it.
        MenuBar1::Instance().ResetEnabledToAutoEnable();
        if (gApplication)
            gApplication->Event_EnableMenuItems();
        if (CommandTarget* target = TargetOf(front))
            target->Event_EnableMenuItems();
        const auto chain = FocusChain(front);
        for (auto it = chain.rbegin(); it != chain.rend(); ++it)
            if (*it)
                EnableControl(*it);
    });
}

bool MenuRouter::Dispatch(QWidget* window, MenuItem& item)
{
    if (!item.Enabled())
        return false;
    // Copied now because the item's own action may delete the item, for example by rebuilding a
    // menu.
    const QString name = item.Name();
    const int index = item.Index();
    const bool quit = item.Kind() == MenuItemKind::QuitItem;
    QPointer<QWidget> front(window);
    bool handled = false;
    platform::HandlerGuard::Run(QStringLiteral("menu ") + name, [&] {
        if (item.Event_Action()) { // the item may be gone after this
            handled = true;
            return;
        }
        if (quit) {
            if (gQuit)
                gQuit();
            handled = true;
            return;
        }
        for (const QPointer<QWidget>& control : FocusChain(front)) {
            if (!control)
                continue;
            if (CommandTarget* target = TargetOf(control)) {
                // A handler that returns false, or a missing one, passes the command outwards. A
                // CommandTarget never gets the standard editing.
                if (const auto result = target->Handlers().Invoke(name, index); result && *result) {
                    handled = true;
                    return;
                }
                continue;
            }
            // Three outcomes: true ends the walk, no value tries the next container, and false,
            // which only the editor field's own actions can give, skips the remaining containers.
            if (const auto result = StandardEditing(control, name)) {
                handled = *result;
                if (handled)
                    return;
                break; // the control had its say; the command goes on to the window
            }
        }
        if (CommandTarget* target = TargetOf(front)) {
            if (const auto result = target->Handlers().Invoke(name, index); result && *result) {
                handled = true;
                return;
            }
        }
        if (gApplication) {
            if (const auto result = gApplication->Handlers().Invoke(name, index); result && *result)
                handled = true;
        }
    });
    return handled;
}

int MenuRouter::WindowCount()
{
    int count = 0;
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (!w->isWindow() || !w->isVisible())
            continue;
        const Qt::WindowType type = w->windowType();
        // Popups, tooltips and splash screens have other types and stay out; a minimised window is
        // still visible to Qt and counts.
        if (type == Qt::Window || type == Qt::Dialog || type == Qt::Sheet || type == Qt::Drawer || type == Qt::Tool)
            ++count;
    }
    return count;
}

} // namespace menus
