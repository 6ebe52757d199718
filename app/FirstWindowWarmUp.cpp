#include "app/FirstWindowWarmUp.h"

#include "model/robo3D.h"
#include "model/roboMODEL.h"
#include "scene3d/SceneView.h"
#include "scene3d/view/OffscreenRenderer.h"

#include <exception>

namespace FirstWindowWarmUp {

namespace {

// The 3D view's size in the main window's layout.
constexpr int kViewSide = 400;

} // namespace

void Run()
{
    try {
        scene3d::SceneView scene;
        scene.SetViewSize(kViewSide, kViewSide);
        int type = robo3D::gDefaultRoboType;
        if (type < 0 || type > 3)
            type = 0;
        // The robot reads its part models (kept for the rest of the run) into this scene.
        const std::shared_ptr<roboMODEL> robot = robo3D::NewRoboMODEL(&scene, type, nullptr);
        if (robot)
            robot->PanTiltCamera(2, -27);
        if (scene3d::OffscreenRenderer::OpenGLAvailable())
            scene3d::OffscreenRenderer::Render(scene, kViewSide, kViewSide);
    } catch (const std::exception&) {
        // the window takes the same steps and meets the failure there
    }
}

} // namespace FirstWindowWarmUp
