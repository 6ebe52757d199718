/*
 * Implements the tree of menu items: each item owns its children and holds a plain pointer back to
 * its parent. Setters and child changes climb to the root through Bar and report there, so
 * observers hear of every effective change in a tree that hangs under a MenuBar. A tree without
 * such a root changes silently, which lets a submenu be put together first and announced once,
 * when it is inserted.
 */
#include "menus/MenuItem.h"

#include "menus/MenuBar.h"

namespace menus {

MenuItem::MenuItem(QString name, MenuItemKind kind) : mName(std::move(name)), mKind(kind)
{
    if (kind == MenuItemKind::Separator)
        mText = QStringLiteral("-");
}

MenuItem::~MenuItem() = default;

void MenuItem::SetText(const QString& text)
{
    // Setting the same value again is not reported, so a refresh that repeats its settings causes
    // no work in the views.
    if (mText == text)
        return;
    mText = text;
    NotifyChanged();
}

void MenuItem::SetKeyboardShortcut(const QString& shortcut)
{
    if (mShortcut == shortcut)
        return;
    mShortcut = shortcut;
    NotifyChanged();
}

void MenuItem::SetEnabled(bool on)
{
    if (mEnabled == on)
        return;
    mEnabled = on;
    NotifyChanged();
}

void MenuItem::SetVisible(bool on)
{
    if (mVisible == on)
        return;
    mVisible = on;
    NotifyChanged();
}

MenuItem* MenuItem::Item(int position) const
{
    if (position < 0 || position >= Count())
        return nullptr;
    return mChildren[static_cast<size_t>(position)].get();
}

int MenuItem::PositionOf(const MenuItem* child) const
{
    for (int i = 0; i < Count(); ++i)
        if (mChildren[static_cast<size_t>(i)].get() == child)
            return i;
    return -1;
}

MenuItem* MenuItem::Child(const QString& name) const
{
    for (const auto& child : mChildren)
        if (child->mName == name)
            return child.get();
    return nullptr;
}

MenuItem* MenuItem::FindItem(const QString& name) const
{
    // Depth first, in menu order: an item is tested before its descendants, and its whole submenu
    // before its next sibling.
    for (const auto& child : mChildren) {
        if (child->mName == name)
            return child.get();
        if (MenuItem* found = child->FindItem(name))
            return found;
    }
    return nullptr;
}

MenuItem* MenuItem::FindItem(const QString& name, int index) const
{
    for (const auto& child : mChildren) {
        if (child->mName == name && child->mIndex == index)
            return child.get();
        if (MenuItem* found = child->FindItem(name, index))
            return found;
    }
    return nullptr;
}

MenuItem& MenuItem::Append(std::unique_ptr<MenuItem> child)
{
    return Insert(Count(), std::move(child));
}

MenuItem& MenuItem::Insert(int position, std::unique_ptr<MenuItem> child)
{
    // A position out of range appends instead of failing.
    if (position < 0 || position > Count())
        position = Count();
    child->mParent = this;
    MenuItem& added = *child;
    mChildren.insert(mChildren.begin() + position, std::move(child));
    // Told only after the child is in place, so observers see the finished list.
    if (MenuBar* bar = Bar())
        bar->TellChildrenChanged(*this);
    return added;
}

std::unique_ptr<MenuItem> MenuItem::Remove(int position)
{
    if (position < 0 || position >= Count())
        return nullptr;
    std::unique_ptr<MenuItem> taken = std::move(mChildren[static_cast<size_t>(position)]);
    mChildren.erase(mChildren.begin() + position);
    // The removed item no longer reaches the bar, and the caller now owns it; ignoring the result
    // deletes it with its submenu.
    taken->mParent = nullptr;
    if (MenuBar* bar = Bar())
        bar->TellChildrenChanged(*this);
    return taken;
}

std::unique_ptr<MenuItem> MenuItem::Remove(const MenuItem* child)
{
    // An item that is not a direct child gives position -1, for which Remove returns nullptr.
    return Remove(PositionOf(child));
}

MenuBar* MenuItem::Bar() const
{
    const MenuItem* root = this;
    while (root->mParent)
        root = root->mParent;
    // Gives nullptr when the topmost item is not a MenuBar.
    return dynamic_cast<MenuBar*>(const_cast<MenuItem*>(root));
}

void MenuItem::NotifyChanged()
{
    if (MenuBar* bar = Bar())
        bar->TellItemChanged(*this);
}

} // namespace menus
