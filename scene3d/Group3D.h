#pragma once

#include "scene3d/Element3D.h"

#include <vector>

namespace scene3d {

// A group of objects and sub-groups. Items count from 0 in the order they were appended.
// A group holds its items by shared_ptr; an element knows the group it was last put into
// (Parent), which gives its place in the scene for world transforms and bounds.
class Group3D : public Element3D {
public:
    Group3D() = default;
    ~Group3D() override;

    int Count() const { return static_cast<int>(mItems.size()); }
    // Item i, or null when i is out of range.
    ElementPtr Item(int i) const;
    const std::vector<ElementPtr>& Items() const { return mItems; }

    // Appends the element at the end. Refused (false) for null, for the group itself and for
    // a group that holds this one (a loop).
    bool Append(ElementPtr e);
    // Puts e in place of item i. Refused (false) when i is out of range or e is refused.
    bool SetItem(int i, ElementPtr e);
    // Inserts e before item i (i == Count() appends).
    bool Insert(int i, ElementPtr e);
    // Removes item i; false when out of range.
    bool Remove(int i);
    // Removes the first item that is e; false when it is not an item.
    bool Remove(const ElementPtr& e);
    void RemoveAll();
    // Index of the first item that is e, or -1.
    int IndexOf(const Element3D* e) const;

    bool IsGroup() const override { return true; }
    void AddBounds(const Matrix4& toFrame, Bounds3D& out, int depth) const override;

private:
    bool Accepts(const ElementPtr& e) const;
    void Adopt(Element3D* e) { e->mParent = this; }
    void Release(Element3D* e) { if (e->mParent == this) e->mParent = nullptr; }

    std::vector<ElementPtr> mItems;
};

using GroupPtr = std::shared_ptr<Group3D>;

} // namespace scene3d
