#pragma once

#include "scene3d/Group3D.h"
#include "scene3d/Matrix4.h"
#include "scene3d/Object3D.h"
#include "scene3d/Picking.h"

#include <QColor>
#include <QObject>

#include <memory>
#include <optional>

namespace scene3d {

// The model of one 3D scene view: the camera, the top-level objects and the view settings.
// It needs no OpenGL context; the view widget (scene3d/view) only draws it, and picking is done
// here on the CPU against the triangles.
//
// Camera: an object placed like any element; it looks along its own +Z with +Y up. The field
// of view (degrees) spans the smaller side of the view. Hither and Yon are the near and far
// clipping distances along the viewing direction.
class SceneView : public QObject {
    Q_OBJECT
public:
    explicit SceneView(QObject* parent = nullptr);
    ~SceneView() override;

    const ObjectPtr& Camera() const { return mCamera; }
    const GroupPtr& Objects() const { return mObjects; }

    QColor SkyColor() const { return mSkyColor; }
    void SetSkyColor(const QColor& c) { mSkyColor = c; }
    // Light levels on a scale of 0 to 100 (values outside are clamped).
    int AmbientLight() const { return mAmbientLight; }
    void SetAmbientLight(int level);
    QColor AmbientColor() const { return mAmbientColor; }
    void SetAmbientColor(const QColor& c) { mAmbientColor = c; }
    int FloodLight() const { return mFloodLight; }
    void SetFloodLight(int level);
    QColor FloodColor() const { return mFloodColor; }
    void SetFloodColor(const QColor& c) { mFloodColor = c; }
    double FieldOfView() const { return mFieldOfView; }
    void SetFieldOfView(double degrees);
    double Hither() const { return mHither; }
    void SetHither(double d);
    double Yon() const { return mYon; }
    void SetYon(double d);
    // A small reference cube at the scene origin, drawn by the view (never picked).
    bool DebugCube() const { return mDebugCube; }
    void SetDebugCube(bool on) { mDebugCube = on; }

    // The size in pixels of the view that shows this scene; picking positions refer to it.
    void SetViewSize(int width, int height);
    int ViewWidth() const { return mWidth; }
    int ViewHeight() const { return mHeight; }

    // Asks the view to redraw (emits UpdateRequested).
    void Update();
    int UpdateCount() const { return mUpdateCount; }

    // Camera placement in scene coordinates (position and orientation, no scale).
    Matrix4 CameraTransform() const;
    // Scene → camera coordinates.
    Matrix4 ViewMatrix() const;
    // Half extents of the view window at distance 1 along the viewing direction, for a view
    // of the given size: x to the right, y up.
    void ViewExtents(int width, int height, double& halfX, double& halfY) const;
    // The ray from the camera through the centre of pixel (x, y) (y downwards, from the top
    // left) of a view of the given size. t = 1 is distance 1 along the viewing direction.
    Ray3D RayThrough(double x, double y, int width, int height) const;
    // Where a scene point appears in a view of the given size: X and Y in pixels from the top
    // left, Z its distance along the viewing direction. None when it lies behind the camera.
    std::optional<Vector3D> Project(const Vector3D& point, int width, int height) const;

    // The nearest visible object under the view position, or null (the floor, a robot part:
    // the object that owns the triangle hit, however deep it lies in the groups).
    ObjectPtr FindObject(int x, int y) const;
    // The scene point on the nearest visible surface under the view position.
    std::optional<Vector3D> FindPoint(int x, int y) const;
    PickResult Pick(double x, double y, int width, int height) const;

signals:
    void UpdateRequested();

private:
    ObjectPtr mCamera;
    GroupPtr mObjects;
    QColor mSkyColor{0xC8, 0xC8, 0xFF};
    int mAmbientLight = 50;
    QColor mAmbientColor{255, 255, 255};
    int mFloodLight = 90;
    QColor mFloodColor{255, 255, 255};
    double mFieldOfView = 50.0;
    double mHither = 5.0;
    double mYon = 5000.0;
    bool mDebugCube = false;
    int mWidth = 400;
    int mHeight = 400;
    int mUpdateCount = 0;
};

} // namespace scene3d
