// Rendering benchmark: run under xvfb-run (software OpenGL), e.g.
//   xvfb-run -a build/bench/scene3d_view_bench
#include "scene3d/view/OffscreenRenderer.h"


#include <benchmark/benchmark.h>

using namespace scene3d;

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
