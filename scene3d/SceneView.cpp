/*
 * Keeps the camera, the objects and the view settings of a scene, and turns pixels into rays and
 * scene points into pixels. Picking goes from a pixel through RayThrough to PickRay; Project runs
 * the same mapping backwards, so both rest on ViewExtents and must change together. The setters
 * only store their values; a redraw is asked for through Update.
 */
#include "scene3d/SceneView.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace scene3d {

SceneView::SceneView(QObject* parent)
    : QObject(parent)
    , mCamera(std::make_shared<Object3D>())
    , mObjects(std::make_shared<Group3D>())
{
    mCamera->Name = QStringLiteral("Camera");
    // Looking along +Z from here, the camera has the scene origin 30 units ahead.
    mCamera->SetPosition(0.0, 0.0, -30.0);
}

SceneView::~SceneView() = default;

void SceneView::SetAmbientLight(int level)
{
    mAmbientLight = std::clamp(level, 0, 100);
}

void SceneView::SetFloodLight(int level)
{
    mFloodLight = std::clamp(level, 0, 100);
}

void SceneView::SetFieldOfView(double degrees)
{
    // NaN would pass through std::clamp unchanged, so it is refused first; the upper limit keeps
    // the tangent in ViewExtents finite.
    if (std::isfinite(degrees))
        mFieldOfView = std::clamp(degrees, 1.0, 170.0);
}

void SceneView::SetHither(double d)
{
    if (std::isfinite(d) && d > 0.0)
        mHither = d;
}

void SceneView::SetYon(double d)
{
    if (std::isfinite(d) && d > 0.0)
        mYon = d;
}

void SceneView::SetViewSize(int width, int height)
{
    mWidth = std::max(1, width);
    mHeight = std::max(1, height);
}

void SceneView::Update()
{
    ++mUpdateCount;
    emit UpdateRequested();
}

Matrix4 SceneView::CameraTransform() const
{
    return Matrix4::Compose(*mCamera->Position(), *mCamera->Orientation(), {1.0, 1.0, 1.0});
}

Matrix4 SceneView::ViewMatrix() const
{
    Matrix4 inv;
    CameraTransform().Invert(inv);
    return inv;
}

void SceneView::ViewExtents(int width, int height, double& halfX, double& halfY) const
{
    width = std::max(1, width);
    height = std::max(1, height);
    // Dividing by 360 halves the angle and converts it to radians: 50 degrees gives tan(25°),
    // about 0.466, so a 400 by 200 view gets halfY 0.466 and halfX 0.933.
    const double s = std::tan(mFieldOfView * std::numbers::pi / 360.0);
    if (width >= height) {
        halfY = s;
        halfX = s * width / height;
    } else {
        halfX = s;
        halfY = s * height / width;
    }
}

Ray3D SceneView::RayThrough(double x, double y, int width, int height) const
{
    double hx = 0, hy = 0;
    ViewExtents(width, height, hx, hy);
    const double nx = 2.0 * (x + 0.5) / std::max(1, width) - 1.0;
    const double ny = 1.0 - 2.0 * (y + 0.5) / std::max(1, height);
    // The camera looks along its +Z with +Y up, so the screen's right is the camera's -X.
    const Vector3D localDir(-nx * hx, ny * hy, 1.0);
    const Matrix4 cam = CameraTransform();
    // The direction stays unnormalised: its camera Z is 1, so the ray's t counts depth, the
    // measure Pick needs for mHither and mYon.
    return {*mCamera->Position(), cam.TransformVector(localDir)};
}

std::optional<Vector3D> SceneView::Project(const Vector3D& point, int width, int height) const
{
    const Vector3D c = ViewMatrix().TransformPoint(point);
    // Written as a negation so that NaN is refused too, along with the zero depth that would
    // divide by zero below.
    if (!(c.Z > 0.0))
        return std::nullopt;
    double hx = 0, hy = 0;
    ViewExtents(width, height, hx, hy);
    const double nx = -c.X / (c.Z * hx);
    const double ny = c.Y / (c.Z * hy);
    return Vector3D((nx + 1.0) * 0.5 * std::max(1, width) - 0.5,
                    (1.0 - ny) * 0.5 * std::max(1, height) - 0.5, c.Z);
}

PickResult SceneView::Pick(double x, double y, int width, int height) const
{
    return PickRay(mObjects, RayThrough(x, y, width, height), mHither, mYon);
}

ObjectPtr SceneView::FindObject(int x, int y) const
{
    return Pick(x, y, mWidth, mHeight).Object;
}

std::optional<Vector3D> SceneView::FindPoint(int x, int y) const
{
    const PickResult r = Pick(x, y, mWidth, mHeight);
    if (!r.Hit())
        return std::nullopt;
    return r.Point;
}

} // namespace scene3d
