#pragma once
#include "menus/MenuBar.h"

#include <QHash>
#include <QKeySequence>
#include <QObject>
#include <QMenuBar>
#include <QPointer>
#include <QSet>
#include <QWidget>

class QAction;
class QMenu;

namespace menus {

// The Qt face of the one menu model: every main window gets its own QMenuBar built from the
// model and kept in step with it (captions, shortcuts, enabled and visible states, and the
// entries added at run time to the Window and Open Recent menus). Before a menu of the bar
// shows, and before a key that is one of the model's shortcuts is handled in the window, the
// menu refresh runs (MenuRouter::Refresh), so a shortcut works exactly when its item is enabled.
// Choosing an item hands it to MenuRouter::Dispatch. Shortcuts in the model's notation ("Cmd+N")
// become Ctrl shortcuts. Titles and entries get Alt-key letters (AssignMnemonics), so Alt+F opens
// the File menu instead of reaching the focused editor.
//
// The adapter is owned by its QMenuBar, which the window owns once it is installed.
class QtMenuBar : public QObject, public MenuObserver {
    Q_OBJECT
public:
    QtMenuBar(MenuBar& model, QWidget* window);
    ~QtMenuBar() override;

    // Builds an adapter for the window and installs its menu bar (QMainWindow::setMenuBar, or
    // the menu bar of the window's layout). Returns the adapter.
    static QtMenuBar* Install(MenuBar& model, QWidget* window);
    // The adapter of a window, nullptr when it has none.
    static QtMenuBar* ForWindow(const QWidget* window);

    QMenuBar* Bar() const { return mBar; }
    QWidget* Window() const { return mWindow; }
    MenuBar* Model() const { return mModel; }

    // The Qt action that shows an item (a submenu's menu action for a submenu), nullptr when
    // the item is not shown here.
    QAction* ActionFor(const MenuItem& item) const;
    QMenu* MenuFor(const MenuItem& item) const;

    // Runs the menu refresh for this window.
    void Refresh();
    // True when some item of the model has this shortcut.
    bool HasShortcut(const QKeySequence& keys) const;

    // The model's notation ("Cmd+Shift+Z") as a Qt key sequence (Ctrl+Shift+Z).
    static QKeySequence ToKeySequence(const QString& shortcut);

    // MenuObserver
    void ItemChanged(const MenuItem& item) override;
    void ChildrenChanged(const MenuItem& parent) override;
    void BarDestroyed() override;

private:
    void BuildAll();
    void BuildChildren(const MenuItem& parent, QWidget* container);
    void Forget(const MenuItem& parent);
    void Apply(const MenuItem& item);
    void UpdateSubmenuState(const MenuItem& submenu);
    void Trigger(const MenuItem* item);
    // The caption as shown, with its Alt-key letter among the entries of its level.
    QString CaptionFor(const MenuItem& item);
    void AssignLevel(const MenuItem& parent);

    MenuBar* mModel;
    QPointer<QWidget> mWindow;
    QPointer<QMenuBar> mBar;
    QHash<const MenuItem*, QAction*> mActions;
    QHash<const MenuItem*, QMenu*> mMenus;
    QHash<const MenuItem*, QList<const MenuItem*>> mShownChildren;
    struct Caption {
        QString source; // the item's text the caption was made from
        QString shown;  // in Qt form, with "&" before its Alt-key letter
    };
    QHash<const MenuItem*, Caption> mCaptions;
    // The key combinations of every shortcut shown, rebuilt when a shortcut changed: looked up
    // at every key press.
    mutable QSet<int> mShortcutKeys;
    mutable bool mShortcutKeysStale = true;
};

} // namespace menus
