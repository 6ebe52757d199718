#pragma once

#include <cmath>

namespace scene3d {

// A point or direction in 3D, double precision. A plain value type; where several owners must
// share one vector (an element's position, a robot's body position) they hold a
// std::shared_ptr<Vector3D> to it.
struct Vector3D {
    double X = 0.0;
    double Y = 0.0;
    double Z = 0.0;

    constexpr Vector3D() = default;
    constexpr Vector3D(double x, double y, double z) : X(x), Y(y), Z(z) {}

    void SetValues(double x, double y, double z) { X = x; Y = y; Z = z; }

    double Dot(const Vector3D& o) const { return X * o.X + Y * o.Y + Z * o.Z; }
    Vector3D Cross(const Vector3D& o) const
    {
        return {Y * o.Z - Z * o.Y, Z * o.X - X * o.Z, X * o.Y - Y * o.X};
    }
    double LengthSquared() const { return Dot(*this); }
    double Length() const { return std::sqrt(LengthSquared()); }

    // Makes the vector unit length in place. A zero (or non-finite) vector becomes (0, 0, 0).
    void Normalize();
    Vector3D Normalized() const { Vector3D v = *this; v.Normalize(); return v; }

    bool IsFinite() const { return std::isfinite(X) && std::isfinite(Y) && std::isfinite(Z); }

    Vector3D operator-() const { return {-X, -Y, -Z}; }
    Vector3D& operator+=(const Vector3D& o) { X += o.X; Y += o.Y; Z += o.Z; return *this; }
    Vector3D& operator-=(const Vector3D& o) { X -= o.X; Y -= o.Y; Z -= o.Z; return *this; }
    Vector3D& operator*=(double s) { X *= s; Y *= s; Z *= s; return *this; }
    friend Vector3D operator+(Vector3D a, const Vector3D& b) { return a += b; }
    friend Vector3D operator-(Vector3D a, const Vector3D& b) { return a -= b; }
    friend Vector3D operator*(Vector3D a, double s) { return a *= s; }
    friend Vector3D operator*(double s, Vector3D a) { return a *= s; }
    friend Vector3D operator/(const Vector3D& a, double s) { return {a.X / s, a.Y / s, a.Z / s}; }
    friend bool operator==(const Vector3D& a, const Vector3D& b)
    {
        return a.X == b.X && a.Y == b.Y && a.Z == b.Z;
    }
    friend bool operator!=(const Vector3D& a, const Vector3D& b) { return !(a == b); }
};

} // namespace scene3d
