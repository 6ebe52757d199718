// Picking in the main window's scene: eight real robots, the floor, an 800 x 600 view. A pick
// runs on every mouse press and every step of a limb drag, well inside one 30 ms frame.
#include "RealRobots.h"

#include <QPoint>

#include <benchmark/benchmark.h>

namespace {

modelbench::EightRobots& Scene()
{
    static auto* scene = new modelbench::EightRobots;
    return *scene;
}

// The pixel where robot 3's body bracket shows.
QPoint OnARobot()
{
    auto& scene = Scene();
    const auto at = scene.view.Project(scene.robots[3]->ROBOT()->Item(0)->ComputeBounds().Center(), 800, 600);
    return at ? QPoint(int(at->X), int(at->Y)) : QPoint(400, 300);
}

void BM_FindObjectEightRobots(benchmark::State& state)
{
    auto& scene = Scene();
    const QPoint at = OnARobot();
    scene3d::ObjectPtr hit;
    for (auto _ : state) {
        hit = scene.view.FindObject(at.x(), at.y());
        benchmark::DoNotOptimize(hit.get());
    }
    state.counters["hit"] = hit ? 1 : 0;
    state.counters["triangles"] = double(scene.Triangles());
}
BENCHMARK(BM_FindObjectEightRobots)->Unit(benchmark::kMicrosecond)->UseRealTime();

void BM_FindPointEightRobots(benchmark::State& state)
{
    auto& scene = Scene();
    const QPoint at = OnARobot();
    std::optional<scene3d::Vector3D> p;
    for (auto _ : state) {
        p = scene.view.FindPoint(at.x(), at.y());
        benchmark::DoNotOptimize(p);
    }
    state.counters["hit"] = p ? 1 : 0;
}
BENCHMARK(BM_FindPointEightRobots)->Unit(benchmark::kMicrosecond)->UseRealTime();

// A pick into the sky still looks at every object.
void BM_FindObjectMissEightRobots(benchmark::State& state)
{
    auto& scene = Scene();
    for (auto _ : state)
        benchmark::DoNotOptimize(scene.view.FindObject(400, 2).get());
}
BENCHMARK(BM_FindObjectMissEightRobots)->Unit(benchmark::kMicrosecond)->UseRealTime();

} // namespace
