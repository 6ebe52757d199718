#pragma once

#include "scene3d/Bounds3D.h"
#include "scene3d/Matrix4.h"
#include "scene3d/Quaternion.h"
#include "scene3d/Vector3D.h"

#include <QString>

#include <memory>

namespace scene3d {

class Group3D;

// Bounds types of ComputeBounds: in the element's own coordinates (its geometry before its own
// transform), in its parent's coordinates, or in scene (world) coordinates.
enum BoundsType : int { kBoundsLocal = 0, kBoundsParent = 1, kBoundsScene = 2 };

// What objects and groups have in common: position, orientation and scale (shared objects, so
// that two elements can share one position vector or one orientation quaternion), visibility,
// relative turns and bounds.
//
// Transform of a node: translate · rotate · scale. A child's world transform is the parent's
// world transform times the child's own. An unturned element looks along +Z with +Y up.
class Element3D {
public:
    Element3D();
    virtual ~Element3D();
    Element3D(const Element3D&) = delete;
    Element3D& operator=(const Element3D&) = delete;

    // The position vector object. Never null.
    const std::shared_ptr<Vector3D>& Position() const { return mPosition; }
    // Makes this element use the given vector object itself (null: a new (0, 0, 0)).
    void SetPosition(std::shared_ptr<Vector3D> v);
    // Writes the values into the current position object.
    void SetPosition(const Vector3D& v) { *mPosition = v; }
    void SetPosition(double x, double y, double z) { mPosition->SetValues(x, y, z); }

    // The orientation quaternion object. Never null.
    const std::shared_ptr<Quaternion>& Orientation() const { return mOrientation; }
    void SetOrientation(std::shared_ptr<Quaternion> q); // shares (null: a new identity)
    void SetOrientation(const Quaternion& q) { *mOrientation = q; }

    // The scale vector object, (1, 1, 1) at first. Never null.
    const std::shared_ptr<Vector3D>& ScaleVector() const { return mScale; }
    void SetScaleVector(std::shared_ptr<Vector3D> s); // shares (null: a new (1, 1, 1))
    void SetScaleVector(const Vector3D& s) { *mScale = s; }

    bool Visible() const { return mVisible; }
    void SetVisible(bool v) { mVisible = v; }

    // Turns about the element's own Y (Yaw), X (Pitch) and Z (Roll) axes by radians. The turn
    // is written into the orientation object in place.
    void Yaw(double radians);
    void Pitch(double radians);
    void Roll(double radians);
    // Moves the position by d (in place).
    void Move(const Vector3D& d) { *mPosition += d; }

    Matrix4 LocalTransform() const;
    // The transform into scene coordinates through the chain of parent groups.
    Matrix4 WorldTransform() const;

    // The group this element was last appended to (or placed into), null when none.
    Group3D* Parent() const { return mParent; }

    // The axis-aligned box around the element's transformed geometry, in the frame of the
    // bounds type (kBoundsScene by default). Empty when there is no geometry.
    Bounds3D ComputeBounds(int type = kBoundsScene) const;
    // Recomputes the cached scene bounds that Bounds() returns.
    void UpdateBounds() { mBounds = ComputeBounds(kBoundsScene); }
    const Bounds3D& Bounds() const { return mBounds; }

    virtual bool IsGroup() const { return false; }

    // Adds the geometry of this element (and of its items), carried through toFrame, which
    // already includes this element's own transform. depth guards against runaway nesting.
    virtual void AddBounds(const Matrix4& toFrame, Bounds3D& out, int depth) const = 0;

    QString Name;

    // Nesting deeper than this is not followed by bounds, drawing or picking.
    static constexpr int kMaxDepth = 256;

private:
    friend class Group3D;
    std::shared_ptr<Vector3D> mPosition;
    std::shared_ptr<Quaternion> mOrientation;
    std::shared_ptr<Vector3D> mScale;
    bool mVisible = true;
    Group3D* mParent = nullptr;
    Bounds3D mBounds;
};

using ElementPtr = std::shared_ptr<Element3D>;

} // namespace scene3d
