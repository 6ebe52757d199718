// The 3D view under the pointer: one hover move to a new position over a part of an 8-robot
// window (no OpenGL needed), and one limb drag event with its paint (run under xvfb-run -a).
#include "BenchWindows.h"
#include "mainwindow/definition/ActionWindow.h"
#include "menus/MenuBar1.h"
#include "menus/ZylRobo.h"
#include "model/roboMODEL.h"
#include "scene3d/view/OffscreenRenderer.h"
#include "scene3d/view/SceneCanvas.h"
#include "scene3d/view/SceneViewWidget.h"
#include "support/FakeServices.h"
#include "support/PaintCounter.h"

#include <QApplication>
#include <QPoint>
#include <QSlider>
#include <benchmark/benchmark.h>

#include <cmath>

namespace {

// The view pixel of the centre of joint j's first part of robot r.
QPoint PixelOfPart(ActionWindow* w, int r, int j)
{
    scene3d::SceneView& scene = *w->RoboSpace()->Scene();
    const auto& group = w->mRobots[static_cast<size_t>(r)]->mMotor[static_cast<size_t>(j)]->mModel;
    for (const scene3d::ElementPtr& item : group->Items())
        if (!item->IsGroup())
            if (const auto at = scene.Project(item->ComputeBounds().Center(), scene.ViewWidth(), scene.ViewHeight()))
                return QPoint(int(std::lround(at->X)), int(std::lround(at->Y)));
    return QPoint(200, 200);
}

// Goal: 0.1 ms or less for one pointer move to a new position over a part of the target robot
// of an 8-robot window (the pick, the part search, cursor, help tag and status line).
void BM_HoverMoveOverAPartEightRobots(benchmark::State& state)
{
    testsupport::ScopedServices services;
    MenuBar1::Instance();
    auto* w = new ActionWindow;
    for (int i = 1; i < 8; ++i)
        w->DoAddRobot(false);
    // Two parts of the target robot, entered in turn: every move is a new position on a new part.
    const QPoint a = PixelOfPart(w, 0, 2);
    const QPoint b = PixelOfPart(w, 0, 24);
    bool onA = false;
    int named = 0;
    for (auto _ : state) {
        const QPoint at = onA ? b : a;
        onA = !onA;
        w->RoboSpace_MouseMove(w->RoboSpace(), at.x(), at.y());
        named += w->mDownN >= 0;
    }
    state.counters["onAPart"] = double(named) / double(state.iterations());
    benchwindows::DropWindow(w);
}
BENCHMARK(BM_HoverMoveOverAPartEightRobots)->Unit(benchmark::kMicrosecond);

// Goal: within one 16 ms display frame for one drag event on a limb (two servo slider writes,
// each re-posing the robot) and a 400 x 400 picture of the view. The counter paintsPerBurst is
// the number of view paints after a burst of 10 drag events: 1 (the redraws are coalesced).
void BM_LimbDragEventWithPaint(benchmark::State& state)
{
    if (!benchwindows::HaveOpenGL(state))
        return;
    testsupport::ScopedServices services;
    MenuBar1::Instance();
    auto* w = new ActionWindow;
    scene3d::SceneView* scene = w->RoboSpace()->Scene();
    scene3d::OffscreenRenderer::Render(*scene, 400, 400); // uploads the geometry once
    // A press on the left lower leg: horizontal drags move servo 4, vertical ones the knee.
    const QPoint at = PixelOfPart(w, 0, 2);
    w->RoboSpace_MouseMove(w->RoboSpace(), at.x(), at.y());
    w->RoboSpace_MouseDown(w->RoboSpace(), at.x(), at.y());
    const bool onLeg = w->mDownN == 2;
    int step = 0;
    for (auto _ : state) {
        // Back and forth by 5 pixels on both axes, inside the servos' limits.
        const int d = (step++ % 2) ? 0 : 5;
        w->RoboSpace_MouseDrag(w->RoboSpace(), at.x() + d, at.y() - d);
        QImage picture = scene3d::OffscreenRenderer::Render(*scene, 400, 400);
        benchmark::DoNotOptimize(picture);
    }
    state.counters["onTheLeg"] = onLeg ? 1 : 0;
    // A burst of drag events before the next paint of the shown view.
    int paintsPerBurst = -1;
    if (scene3d::SceneCanvas* canvas = w->RoboSpace()->Canvas()) {
        w->show();
        QApplication::processEvents();
        PaintCounter counter(canvas);
        QApplication::processEvents();
        counter.paints = 0;
        for (int i = 1; i <= 10; ++i)
            w->RoboSpace_MouseDrag(w->RoboSpace(), at.x() + (i % 2) * 3, at.y() - (i % 3));
        QApplication::processEvents();
        paintsPerBurst = counter.paints;
        canvas->removeEventFilter(&counter);
    }
    state.counters["paintsPerBurst"] = paintsPerBurst;
    benchwindows::DropWindow(w);
}
BENCHMARK(BM_LimbDragEventWithPaint)->Unit(benchmark::kMillisecond);

} // namespace
