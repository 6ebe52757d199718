// roboMODEL: the scene camera. It sits on a sphere around the scene origin (pan, tilt,
// distance) and looks at mCameraPOI.
#include "model/roboMODEL.h"

#include <algorithm>
#include <cmath>

using scene3d::Vector3D;

// Stored pan, tilt and distance become a position on the sphere, and the aim is then worked out
// from that position, so it must be written first. A code outside 0 to 2 changes no setting but
// still places the camera and redraws.
void roboMODEL::PanTiltCamera(int32_t code, int32_t value)
{
    switch (code) {
    case 0: mCameraPan = value; break;
    case 1: mCameraTilt = value; break;
    case 2: mCameraPos = value; break;
    default: break;
    }
    PanTiltCamera(true);
}

void roboMODEL::PanTiltCamera(bool update)
{
    if (!mSpace || !mSpace->Camera())
        return;
    // The sign of mCameraPos drops out here: -30 and 30 give the same radius.
    const double d = std::abs(mCameraPos);
    const double p = robo3D::getRadian(mCameraPan);
    const double t = robo3D::getRadian(mCameraTilt);
    Vector3D& position = *mSpace->Camera()->Position();
    position.X = (-std::cos(t) * std::sin(p)) * d;
    position.Y = d * std::sin(t);
    // The mCameraPos terms cancel, leaving -d * cos(t) * cos(p); pan 0, tilt 0 and distance 30
    // give Z = -30.
    position.Z = mCameraPos - (mCameraPos + d * std::cos(t) * std::cos(p));
    PointObjectAt(mCamera, mCameraPOI);
    if (update)
        Update();
}

void roboMODEL::PointObjectAt(const scene3d::ObjectPtr& object, const Vector3D& target)
{
    if (!object)
        return;
    const Vector3D o = *object->Position();
    const double yaw = std::atan2(target.X - o.X, target.Z - o.Z);
    // Replaces the old orientation, so repeated aiming adds up no turns.
    object->Orientation()->SetRotateAboutAxis(0, 1, 0, yaw);
    const Vector3D f = object->Orientation()->Transform(Vector3D(0, 0, 1));
    Vector3D w = target - o;
    w.Normalize();
    // Rounding can push the dot product just past 1, where acos would return NaN.
    const double c = std::min(std::max(f.Dot(w), -1.0), 1.0);
    double a = std::acos(c);
    // acos gives no sign; a target above the object needs a negative pitch.
    if (w.Y > 0)
        a = -a;
    object->Pitch(a);
}

// The angle is in radians: 0 lies on the centre's +X side, a quarter turn on +Z.
std::optional<Vector3D> roboMODEL::OrbitCylinder(const std::optional<Vector3D>& centre,
                                                 double radius, double angle, double height)
{
    if (!centre)
        return std::nullopt;
    Vector3D v;
    v.X = centre->X + radius * std::cos(angle);
    v.Z = centre->Z + radius * std::sin(angle);
    v.Y = height + centre->Y;
    return v;
}
