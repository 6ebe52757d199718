#include "scene3d/Group3D.h"

#include <algorithm>

namespace scene3d {

Group3D::~Group3D()
{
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
    if (!e)
        return false;
    // Refuse loops: e must not be this group or any group above it.
    int depth = 0;
    for (const Element3D* p = this; p && depth <= kMaxDepth; p = p->Parent(), ++depth)
        if (p == e.get())
            return false;
    return true;
}

bool Group3D::Append(ElementPtr e)
{
    if (!Accepts(e))
        return false;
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
    for (const ElementPtr& e : mItems)
        e->AddBounds(toFrame * e->LocalTransform(), out, depth + 1);
}

} // namespace scene3d
