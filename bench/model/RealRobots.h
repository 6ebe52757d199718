#pragma once
// Eight robots built by robo3D::NewRoboMODEL from the shipped part models, in one scene with its
// floor, posed in their standard pose and seen by robot 0's camera: what the main window shows.

#include "model/roboMODEL.h"
#include "platform/ResourcesFolder.h"

#include <cstdlib>
#include <functional>
#include <memory>
#include <vector>

namespace modelbench {

struct EightRobots {
    EightRobots()
    {
        const char* env = std::getenv("ZYL_MODEL_RESOURCES");
        platform::ResourcesFolder::SetOverride(env && *env ? QString::fromLocal8Bit(env)
                                                           : QStringLiteral(ZYL_SOURCE_DIR_BENCH "/resources/Resources"));
        robo3D::Init();
        for (int i = 0; i < 8; ++i) {
            // Side by side across the view, two rows deep.
            auto at = std::make_shared<scene3d::Vector3D>(-10.5 + 3 * i, 0, i % 2 ? 6 : 0);
            robots.push_back(robo3D::NewRoboMODEL(&view, i % 4, at));
            for (int s = 0; s < robo3D::kServoCount; ++s)
                robots.back()->MOTOR(s, robo3D::gDefaultPose[i % 4][s]);
            robots.back()->MOVE(-1, -1, false);
        }
        robots.front()->mCameraPos = -40;
        robots.front()->PanTiltCamera(false);
        view.SetViewSize(800, 600);
    }

    std::size_t Triangles() const
    {
        std::size_t n = 0;
        std::function<void(const scene3d::GroupPtr&)> walk = [&](const scene3d::GroupPtr& g) {
            for (const auto& item : g->Items()) {
                if (item->IsGroup()) {
                    walk(std::static_pointer_cast<scene3d::Group3D>(item));
                } else if (auto o = std::dynamic_pointer_cast<scene3d::Object3D>(item)) {
                    for (int m = 0; m < o->MeshCount(); ++m)
                        n += o->MeshAt(m)->Geometry->TriangleCount();
                }
            }
        };
        walk(view.Objects());
        return n;
    }

    scene3d::SceneView view;
    std::vector<std::shared_ptr<roboMODEL>> robots;
};

} // namespace modelbench
