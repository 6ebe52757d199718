// The 3D view of a shown main window draws once for a burst of servo changes made before its
// next frame: the changes ask for a redraw each, and the view coalesces them. A repaint of
// another widget (the editor's caret, a label) never renders the view again, nor repaints it,
// and the window is composed without OpenGL.
#include "../ViewWindowFixture.h"
#include "support/PaintCounter.h"

#include "scene3d/view/SceneCanvas.h"
#include "scene3d/view/SceneViewWidget.h"

#include "widgets/MyActionFieldClass.h"

#include <QAbstractEventDispatcher>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QLabel>
#include <QSlider>
#include <QTest>
#include <QWindow>

using mainwindowtest::ViewWindowFixture;

namespace {

class ViewPaintTest : public ViewWindowFixture {
protected:
    // Runs the event loop until done() holds or ms have passed; answers done().
    static bool RunUntil(const std::function<bool()>& done, int ms)
    {
        QElapsedTimer timer;
        timer.start();
        while (!done() && timer.elapsed() < ms)
            QTest::qWait(5);
        return done();
    }
    // Runs the event loop until the view has drawn its picture and then nothing more comes: the
    // window's first redraw (its single-shot Timer2, 100 ms after opening) has fired, the window
    // system has delivered all it had (a round trip to the display), every event queued and every
    // paint asked for has been handled, and that round painted the view no more. The window's
    // first frames (show, resize, exposure, first redraw) and whatever a change set going are
    // then on screen. ms only caps the wait.
    static bool WaitUntilSettled(ActionWindow* w, scene3d::SceneCanvas* canvas, int ms)
    {
        PaintCounter paints(canvas);
        QElapsedTimer timer;
        timer.start();
        while (timer.elapsed() < ms) {
            if (w->Timer2()->GetMode() != platform::Timer::Mode::Off) {
                QTest::qWait(5);
                continue;
            }
            const int before = paints.paints;
            QGuiApplication::sync();
            for (int i = 0; i < 1000 && QAbstractEventDispatcher::instance()->processEvents(QEventLoop::AllEvents); ++i) {
            }
            if (canvas->RenderCount() > 0 && paints.paints == before)
                return true;
        }
        return false;
    }
};

TEST_F(ViewPaintTest, ABurstOfServoChangesBeforeTheNextFrameDrawsOnce)
{
    ActionWindow* w = OpenWindow();
    auto* canvas = qobject_cast<scene3d::SceneCanvas*>(w->RoboSpace()->Canvas());
    if (!canvas)
        GTEST_SKIP() << "OpenGL is not available here: " << w->RoboSpace()->UnavailableMessage().toStdString();
    int paints = 0;
    QObject::connect(canvas, &scene3d::SceneCanvas::Painted, [&paints] { ++paints; });
    w->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(w));
    ASSERT_TRUE(RunUntil([&] { return paints > 0; }, 5000)) << "the view never drew";
    ASSERT_TRUE(WaitUntilSettled(w, canvas, 10000)) << "the view kept drawing";
    paints = 0;

    const roboMODEL& robot = *w->mRobots[0];
    const auto before = JointAngles(robot);
    for (int s : {0, 1, 2, 3, 4, 6, 7, 8})
        w->ServoSLD(s)->setValue(w->ServoSLD(s)->value() + 5);
    EXPECT_NE(JointAngles(robot), before); // every change posed the robot at once
    EXPECT_EQ(paints, 0);                  // ...but nothing drew inside the burst

    ASSERT_TRUE(RunUntil([&] { return paints > 0; }, 5000)) << "the burst never drew";
    ASSERT_TRUE(WaitUntilSettled(w, canvas, 10000)) << "the view kept drawing";
    EXPECT_EQ(paints, 1);
}

TEST_F(ViewPaintTest, RepaintsOfOtherWidgetsNeitherRenderNorRepaintTheView)
{
    ActionWindow* w = OpenWindow();
    scene3d::SceneCanvas* canvas = w->RoboSpace()->Canvas();
    if (!canvas)
        GTEST_SKIP() << "OpenGL is not available here: " << w->RoboSpace()->UnavailableMessage().toStdString();
    w->resize(800, 664);
    w->show();
    w->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(w));
    ASSERT_TRUE(RunUntil([&] { return canvas->RenderCount() > 0; }, 5000)) << "the view never drew";
    // No OpenGL widget in the window: Qt composes it in plain memory.
    ASSERT_NE(w->windowHandle(), nullptr);
    EXPECT_EQ(w->windowHandle()->surfaceType(), QSurface::RasterSurface);
    ASSERT_TRUE(WaitUntilSettled(w, canvas, 10000)) << "the view kept drawing";

    MyActionFieldClass* editor = w->MoveEF();
    QLabel* label = w->ServoST(3);
    PaintCounter editorPaints(editor->viewport());
    PaintCounter labelPaints(label);
    PaintCounter viewPaints(canvas);
    const int renders = canvas->RenderCount();
    int painted = 0;
    QObject::connect(canvas, &scene3d::SceneCanvas::Painted, [&painted] { ++painted; });

    // The editor with the focus, its caret blinking, repainted at once and later; a label changed.
    editor->setFocus();
    editor->viewport()->repaint();
    editor->viewport()->update();
    label->setText(QStringLiteral("123"));
    ASSERT_TRUE(RunUntil([&] { return editorPaints.paints >= 2 && labelPaints.paints >= 1; }, 5000))
        << "the editor and the label were not repainted";
    // Two blinks of the caret: the editor repaints itself twice more.
    const int beforeBlinks = editorPaints.paints;
    ASSERT_TRUE(RunUntil([&] { return editorPaints.paints >= beforeBlinks + 2; }, 10000)) << "the caret never blinked";
    ASSERT_TRUE(WaitUntilSettled(w, canvas, 10000)) << "the view kept drawing";

    EXPECT_EQ(canvas->RenderCount(), renders);
    EXPECT_EQ(painted, 0);
    EXPECT_EQ(viewPaints.paints, 0);

    // What the view paints is the scene's picture, upright and whole.
    const QImage frame = canvas->Frame();
    const QImage onScreen = w->RoboSpace()->grab().toImage().convertToFormat(QImage::Format_RGB32);
    ASSERT_EQ(onScreen.size(), frame.size());
    for (const QPoint p : {QPoint(0, 0), QPoint(frame.width() / 2, frame.height() / 2),
                           QPoint(frame.width() / 2, frame.height() / 4), QPoint(frame.width() - 1, frame.height() - 1)})
        EXPECT_EQ(onScreen.pixel(p), frame.pixel(p)) << p.x() << "," << p.y();
    EXPECT_EQ(canvas->RenderCount(), renders);

    // A change of the scene still renders it, once.
    w->ServoSLD(2)->setValue(w->ServoSLD(2)->value() + 5);
    ASSERT_TRUE(RunUntil([&] { return canvas->RenderCount() > renders; }, 5000)) << "the change never drew";
    ASSERT_TRUE(WaitUntilSettled(w, canvas, 10000)) << "the view kept drawing";
    EXPECT_EQ(canvas->RenderCount(), renders + 1);
}

} // namespace
