/*
 * Forms the root of a menu tree and passes each change, reported by the items through
 * MenuItem::Bar, to the observers, which it does not own.
 */
#include "menus/MenuBar.h"

#include <algorithm>

namespace menus {

MenuBar::MenuBar() : MenuItem(QString(), MenuItemKind::Menu) {}

MenuBar::~MenuBar()
{
    // Works on a copy with the list already emptied, so an observer may call RemoveObserver from
    // BarDestroyed.
    const std::vector<MenuObserver*> observers = mObservers;
    mObservers.clear();
    for (MenuObserver* observer : observers)
        observer->BarDestroyed();
}

void MenuBar::AddObserver(MenuObserver* observer)
{
    if (observer && std::find(mObservers.begin(), mObservers.end(), observer) == mObservers.end())
        mObservers.push_back(observer);
}

void MenuBar::RemoveObserver(MenuObserver* observer)
{
    mObservers.erase(std::remove(mObservers.begin(), mObservers.end(), observer), mObservers.end());
}

void MenuBar::TellItemChanged(const MenuItem& item)
{
    const std::vector<MenuObserver*> observers = mObservers;
    // The second lookup skips an observer that an earlier one removed during this round.
    for (MenuObserver* observer : observers)
        if (std::find(mObservers.begin(), mObservers.end(), observer) != mObservers.end())
            observer->ItemChanged(item);
}

void MenuBar::TellChildrenChanged(const MenuItem& parent)
{
    const std::vector<MenuObserver*> observers = mObservers;
    for (MenuObserver* observer : observers)
        if (std::find(mObservers.begin(), mObservers.end(), observer) != mObservers.end())
            observer->ChildrenChanged(parent);
}

void MenuBar::ResetEnabledToAutoEnable()
{
    // SetEnabled reports only real changes, so items already in the right state cause no
    // notification.
    ForEachDescendant([](MenuItem& item) { item.SetEnabled(item.AutoEnable()); });
}

} // namespace menus
