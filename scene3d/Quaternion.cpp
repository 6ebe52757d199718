/*
 * Builds, combines, applies and inverts rotations. Transform works on a normalised copy, so the
 * stored length doesn't affect the turn. Where a length is divided by, a zero or non-finite one
 * yields the identity instead of NaN.
 */
#include "scene3d/Quaternion.h"

#include <cmath>

namespace scene3d {

Quaternion Quaternion::FromAxisAngle(double x, double y, double z, double angle)
{
    const double len = std::sqrt(x * x + y * y + z * z);
    if (!(len > 0.0) || !std::isfinite(len) || !std::isfinite(angle))
        return {};
    const double s = std::sin(angle * 0.5) / len;
    return {std::cos(angle * 0.5), x * s, y * s, z * s};
}

Quaternion Quaternion::Times(const Quaternion& p) const
{
    return {W * p.W - X * p.X - Y * p.Y - Z * p.Z,
            W * p.X + X * p.W + Y * p.Z - Z * p.Y,
            W * p.Y - X * p.Z + Y * p.W + Z * p.X,
            W * p.Z + X * p.Y - Y * p.X + Z * p.W};
}

Vector3D Quaternion::Transform(const Vector3D& v) const
{
    const Quaternion q = Normalized();
    // v' = v + 2w (u x v) + 2 u x (u x v), u = (X, Y, Z)
    const Vector3D u(q.X, q.Y, q.Z);
    // Both remaining terms share t. For 90 degrees about +Y and v = (0,0,1), t * W is (1,0,0) and
    // u x t is (0,0,-1), giving (1,0,0).
    const Vector3D t = u.Cross(v) * 2.0;
    return v + t * q.W + u.Cross(t);
}

double Quaternion::Length() const
{
    return std::sqrt(W * W + X * X + Y * Y + Z * Z);
}

void Quaternion::Normalize()
{
    const double len = Length();
    if (!(len > 0.0) || !std::isfinite(len)) {
        SetIdentity();
        return;
    }
    W /= len;
    X /= len;
    Y /= len;
    Z /= len;
}

Quaternion Quaternion::Inverse() const
{
    // The squared length undoes scale too: (2,0,0,0) inverts to (0.5,0,0,0).
    const double n = W * W + X * X + Y * Y + Z * Z;
    if (!(n > 0.0) || !std::isfinite(n))
        return {};
    return {W / n, -X / n, -Y / n, -Z / n};
}

} // namespace scene3d
