/*
 * Turns an element's position, orientation and scale into matrices and bounds. ComputeBounds picks
 * the starting matrix for the wanted frame and leaves the geometry to the virtual AddBounds. The
 * three parts are never null, so they are dereferenced without a check.
 */
#include "scene3d/Element3D.h"

#include "scene3d/Group3D.h"

namespace scene3d {

Element3D::Element3D()
    : mPosition(std::make_shared<Vector3D>())
    , mOrientation(std::make_shared<Quaternion>())
    , mScale(std::make_shared<Vector3D>(1.0, 1.0, 1.0))
{
}

Element3D::~Element3D() = default;

void Element3D::SetPosition(std::shared_ptr<Vector3D> v)
{
    mPosition = v ? std::move(v) : std::make_shared<Vector3D>();
}

void Element3D::SetOrientation(std::shared_ptr<Quaternion> q)
{
    mOrientation = q ? std::move(q) : std::make_shared<Quaternion>();
}

void Element3D::SetScaleVector(std::shared_ptr<Vector3D> s)
{
    mScale = s ? std::move(s) : std::make_shared<Vector3D>(1.0, 1.0, 1.0);
}

// The turn is multiplied on the right, which makes it relative to the current orientation.
// Elements sharing this quaternion turn along with it.
void Element3D::Yaw(double radians)
{
    *mOrientation = mOrientation->Times(Quaternion::FromAxisAngle(0, 1, 0, radians));
}

void Element3D::Pitch(double radians)
{
    *mOrientation = mOrientation->Times(Quaternion::FromAxisAngle(1, 0, 0, radians));
}

void Element3D::Roll(double radians)
{
    *mOrientation = mOrientation->Times(Quaternion::FromAxisAngle(0, 0, 1, radians));
}

Matrix4 Element3D::LocalTransform() const
{
    return Matrix4::Compose(*mPosition, *mOrientation, *mScale);
}

Matrix4 Element3D::WorldTransform() const
{
    Matrix4 m = LocalTransform();
    int depth = 0;
    // Each parent goes on the left, so the outermost group is applied last. The walk stops after
    // kMaxDepth parents.
    for (const Element3D* p = mParent; p && depth < kMaxDepth; p = p->mParent, ++depth)
        m = p->LocalTransform() * m;
    return m;
}

Bounds3D Element3D::ComputeBounds(int type) const
{
    Bounds3D b;
    switch (type) {
    case kBoundsLocal:
        AddBounds(Matrix4(), b, 0);
        break;
    case kBoundsParent:
        AddBounds(LocalTransform(), b, 0);
        break;
    // Any other type value counts as scene bounds.
    default:
        AddBounds(WorldTransform(), b, 0);
        break;
    }
    return b;
}

} // namespace scene3d
