/*
 * Grows, tests and transforms axis-aligned boxes. The first included point sets both corners and
 * later points can only widen them. IsEmpty is checked before the corners are used, since they
 * carry no meaning until then.
 */
#include "scene3d/Bounds3D.h"

#include <algorithm>

namespace scene3d {

void Bounds3D::Include(const Vector3D& p)
{
    if (IsEmpty) {
        Min = Max = p;
        IsEmpty = false;
        return;
    }
    Min.SetValues(std::min(Min.X, p.X), std::min(Min.Y, p.Y), std::min(Min.Z, p.Z));
    Max.SetValues(std::max(Max.X, p.X), std::max(Max.Y, p.Y), std::max(Max.Z, p.Z));
}

void Bounds3D::Include(const Bounds3D& b)
{
    if (b.IsEmpty)
        return;
    // Two opposite corners are enough, because each axis is widened separately.
    Include(b.Min);
    Include(b.Max);
}

bool Bounds3D::Intersects(const Bounds3D& o) const
{
    if (IsEmpty || o.IsEmpty)
        return false;
    return Min.X <= o.Max.X && o.Min.X <= Max.X && Min.Y <= o.Max.Y && o.Min.Y <= Max.Y
           && Min.Z <= o.Max.Z && o.Min.Z <= Max.Z;
}

bool Bounds3D::Contains(const Vector3D& p) const
{
    return !IsEmpty && p.X >= Min.X && p.X <= Max.X && p.Y >= Min.Y && p.Y <= Max.Y
           && p.Z >= Min.Z && p.Z <= Max.Z;
}

Bounds3D Bounds3D::Transformed(const Matrix4& m) const
{
    Bounds3D r;
    if (IsEmpty)
        return r;
    // The three bits of i pick Min or Max per axis: i = 5 gives Max.X, Min.Y, Max.Z. All eight are
    // needed, as a rotation can make any corner the outermost.
    for (int i = 0; i < 8; ++i) {
        const Vector3D c((i & 1) ? Max.X : Min.X, (i & 2) ? Max.Y : Min.Y,
                         (i & 4) ? Max.Z : Min.Z);
        r.Include(m.TransformPoint(c));
    }
    return r;
}

} // namespace scene3d
