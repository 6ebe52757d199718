#pragma once
// Where the parts of a window's robots show in its 3D view, computed from the scene alone: the
// centre of a part's scene bounds projected into the view.
#include "mainwindow/definition/ActionWindow.h"
#include "model/roboMODEL.h"
#include "scene3d/SceneView.h"
#include "scene3d/view/SceneViewWidget.h"

#include <QPoint>
#include <gtest/gtest.h>

#include <cmath>
#include <optional>

namespace mainwindowtest {

inline scene3d::SceneView& SceneOf(ActionWindow* w)
{
    return *w->RoboSpace()->Scene();
}

// The first part (object) of joint j of robot r.
inline scene3d::ElementPtr PartOf(ActionWindow* w, int r, int j)
{
    const auto& group = w->mRobots[static_cast<size_t>(r)]->mMotor[static_cast<size_t>(j)]->mModel;
    if (!group)
        return nullptr;
    for (const scene3d::ElementPtr& item : group->Items())
        if (!item->IsGroup())
            return item;
    return nullptr;
}

// The view pixel of a scene point.
inline std::optional<QPoint> PixelOfPoint(ActionWindow* w, const scene3d::Vector3D& p)
{
    scene3d::SceneView& scene = SceneOf(w);
    const auto at = scene.Project(p, scene.ViewWidth(), scene.ViewHeight());
    if (!at)
        return std::nullopt;
    return QPoint(static_cast<int>(std::lround(at->X)), static_cast<int>(std::lround(at->Y)));
}

// The view pixel of the centre of an element's scene bounds.
inline std::optional<QPoint> PixelOf(ActionWindow* w, const scene3d::ElementPtr& e)
{
    if (!e)
        return std::nullopt;
    return PixelOfPoint(w, e->ComputeBounds().Center());
}

// A pixel where joint j of robot r shows: the projected centre of the first of its parts that
// shows at its own centre (none when no part does).
inline std::optional<QPoint> PixelOfJoint(ActionWindow* w, int r, int j)
{
    const auto& group = w->mRobots[static_cast<size_t>(r)]->mMotor[static_cast<size_t>(j)]->mModel;
    if (!group)
        return std::nullopt; // a joint without parts
    for (const scene3d::ElementPtr& item : group->Items()) {
        if (item->IsGroup())
            continue;
        const auto at = PixelOf(w, item);
        if (at && SceneOf(w).FindObject(at->x(), at->y()).get() == item.get())
            return at;
    }
    return std::nullopt;
}

// The pixel of joint j of robot r; a test failure when the part does not show there.
inline QPoint OverJoint(ActionWindow* w, int r, int j)
{
    const auto at = PixelOfJoint(w, r, j);
    EXPECT_TRUE(at.has_value()) << "robot " << r << " joint " << j << " does not show";
    return at.value_or(QPoint());
}

// A pixel of robot 0's floor beside the robots; a test failure when none shows.
inline QPoint OverFloor(ActionWindow* w)
{
    for (double z : {-6.0, 6.0, -8.0, 8.0})
        for (double x : {-6.0, 6.0, 0.0}) {
            const auto at = PixelOfPoint(w, scene3d::Vector3D(x, roboMODEL::kFloorTop, z));
            if (at && SceneOf(w).FindObject(at->x(), at->y()) == w->mRobots[0]->mFloor)
                return *at;
        }
    ADD_FAILURE() << "no floor pixel found";
    return {};
}

// The view's cursor.
inline Qt::CursorShape ViewCursor(ActionWindow* w)
{
    return w->RoboSpace()->cursor().shape();
}

} // namespace mainwindowtest
