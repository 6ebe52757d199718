#pragma once
#include <QString>
#include <memory>
#include <vector>

namespace menus {

class MenuBar;

// What kind of entry an item is. The platform places the three role kinds itself on some
// systems; here they stay where the model puts them.
enum class MenuItemKind {
    Item,            // a plain command
    Menu,            // a menu title or a submenu: an item with children
    Separator,       // the caption "-"
    ApplicationItem, // About
    PreferencesItem, // Preferences
    QuitItem,        // Quit: the platform quits, no handler of the program is bound to it
};

// One entry of the menu model, toolkit-neutral: name, index (only the indexed command family
// has one), caption, shortcut in the notation "Cmd+N" / "Cmd+Shift+Z", kind, auto-enable flag,
// and the run-time state (enabled, visible) that the menu refresh sets. Items form a tree
// under a MenuBar; every change is told to the bar's observers, so that every window's menu
// bar shows the one model.
class MenuItem {
public:
    explicit MenuItem(QString name = QString(), MenuItemKind kind = MenuItemKind::Item);
    virtual ~MenuItem();
    MenuItem(const MenuItem&) = delete;
    MenuItem& operator=(const MenuItem&) = delete;

    const QString& Name() const { return mName; }
    void SetName(const QString& name) { mName = name; }
    // -1 when the item has no index.
    int Index() const { return mIndex; }
    void SetIndex(int index) { mIndex = index; }
    MenuItemKind Kind() const { return mKind; }
    bool IsSeparator() const { return mKind == MenuItemKind::Separator || mText == QLatin1String("-"); }
    bool IsMenu() const { return mKind == MenuItemKind::Menu || !mChildren.empty(); }

    const QString& Text() const { return mText; }
    void SetText(const QString& text);
    const QString& KeyboardShortcut() const { return mShortcut; }
    void SetKeyboardShortcut(const QString& shortcut);
    bool AutoEnable() const { return mAutoEnable; }
    void SetAutoEnable(bool on) { mAutoEnable = on; }
    bool Enabled() const { return mEnabled; }
    void SetEnabled(bool on);
    void Enable() { SetEnabled(true); }
    bool Visible() const { return mVisible; }
    void SetVisible(bool on);

    // Tree.
    MenuItem* Parent() const { return mParent; }
    int Count() const { return static_cast<int>(mChildren.size()); }
    // The child at a position, nullptr outside 0..Count()-1.
    MenuItem* Item(int position) const;
    // Position of a direct child, -1 when it is not one.
    int PositionOf(const MenuItem* child) const;
    // The direct child of that name, nullptr when there is none.
    MenuItem* Child(const QString& name) const;
    // The first item of that name anywhere below (depth first, in menu order), nullptr when none.
    MenuItem* FindItem(const QString& name) const;
    // The same, for an item that also carries that index.
    MenuItem* FindItem(const QString& name, int index) const;

    // Appends or inserts a child (a position outside 0..Count() appends); returns it.
    MenuItem& Append(std::unique_ptr<MenuItem> child);
    MenuItem& Insert(int position, std::unique_ptr<MenuItem> child);
    // Takes a child out; nullptr when the position or the item is not a child.
    std::unique_ptr<MenuItem> Remove(int position);
    std::unique_ptr<MenuItem> Remove(const MenuItem* child);

    // The item's own Action event, which runs before any bound handler. True means handled:
    // nothing else runs. Plain items have none.
    virtual bool Event_Action() { return false; }

    // The bar this item belongs to, nullptr while it is not attached.
    MenuBar* Bar() const;

    // Calls f(MenuItem&) for every item below, depth first in menu order (not this one).
    template <class F>
    void ForEachDescendant(F&& f) const
    {
        for (const auto& child : mChildren) {
            f(*child);
            child->ForEachDescendant(f);
        }
    }

protected:
    void NotifyChanged();

private:
    QString mName;
    int mIndex = -1;
    MenuItemKind mKind;
    QString mText;
    QString mShortcut;
    bool mAutoEnable = true;
    bool mEnabled = true;
    bool mVisible = true;
    MenuItem* mParent = nullptr;
    std::vector<std::unique_ptr<MenuItem>> mChildren;
};

} // namespace menus
