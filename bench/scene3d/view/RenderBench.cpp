// Rendering benchmark: run under xvfb-run (software OpenGL), e.g.
//   xvfb-run -a build/bench/scene3d_view_bench
#include "bench/scene3d/RobotScene.h"

#include "scene3d/view/OffscreenRenderer.h"


#include <benchmark/benchmark.h>

using namespace scene3d;

// One 800 x 600 frame of eight robots (about 260 objects) read back into a QImage.
static void BM_Render800x600EightRobots(benchmark::State& state)
{
    QString why;
    if (!OffscreenRenderer::OpenGLAvailable(&why)) {
        state.SkipWithError(why.toUtf8().constData());
        return;
    }
    SceneView scene;
    scene3dbench::BuildEightRobotScene(scene);
    OffscreenRenderer::Render(scene, 800, 600); // uploads the geometry once
    for (auto _ : state) {
        QImage img = OffscreenRenderer::Render(scene, 800, 600);
        benchmark::DoNotOptimize(img.constBits());
    }
    state.counters["objects"] = 257;
}
BENCHMARK(BM_Render800x600EightRobots)->Unit(benchmark::kMillisecond);


// The fixed part of a picture: clearing and reading back 800 x 600 pixels of an empty scene.
static void BM_Render800x600EmptyScene(benchmark::State& state)
{
    QString why;
    if (!OffscreenRenderer::OpenGLAvailable(&why)) {
        state.SkipWithError(why.toUtf8().constData());
        return;
    }
    SceneView scene;
    for (auto _ : state) {
        QImage img = OffscreenRenderer::Render(scene, 800, 600);
        benchmark::DoNotOptimize(img.constBits());
    }
}
BENCHMARK(BM_Render800x600EmptyScene)->Unit(benchmark::kMillisecond);
