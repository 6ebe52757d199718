#pragma once

#include "scene3d/Vector3D.h"

namespace scene3d {

// A rotation as a quaternion (W + Xi + Yj + Zk), double precision. The identity by default.
// Right-handed: a positive angle about an axis turns counter-clockwise when the axis points at the
// viewer, so a turn about +Y by a positive angle carries +Z towards +X.
struct Quaternion {
    double W = 1.0;
    double X = 0.0;
    double Y = 0.0;
    double Z = 0.0;

    constexpr Quaternion() = default;
    constexpr Quaternion(double w, double x, double y, double z) : W(w), X(x), Y(y), Z(z) {}

    static Quaternion Identity() { return {}; }
    // The rotation about the axis (x, y, z) by angle radians. The axis need not be unit length;
    // a zero or non-finite axis gives the identity.
    static Quaternion FromAxisAngle(double x, double y, double z, double angle);
    static Quaternion FromAxisAngle(const Vector3D& axis, double angle)
    {
        return FromAxisAngle(axis.X, axis.Y, axis.Z, angle);
    }

    void SetIdentity() { *this = Quaternion(); }
    // Sets this quaternion in place to the rotation about (x, y, z) by angle radians.
    void SetRotateAboutAxis(double x, double y, double z, double angle)
    {
        *this = FromAxisAngle(x, y, z, angle);
    }
    void SetRotateAboutAxis(const Vector3D& axis, double angle)
    {
        *this = FromAxisAngle(axis, angle);
    }

    // The product this · p: the rotation p applied first, then this one.
    Quaternion Times(const Quaternion& p) const;
    // The vector v turned by this rotation (the quaternion is normalised for the turn).
    Vector3D Transform(const Vector3D& v) const;

    double Length() const;
    // Unit length in place; a zero or non-finite quaternion becomes the identity.
    void Normalize();
    Quaternion Normalized() const { Quaternion q = *this; q.Normalize(); return q; }
    Quaternion Conjugate() const { return {W, -X, -Y, -Z}; }
    // The inverse rotation (for a unit quaternion, the conjugate).
    Quaternion Inverse() const;

    friend bool operator==(const Quaternion& a, const Quaternion& b)
    {
        return a.W == b.W && a.X == b.X && a.Y == b.Y && a.Z == b.Z;
    }
    friend bool operator!=(const Quaternion& a, const Quaternion& b) { return !(a == b); }
};

} // namespace scene3d
