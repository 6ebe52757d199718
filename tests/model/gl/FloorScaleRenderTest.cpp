// The floor plate at both ends of the floor scale's range still shows in the picture: the bounds
// the preferences dialog and the 3D settings reader keep a scale to are ones that draw.
#include "FloorPixels.h"
#include "model/roboMODEL.h"
#include "model/robo3D.h"
#include "platform/ResourcesFolder.h"
#include "scene3d/view/OffscreenRenderer.h"

#include <QImage>

#include <gtest/gtest.h>

TEST(FloorScaleRenderTest, TheFloorShowsAtBothBoundsOfItsScale)
{
    QString why;
    if (!scene3d::OffscreenRenderer::OpenGLAvailable(&why))
        GTEST_SKIP() << "no OpenGL here: " << why.toStdString();
    platform::ResourcesFolder::SetOverride(QStringLiteral(ZYL_SOURCE_DIR "/resources/Resources"));
    const double scales[][3] = {
        {robo3D::kMinFloorScale, robo3D::kMinFloorScale, robo3D::kMinFloorScale},
        {robo3D::kMaxFloorScale, robo3D::kMaxFloorScale, robo3D::kMaxFloorScale},
        {robo3D::kMinFloorScale, robo3D::kMaxFloorScale, robo3D::kMinFloorScale},
        {robo3D::kMaxFloorScale, robo3D::kMinFloorScale, robo3D::kMaxFloorScale},
    };
    for (const auto& s : scales) {
        robo3D::Init(); // the 20x20 plate, the smallest
        robo3D::gFloorScale = robo3D::FloorScale{s[0], s[1], s[2]};
        scene3d::SceneView scene;
        auto robot = robo3D::NewRoboMODEL(&scene, 0, nullptr);
        robot->PanTiltCamera(false);
        // The floor alone: a robot standing on a small plate would hide it.
        ASSERT_EQ(scene.Objects()->Item(0), robot->mFloor);
        for (int i = 1; i < scene.Objects()->Count(); ++i)
            scene.Objects()->Item(i)->SetVisible(false);
        QString error;
        const QImage picture = scene3d::OffscreenRenderer::Render(scene, 400, 400, &error);
        ASSERT_FALSE(picture.isNull()) << error.toStdString();
        int floor = 0;
        for (int y = 0; y < picture.height(); ++y) {
            const QRgb* line = reinterpret_cast<const QRgb*>(picture.constScanLine(y));
            for (int x = 0; x < picture.width(); ++x)
                floor += IsFloor(line[x]) ? 1 : 0;
        }
        EXPECT_GT(floor, 0) << s[0] << " " << s[1] << " " << s[2];
    }
}
