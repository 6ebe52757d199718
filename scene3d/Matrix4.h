#pragma once

#include "scene3d/Quaternion.h"
#include "scene3d/Vector3D.h"

#include <array>

namespace scene3d {

// A 4x4 transform matrix for column vectors (p' = M · p), double precision, stored by rows:
// m[row][column], the translation in the last column.
struct Matrix4 {
    double m[4][4] = {{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}};

    static Matrix4 Identity() { return {}; }
    static Matrix4 Translation(const Vector3D& t);
    static Matrix4 Rotation(const Quaternion& q); // q is normalised first
    static Matrix4 Scaling(const Vector3D& s);
    // translate · rotate · scale, the transform of one scene node.
    static Matrix4 Compose(const Vector3D& t, const Quaternion& r, const Vector3D& s);

    Matrix4 operator*(const Matrix4& o) const;
    Vector3D TransformPoint(const Vector3D& p) const;  // with translation
    Vector3D TransformVector(const Vector3D& v) const; // without translation
    // The inverse of an affine matrix; false (and the identity) when it is singular.
    bool Invert(Matrix4& out) const;

    // Column-major floats for OpenGL.
    std::array<float, 16> ToFloatColumnMajor() const;
};

} // namespace scene3d
