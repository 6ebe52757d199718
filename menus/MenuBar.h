#pragma once
#include "menus/MenuItem.h"

#include <vector>

namespace menus {

// Told about every change of a menu bar's items, so that a view of the bar can follow.
class MenuObserver {
public:
    virtual ~MenuObserver() = default;
    // Caption, shortcut, enabled or visible state of one item changed.
    virtual void ItemChanged(const MenuItem& item) = 0;
    // Children were added to or removed from this item.
    virtual void ChildrenChanged(const MenuItem& parent) = 0;
    // The bar is going away; the observer must not touch it any more.
    virtual void BarDestroyed() = 0;
};

// The root of a menu model: its direct children are the menu titles.
class MenuBar : public MenuItem {
public:
    MenuBar();
    ~MenuBar() override;

    void AddObserver(MenuObserver* observer);
    void RemoveObserver(MenuObserver* observer);

    void TellItemChanged(const MenuItem& item);
    void TellChildrenChanged(const MenuItem& parent);

    // Every item of the bar takes the enabled state of its auto-enable flag: the first step of
    // every menu refresh, before the EnableMenuItems handlers run.
    void ResetEnabledToAutoEnable();

private:
    std::vector<MenuObserver*> mObservers;
};

} // namespace menus
