// Rendering tests: they need OpenGL and run under xvfb-run with Mesa's software renderer.
#include "scene3d/Object3D.h"
#include "scene3d/SceneView.h"
#include "scene3d/view/OffscreenRenderer.h"
#include "scene3d/view/SceneCanvas.h"
#include "scene3d/view/SceneViewWidget.h"

#include <QCoreApplication>
#include <QProcess>
#include <QProcessEnvironment>

#include <gtest/gtest.h>

#include <cmath>

using namespace scene3d;

namespace {

ObjectPtr box(SceneView& scene, const Vector3D& min, const Vector3D& max, const QColor& color)
{
    const Vector3D s = max - min;
    const QString text = QStringLiteral(
        "3DMetafile ( 1 6 Normal toc> )\n"
        "Container ( Box ( %1 0 0  0 %2 0  0 0 %3  %4 %5 %6 ) AttributeSet ( ) DiffuseColor ( %7 %8 %9 ) )\n")
        .arg(s.X).arg(s.Y).arg(s.Z).arg(min.X).arg(min.Y).arg(min.Z)
        .arg(color.redF()).arg(color.greenF()).arg(color.blueF());
    auto o = std::make_shared<Object3D>();
    EXPECT_TRUE(o->AddShapeFromString(text));
    scene.Objects()->Append(o);
    return o;
}

// The pixel where a scene point appears.
QPoint at(const SceneView& scene, const Vector3D& p, int w, int h)
{
    const auto s = scene.Project(p, w, h);
    EXPECT_TRUE(s.has_value());
    return s ? QPoint(int(std::lround(s->X)), int(std::lround(s->Y))) : QPoint();
}

bool near(QRgb a, const QColor& b, int tol = 6)
{
    return std::abs(qRed(a) - b.red()) <= tol && std::abs(qGreen(a) - b.green()) <= tol
           && std::abs(qBlue(a) - b.blue()) <= tol;
}

#define REQUIRE_GL()                                                                    \
    do {                                                                                \
        QString why;                                                                    \
        if (!OffscreenRenderer::OpenGLAvailable(&why))                                  \
            GTEST_SKIP() << "OpenGL is not available here: " << why.toStdString();      \
    } while (false)

} // namespace

TEST(OffscreenRenderTest, ColouredBoxesBackgroundAndHiddenBox)
{
    REQUIRE_GL();
    SceneView scene;
    scene.SetSkyColor(QColor(0xC8, 0xC8, 0xFF));
    // Camera at (0, 0, -30) looking along +Z (its start placement).
    auto red = box(scene, {-2, -2, -2}, {2, 2, 2}, QColor(255, 0, 0));
    auto green = box(scene, {6, -2, -2}, {10, 2, 2}, QColor(0, 255, 0));
    auto blue = box(scene, {-10, -2, -2}, {-6, 2, 2}, QColor(0, 0, 255));
    blue->SetVisible(false);

    const int w = 320, h = 240;
    QString error;
    const QImage img = OffscreenRenderer::Render(scene, w, h, &error);
    ASSERT_FALSE(img.isNull()) << error.toStdString();
    ASSERT_EQ(img.size(), QSize(w, h));
    EXPECT_EQ(img.format(), QImage::Format_RGB32);

    // Background: the sky colour in the corners.
    for (QPoint p : {QPoint(0, 0), QPoint(w - 1, 0), QPoint(0, h - 1), QPoint(w - 1, h - 1)})
        EXPECT_TRUE(near(img.pixel(p), scene.SkyColor())) << p.x() << "," << p.y();
    // The front faces look at the camera and are fully lit: their own colours.
    const QPoint r = at(scene, {0, 0, -2}, w, h);
    EXPECT_TRUE(near(img.pixel(r), Qt::red)) << std::hex << img.pixel(r);
    const QPoint g = at(scene, {8, 0, -2}, w, h);
    EXPECT_TRUE(near(img.pixel(g), Qt::green)) << std::hex << img.pixel(g);
    // +X appears on the left of the picture when the camera looks along +Z.
    EXPECT_LT(g.x(), r.x());
    // The hidden box is not drawn: sky where it would be.
    const QPoint b = at(scene, {-8, 0, -2}, w, h);
    EXPECT_TRUE(near(img.pixel(b), scene.SkyColor())) << std::hex << img.pixel(b);

    // Shown again, it is drawn.
    blue->SetVisible(true);
    const QImage again = OffscreenRenderer::Render(scene, w, h, &error);
    EXPECT_TRUE(near(again.pixel(b), Qt::blue)) << std::hex << again.pixel(b);
}

TEST(OffscreenRenderTest, NearerBoxHidesFartherOneAndColourChangesShow)
{
    REQUIRE_GL();
    SceneView scene;
    auto back = box(scene, {-3, -3, 5}, {3, 3, 6}, QColor(0, 0, 255));
    auto front = box(scene, {-1, -1, -1}, {1, 1, 1}, QColor(255, 255, 0));
    const int w = 200, h = 200;
    QImage img = OffscreenRenderer::Render(scene, w, h);
    ASSERT_FALSE(img.isNull());
    EXPECT_TRUE(near(img.pixel(at(scene, {0, 0, -1}, w, h)), Qt::yellow));
    EXPECT_TRUE(near(img.pixel(at(scene, {2.5, 2.5, 5}, w, h)), Qt::blue));
    // The diffuse colour of the first mesh, set by code, is what is drawn.
    front->SetDiffuseColor(QColor(255, 0, 255));
    img = OffscreenRenderer::Render(scene, w, h);
    EXPECT_TRUE(near(img.pixel(at(scene, {0, 0, -1}, w, h)), Qt::magenta));
}

TEST(OffscreenRenderTest, AmbientLightDimsFacesTurnedAway)
{
    REQUIRE_GL();
    SceneView scene;
    // A floor seen edge-on from above at a slant: lit partly by the flood light.
    auto o = box(scene, {-5, -5, -5}, {5, 5, 5}, QColor(200, 200, 200));
    o->Yaw(0.8);
    scene.SetFloodLight(0);
    scene.SetAmbientLight(50);
    const int w = 100, h = 100;
    const QImage img = OffscreenRenderer::Render(scene, w, h);
    ASSERT_FALSE(img.isNull());
    // Only ambient light: half the diffuse colour.
    EXPECT_TRUE(near(img.pixel(w / 2, h / 2), QColor(100, 100, 100), 8)) << std::hex
                                                                          << img.pixel(w / 2, h / 2);
}

TEST(OffscreenRenderTest, BadSizesGiveNullPictureAndReason)
{
    SceneView scene;
    for (QSize s : {QSize(0, 10), QSize(10, -1), QSize(100000, 10)}) {
        QString error;
        EXPECT_TRUE(OffscreenRenderer::Render(scene, s.width(), s.height(), &error).isNull());
        EXPECT_FALSE(error.isEmpty());
    }
}

TEST(SceneViewWidgetTest, DrawsAndRendersPictureOfItsSize)
{
    REQUIRE_GL();
    SceneViewWidget view;
    view.resize(160, 120);
    box(*view.Scene(), {-2, -2, -2}, {2, 2, 2}, QColor(255, 0, 0));
    view.show();
    EXPECT_TRUE(view.IsAvailable());
    EXPECT_EQ(view.Scene()->ViewWidth(), 160);
    // The picture the widget shows is the scene.
    ASSERT_NE(view.Canvas(), nullptr);
    const QImage shown = view.Canvas()->Frame();
    ASSERT_FALSE(shown.isNull());
    EXPECT_TRUE(near(shown.pixel(shown.width() / 2, shown.height() / 2), Qt::red));
    EXPECT_TRUE(near(shown.pixel(0, 0), view.Scene()->SkyColor()));
    // Picture with 0 x 0: the view's size; with a size: that size.
    EXPECT_EQ(view.Picture(0, 0).size(), QSize(160, 120));
    const QImage square = view.Picture(256, 256);
    ASSERT_EQ(square.size(), QSize(256, 256));
    EXPECT_TRUE(near(square.pixel(128, 128), Qt::red));
    // Update on the model schedules a redraw of the view.
    const int before = view.Scene()->UpdateCount();
    view.Scene()->Update();
    EXPECT_EQ(view.Scene()->UpdateCount(), before + 1);
}

// Run in a child process on the offscreen platform, where there is no OpenGL: the scene model
// works, rendering gives a null picture and a message, and the view says 3D is unavailable.
TEST(NoOpenGLTest, DISABLED_ModelWorksAndViewReportsUnavailable)
{
    SceneView scene;
    auto o = box(scene, {-1, -1, -1}, {1, 1, 1}, QColor(255, 0, 0));
    EXPECT_EQ(scene.FindObject(scene.ViewWidth() / 2, scene.ViewHeight() / 2), o);
    QString why;
    if (OffscreenRenderer::OpenGLAvailable(&why))
        GTEST_SKIP() << "this platform has OpenGL";
    EXPECT_FALSE(why.isEmpty());
    QString error;
    EXPECT_TRUE(OffscreenRenderer::Render(scene, 100, 100, &error).isNull());
    EXPECT_TRUE(error.contains(QStringLiteral("OpenGL"))) << error.toStdString();
    SceneViewWidget view(nullptr, &scene);
    view.resize(100, 100);
    view.show();
    QCoreApplication::processEvents();
    EXPECT_FALSE(view.IsAvailable());
    EXPECT_TRUE(view.UnavailableMessage().contains(QStringLiteral("OpenGL")));
    EXPECT_TRUE(view.Picture(50, 50).isNull());
    view.hide();
}

TEST(NoOpenGLTest, OffscreenPlatformRunsWithoutCrash)
{
    QProcess child;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env.remove(QStringLiteral("DISPLAY"));
    child.setProcessEnvironment(env);
    child.start(QCoreApplication::applicationFilePath(),
                {QStringLiteral("--gtest_also_run_disabled_tests"),
                 QStringLiteral("--gtest_filter=NoOpenGLTest.DISABLED_*")});
    ASSERT_TRUE(child.waitForFinished(120000));
    const QByteArray out = child.readAllStandardOutput() + child.readAllStandardError();
    EXPECT_EQ(child.exitStatus(), QProcess::NormalExit) << out.toStdString();
    EXPECT_EQ(child.exitCode(), 0) << out.toStdString();
}

TEST(OffscreenRenderTest, PictureIsUprightLikeTheSceneProjection)
{
    REQUIRE_GL();
    SceneView scene;
    scene.SetSkyColor(QColor(0xC8, 0xC8, 0xFF));
    // A box above the line of sight only: it must appear in the top half of the picture.
    box(scene, {-2, 4, -2}, {2, 8, 2}, QColor(255, 0, 0));
    const int w = 320, h = 240;
    const QImage img = OffscreenRenderer::Render(scene, w, h);
    ASSERT_FALSE(img.isNull());
    const QPoint top = at(scene, {0, 6, -2}, w, h);
    EXPECT_LT(top.y(), h / 2);
    EXPECT_TRUE(near(img.pixel(top), Qt::red)) << std::hex << img.pixel(top);
    // Mirrored across the middle row there is only sky.
    EXPECT_TRUE(near(img.pixel(top.x(), h - 1 - top.y()), scene.SkyColor()));
}
