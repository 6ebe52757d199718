/*
 * Builds, multiplies, applies and inverts the affine transforms of the scene. Points are column
 * vectors, so in a product the right-hand matrix acts first. The builders start from the identity
 * and fill in only the cells they need, leaving the bottom row at 0, 0, 0, 1.
 */
#include "scene3d/Matrix4.h"

#include <cmath>

namespace scene3d {

Matrix4 Matrix4::Translation(const Vector3D& t)
{
    Matrix4 r;
    r.m[0][3] = t.X;
    r.m[1][3] = t.Y;
    r.m[2][3] = t.Z;
    return r;
}

Matrix4 Matrix4::Rotation(const Quaternion& q0)
{
    // The formulas below hold only for a unit quaternion; any other length would add scaling to
    // the rotation.
    const Quaternion q = q0.Normalized();
    const double w = q.W, x = q.X, y = q.Y, z = q.Z;
    Matrix4 r;
    r.m[0][0] = 1 - 2 * (y * y + z * z);
    r.m[0][1] = 2 * (x * y - w * z);
    r.m[0][2] = 2 * (x * z + w * y);
    r.m[1][0] = 2 * (x * y + w * z);
    r.m[1][1] = 1 - 2 * (x * x + z * z);
    r.m[1][2] = 2 * (y * z - w * x);
    r.m[2][0] = 2 * (x * z - w * y);
    r.m[2][1] = 2 * (y * z + w * x);
    r.m[2][2] = 1 - 2 * (x * x + y * y);
    return r;
}

Matrix4 Matrix4::Scaling(const Vector3D& s)
{
    Matrix4 r;
    r.m[0][0] = s.X;
    r.m[1][1] = s.Y;
    r.m[2][2] = s.Z;
    return r;
}

Matrix4 Matrix4::Compose(const Vector3D& t, const Quaternion& rq, const Vector3D& s)
{
    Matrix4 r = Rotation(rq);
    // Scaling the columns equals multiplying by a scale matrix on the right, so the scale acts
    // before the rotation without a full product.
    for (int row = 0; row < 3; ++row) {
        r.m[row][0] *= s.X;
        r.m[row][1] *= s.Y;
        r.m[row][2] *= s.Z;
    }
    r.m[0][3] = t.X;
    r.m[1][3] = t.Y;
    r.m[2][3] = t.Z;
    return r;
}

Matrix4 Matrix4::operator*(const Matrix4& o) const
{
    Matrix4 r;
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j)
            r.m[i][j] = m[i][0] * o.m[0][j] + m[i][1] * o.m[1][j] + m[i][2] * o.m[2][j]
                        + m[i][3] * o.m[3][j];
    return r;
}

Vector3D Matrix4::TransformPoint(const Vector3D& p) const
{
    return {m[0][0] * p.X + m[0][1] * p.Y + m[0][2] * p.Z + m[0][3],
            m[1][0] * p.X + m[1][1] * p.Y + m[1][2] * p.Z + m[1][3],
            m[2][0] * p.X + m[2][1] * p.Y + m[2][2] * p.Z + m[2][3]};
}

Vector3D Matrix4::TransformVector(const Vector3D& v) const
{
    return {m[0][0] * v.X + m[0][1] * v.Y + m[0][2] * v.Z,
            m[1][0] * v.X + m[1][1] * v.Y + m[1][2] * v.Z,
            m[2][0] * v.X + m[2][1] * v.Y + m[2][2] * v.Z};
}

// out must be a different matrix from this one: it is reset before the translation is read from m.
// The bottom row is taken to be 0, 0, 0, 1 and is not looked at.
bool Matrix4::Invert(Matrix4& out) const
{
    // Inverse of the upper 3x3 by cofactors, then the translation.
    const double a = m[0][0], b = m[0][1], c = m[0][2];
    const double d = m[1][0], e = m[1][1], f = m[1][2];
    const double g = m[2][0], h = m[2][1], i = m[2][2];
    const double A = e * i - f * h, B = -(d * i - f * g), C = d * h - e * g;
    const double det = a * A + b * B + c * C;
    out = Matrix4();
    // The negated comparison also catches NaN, for which every comparison is false.
    if (!(std::fabs(det) > 1e-300) || !std::isfinite(det))
        return false;
    const double s = 1.0 / det;
    out.m[0][0] = A * s;
    out.m[0][1] = -(b * i - c * h) * s;
    out.m[0][2] = (b * f - c * e) * s;
    out.m[1][0] = B * s;
    out.m[1][1] = (a * i - c * g) * s;
    out.m[1][2] = -(a * f - c * d) * s;
    out.m[2][0] = C * s;
    out.m[2][1] = -(a * h - b * g) * s;
    out.m[2][2] = (a * e - b * d) * s;
    // Undoing p' = R p + t gives p = R⁻¹ p' - R⁻¹ t. With scale 2 and translation 10 in X, the
    // inverse has scale 0.5 and translation -5.
    const Vector3D t = out.TransformVector({m[0][3], m[1][3], m[2][3]});
    out.m[0][3] = -t.X;
    out.m[1][3] = -t.Y;
    out.m[2][3] = -t.Z;
    return true;
}

std::array<float, 16> Matrix4::ToFloatColumnMajor() const
{
    std::array<float, 16> r{};
    for (int col = 0; col < 4; ++col)
        for (int row = 0; row < 4; ++row)
            r[col * 4 + row] = static_cast<float>(m[row][col]);
    return r;
}

} // namespace scene3d
