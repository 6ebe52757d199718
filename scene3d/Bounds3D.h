#pragma once

#include "scene3d/Matrix4.h"
#include "scene3d/Vector3D.h"

namespace scene3d {

// An axis-aligned box. Empty until a point is included.
struct Bounds3D {
    Vector3D Min;
    Vector3D Max;
    bool IsEmpty = true;

    Bounds3D() = default;
    Bounds3D(const Vector3D& min, const Vector3D& max) : Min(min), Max(max), IsEmpty(false) {}

    void Include(const Vector3D& p);
    void Include(const Bounds3D& b);
    // True when both boxes are non-empty and overlap; boxes that only touch intersect.
    bool Intersects(const Bounds3D& other) const;
    bool Contains(const Vector3D& p) const;
    Vector3D Center() const { return (Min + Max) * 0.5; }
    Vector3D Size() const { return IsEmpty ? Vector3D() : Max - Min; }
    // The box around the eight corners carried through m (an empty box stays empty).
    Bounds3D Transformed(const Matrix4& m) const;

    friend bool operator==(const Bounds3D& a, const Bounds3D& b)
    {
        return a.IsEmpty == b.IsEmpty && (a.IsEmpty || (a.Min == b.Min && a.Max == b.Max));
    }
};

} // namespace scene3d
