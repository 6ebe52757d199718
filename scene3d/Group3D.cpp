/*
 * Keeps an ordered list of shared elements and the parent link of each. Every way in passes
 * Accepts and then Adopt, so the list holds no nulls and no loops; the ways out call Release. One
 * element may sit in several slots or groups, but its parent is only the group that adopted it
 * last.
 */
#include "scene3d/Group3D.h"

#include <algorithm>
#include <unordered_set>

namespace scene3d {

Group3D::~Group3D()
{
    // Items can outlive the group through other shared pointers, so their raw parent pointer must
    // not be left behind.
    for (const ElementPtr& e : mItems)
        Release(e.get());
}

ElementPtr Group3D::Item(int i) const
{
    if (i < 0 || i >= Count())
        return nullptr;
    return mItems[static_cast<std::size_t>(i)];
}

bool Group3D::Accepts(const ElementPtr& e) const
{
    if (!e || e.get() == this)
        return false;
    if (!e->IsGroup())
        return true;
    // Refuse loops: e must not hold this group at any depth. An element remembers only the
    // group it was put into last, so the items are searched, not the parents.
    std::vector<const Group3D*> pending{static_cast<const Group3D*>(e.get())};
    // A subgroup can be reached by more than one path; this set makes sure it is searched once.
    std::unordered_set<const Group3D*> seen;
    while (!pending.empty()) {
        const Group3D* g = pending.back();
        pending.pop_back();
        if (!seen.insert(g).second)
            continue;
        for (const ElementPtr& item : g->mItems) {
            if (item.get() == this)
                return false;
            if (item->IsGroup())
                pending.push_back(static_cast<const Group3D*>(item.get()));
        }
    }
    return true;
}

bool Group3D::Append(ElementPtr e)
{
    if (!Accepts(e))
        return false;
    // Adopt has to come first, because e is null after the move.
    Adopt(e.get());
    mItems.push_back(std::move(e));
    return true;
}

bool Group3D::SetItem(int i, ElementPtr e)
{
    if (i < 0 || i >= Count() || !Accepts(e))
        return false;
    ElementPtr& slot = mItems[static_cast<std::size_t>(i)];
    if (slot.get() != e.get()) {
        // Keep the replaced item alive until it has been let go of: the slot may hold its last
        // reference.
        const ElementPtr old = std::move(slot);
        slot = std::move(e);
        // The old item may still fill another slot here, and then it keeps this group as its
        // parent.
        if (IndexOf(old.get()) < 0)
            Release(old.get());
    }
    Adopt(slot.get());
    return true;
}

bool Group3D::Insert(int i, ElementPtr e)
{
    if (i < 0 || i > Count() || !Accepts(e))
        return false;
    Adopt(e.get());
    mItems.insert(mItems.begin() + i, std::move(e));
    return true;
}

bool Group3D::Remove(int i)
{
    if (i < 0 || i >= Count())
        return false;
    ElementPtr e = std::move(mItems[static_cast<std::size_t>(i)]);
    mItems.erase(mItems.begin() + i);
    if (IndexOf(e.get()) < 0)
        Release(e.get());
    return true;
}

bool Group3D::Remove(const ElementPtr& e)
{
    const int i = IndexOf(e.get());
    return i >= 0 && Remove(i);
}

void Group3D::RemoveAll()
{
    std::vector<ElementPtr> items;
    // The list is emptied first; the elements are let go when the local vector ends.
    items.swap(mItems);
    for (const ElementPtr& e : items)
        Release(e.get());
}

int Group3D::IndexOf(const Element3D* e) const
{
    for (std::size_t i = 0; i < mItems.size(); ++i)
        if (mItems[i].get() == e)
            return static_cast<int>(i);
    return -1;
}

void Group3D::AddBounds(const Matrix4& toFrame, Bounds3D& out, int depth) const
{
    if (depth >= kMaxDepth)
        return;
    // The item's own transform is applied before the group's, as AddBounds expects it to be
    // included already.
    for (const ElementPtr& e : mItems)
        e->AddBounds(toFrame * e->LocalTransform(), out, depth + 1);
}

} // namespace scene3d
