// The view side of a main window: one playback tick of eight robots with the scene rendered at
// 800 x 600, and one servo slider change with the 400 x 400 view redrawn. Rendering needs
// OpenGL: run under xvfb-run -a (software OpenGL).
#include "BenchWindows.h"
#include "mainwindow/definition/ActionWindow.h"
#include "menus/MenuBar1.h"
#include "menus/ZylRobo.h"
#include "model/roboMODEL.h"
#include "platform/Timer.h"
#include "scene3d/view/OffscreenRenderer.h"
#include "scene3d/view/SceneViewWidget.h"
#include "simulation/RoboActionClass.h"
#include "support/FakeServices.h"
#include "widgets/MyActionFieldClass.h"

#include <QCoreApplication>
#include <QSlider>
#include <QStringList>
#include <benchmark/benchmark.h>

namespace {

// A walking program of many poses with grounding changes, long enough never to end in a run.
QString WalkProgram()
{
    QStringList lines;
    for (int i = 0; i < 200; ++i) {
        lines << QStringLiteral("'<--FOOTGROUNDING %1-->").arg(i % 2 ? QStringLiteral("LEFT") : QStringLiteral("RIGHT"));
        lines << (i % 2 ? QStringLiteral("MOVE G24,100,76,145,93,100,,100,30,80,,,,100,30,80,,,,100,76,145,93,100,")
                        : QStringLiteral("MOVE G24,110,60,160,80,90,,120,40,70,,,,80,20,90,,,,90,60,160,80,110,"));
    }
    return lines.join(QLatin1Char('\r'));
}

// Goal: 10 ms or less (a third of the 30 ms frame) for one tick of 8 robots plus the picture.
void BM_PlaybackTickEightRobotsWithRender(benchmark::State& state)
{
    if (!benchwindows::HaveOpenGL(state))
        return;
    testsupport::ScopedServices services;
    MenuBar1::Instance();
    auto* w = new ActionWindow;
    w->MoveEF()->SetText(WalkProgram());
    for (int i = 1; i < 8; ++i)
        w->DoAddRobot(false);
    w->PlayPB_Action(w->PlayPB());
    scene3d::SceneView* scene = w->RoboSpace()->Scene();
    scene3d::OffscreenRenderer::Render(*scene, 800, 600); // uploads the geometry once
    for (auto _ : state) {
        services.clock.Advance(30000);
        w->Timer4()->Fire();
        QImage picture = scene3d::OffscreenRenderer::Render(*scene, 800, 600);
        benchmark::DoNotOptimize(picture);
    }
    benchwindows::DropWindow(w);
}
BENCHMARK(BM_PlaybackTickEightRobotsWithRender)->Unit(benchmark::kMillisecond);

// Goal: within one 16 ms display frame for the handler, the re-pose and a 400 x 400 redraw.
void BM_ServoSliderChangeWithRedraw(benchmark::State& state)
{
    if (!benchwindows::HaveOpenGL(state))
        return;
    testsupport::ScopedServices services;
    MenuBar1::Instance();
    auto* w = new ActionWindow;
    scene3d::SceneView* scene = w->RoboSpace()->Scene();
    scene3d::OffscreenRenderer::Render(*scene, 400, 400);
    QSlider* slider = w->ServoSLD(2);
    bool up = false;
    for (auto _ : state) {
        slider->setValue(up ? 120 : 80);
        up = !up;
        QImage picture = scene3d::OffscreenRenderer::Render(*scene, 400, 400);
        benchmark::DoNotOptimize(picture);
    }
    benchwindows::DropWindow(w);
}
BENCHMARK(BM_ServoSliderChangeWithRedraw)->Unit(benchmark::kMillisecond);

} // namespace
