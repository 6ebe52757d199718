// Renders a new robot in its standard pose and looks at the picture: the robot in the middle,
// roughly symmetric left to right, both soles on the floor. The picture is kept as an artifact.
#include "FloorPixels.h"
#include "model/roboMODEL.h"
#include "platform/ResourcesFolder.h"
#include "scene3d/view/OffscreenRenderer.h"

#include <QDir>
#include <QImage>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace {

bool IsSky(QRgb p, QColor sky)
{
    return std::abs(qRed(p) - sky.red()) + std::abs(qGreen(p) - sky.green()) + std::abs(qBlue(p) - sky.blue()) < 40;
}

double MinY(const scene3d::ElementPtr& e)
{
    return e->ComputeBounds(scene3d::kBoundsScene).Min.Y;
}

} // namespace

TEST(RobotRenderTest, NewRobotInItsStandardPose)
{
    QString why;
    if (!scene3d::OffscreenRenderer::OpenGLAvailable(&why))
        GTEST_SKIP() << "no OpenGL here: " << why.toStdString();
    platform::ResourcesFolder::SetOverride(QStringLiteral(ZYL_SOURCE_DIR "/resources/Resources"));
    robo3D::Init();

    scene3d::SceneView scene;
    auto robot = robo3D::NewRoboMODEL(&scene, 0, nullptr);
    for (int s = 0; s < robo3D::kServoCount; ++s)
        robot->MOTOR(s, robo3D::gDefaultPose[0][s]);
    robot->MOVE(-1, -1, false);
    robot->PanTiltCamera(false);

    const int w = 400, h = 400;
    QString error;
    const QImage picture = scene3d::OffscreenRenderer::Render(scene, w, h, &error);
    ASSERT_FALSE(picture.isNull()) << error.toStdString();
    QDir().mkpath(QStringLiteral(ZYL_ARTIFACT_DIR));
    picture.save(QStringLiteral(ZYL_ARTIFACT_DIR "/robot_standard_pose.png"));

    // The robot's pixels: neither sky nor floor.
    int left = w, right = -1, top = h, bottom = -1;
    int count = 0;
    std::vector<std::vector<bool>> robotPixel(h, std::vector<bool>(w, false));
    for (int y = 0; y < h; ++y) {
        const QRgb* line = reinterpret_cast<const QRgb*>(picture.constScanLine(y));
        for (int x = 0; x < w; ++x) {
            if (IsSky(line[x], scene.SkyColor()) || IsFloor(line[x]))
                continue;
            robotPixel[y][x] = true;
            ++count;
            left = std::min(left, x);
            right = std::max(right, x);
            top = std::min(top, y);
            bottom = std::max(bottom, y);
        }
    }
    ASSERT_GT(count, w * h / 50) << "the robot is hardly visible";
    const double cx = (left + right) / 2.0, cy = (top + bottom) / 2.0;
    EXPECT_NEAR(cx, w / 2.0, w * 0.05) << "robot drawn off centre";
    EXPECT_NEAR(cy, h / 2.0, h * 0.15);
    EXPECT_GT(bottom - top, h / 3) << "robot drawn too small";

    // Left-right symmetry: most robot pixels have a robot pixel in the mirrored place.
    int mirrored = 0;
    const int axis = static_cast<int>(std::lround(cx * 2));
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            if (robotPixel[y][x]) {
                const int mx = axis - x;
                if (mx >= 0 && mx < w && robotPixel[y][mx])
                    ++mirrored;
            }
    EXPECT_GT(mirrored, count * 0.85);

    // Upright in the view: the goggle projects above the soles, both near the middle column.
    const auto goggle = scene.Project(
        robot->ROBOT()->Item(3)->ComputeBounds(scene3d::kBoundsScene).Center(), w, h);
    const auto sole = scene.Project(
        robot->mMotor[0]->mModel->Item(0)->ComputeBounds(scene3d::kBoundsScene).Center(), w, h);
    ASSERT_TRUE(goggle && sole);
    EXPECT_LT(goggle->Y, h / 2.0);
    EXPECT_GT(sole->Y, h / 2.0);
    EXPECT_NEAR(goggle->X, w / 2.0, w * 0.02);

    // Both soles touch the floor plate's top face.
    const double floorTop = robot->mFloor->ComputeBounds(scene3d::kBoundsScene).Max.Y;
    EXPECT_NEAR(floorTop, -8, 0.05);
    const scene3d::ElementPtr leftSole = robot->mMotor[0]->mModel->Item(0);
    const scene3d::ElementPtr rightSole = robot->mMotor[18]->mModel->Item(0);
    EXPECT_NEAR(MinY(leftSole), floorTop, 0.25);
    EXPECT_NEAR(MinY(rightSole), floorTop, 0.25);
}

TEST(RobotRenderTest, LitColoursKeepTheirMaterialsHueAndNeverTurnWhite)
{
    QString why;
    if (!scene3d::OffscreenRenderer::OpenGLAvailable(&why))
        GTEST_SKIP() << "no OpenGL here: " << why.toStdString();
    platform::ResourcesFolder::SetOverride(QStringLiteral(ZYL_SOURCE_DIR "/resources/Resources"));
    const QColor tint(232, 83, 102);
    for (bool tinted : {false, true}) {
        robo3D::Init();
        robo3D::gHasBracketColor = tinted;
        robo3D::gBracketColor = tint;
        scene3d::SceneView scene;  // ambient 50 and flood 90: together more than full light
        auto robot = robo3D::NewRoboMODEL(&scene, 0, nullptr);
        robot->PanTiltCamera(false);
        QString error;
        const QImage picture = scene3d::OffscreenRenderer::Render(scene, 300, 300, &error);
        ASSERT_FALSE(picture.isNull()) << error.toStdString();

        int white = 0, tintPixels = 0, brightestRed = 0, offTint = 0;
        QString example;
        int lightest = 0;  // the lightest untinted part pixel, by its blue channel
        for (int y = 0; y < picture.height(); ++y) {
            const QRgb* line = reinterpret_cast<const QRgb*>(picture.constScanLine(y));
            for (int x = 0; x < picture.width(); ++x) {
                const QRgb p = line[x];
                if (IsSky(p, scene.SkyColor()) || IsFloor(p))
                    continue;
                if (qRed(p) >= 250 && qGreen(p) >= 250 && qBlue(p) >= 250)
                    ++white;
                if (qRed(p) > 1.5 * qGreen(p) && qRed(p) > 60) {
                    // A bracket in the tint: its channels in the tint's proportions, never past it.
                    ++tintPixels;
                    if (qRed(p) > tint.red() + 2 || std::abs(double(qGreen(p)) / qRed(p) - 83.0 / 232) > 0.03
                        || std::abs(double(qBlue(p)) / qRed(p) - 102.0 / 232) > 0.03) {
                        ++offTint;
                        example = QColor(p).name();
                    }
                    brightestRed = std::max(brightestRed, qRed(p));
                } else if (std::abs(qRed(p) - qGreen(p)) < 12 && qBlue(p) >= qRed(p)) {
                    lightest = std::max(lightest, qBlue(p));
                }
            }
        }
        EXPECT_EQ(white, 0) << "tinted " << tinted;
        EXPECT_EQ(offTint, 0) << "bracket pixels off the tint's hue or past it, such as " << example.toStdString();
        // The lightest grey is the body cover in full light: its own colour (0.92 0.92 0.94).
        EXPECT_LE(lightest, 241) << "tinted " << tinted;
        EXPECT_GE(lightest, 200) << "tinted " << tinted;
        if (tinted) {
            EXPECT_GT(tintPixels, 500);
            EXPECT_GE(brightestRed, 215) << "a bracket face turned to the camera shows the tint itself";
        } else {
            EXPECT_EQ(tintPixels, 0);
        }
    }
}
