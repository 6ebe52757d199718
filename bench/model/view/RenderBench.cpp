// Drawing the main window's scene: eight real robots and the floor, 800 x 600, read back into a
// picture, on software OpenGL; wall time, since the GL work is not the process's own CPU time
// alone. Run under xvfb-run: xvfb-run -a build/bench/model_view_bench
#include "bench/model/RealRobots.h"

#include "scene3d/view/OffscreenRenderer.h"

#include <benchmark/benchmark.h>

namespace {

void BM_RenderEightRobots800x600(benchmark::State& state)
{
    QString why;
    if (!scene3d::OffscreenRenderer::OpenGLAvailable(&why)) {
        state.SkipWithError(why.toUtf8().constData());
        return;
    }
    modelbench::EightRobots scene;
    scene3d::OffscreenRenderer::Render(scene.view, 800, 600);  // uploads the geometry once
    for (auto _ : state) {
        QImage picture = scene3d::OffscreenRenderer::Render(scene.view, 800, 600);
        benchmark::DoNotOptimize(picture.constBits());
    }
    state.counters["triangles"] = double(scene.Triangles());
}
BENCHMARK(BM_RenderEightRobots800x600)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
