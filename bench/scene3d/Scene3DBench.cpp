#include "RobotScene.h"

#include "scene3d/Reader3DMF.h"
#include "scene3d/SceneView.h"
#include "scene3d/ShapeCache.h"


#include <benchmark/benchmark.h>

using namespace scene3d;
using namespace scene3dbench;

// Reading the 38 part-model texts (what the first robot of a run costs).
static void BM_Read38PartModels(benchmark::State& state)
{
    std::vector<QByteArray> bytes;
    std::size_t total = 0;
    for (const QString& t : PartModels()) {
        bytes.push_back(t.toUtf8());
        total += std::size_t(bytes.back().size());
    }
    std::size_t triangles = 0;
    for (auto _ : state) {
        triangles = 0;
        for (const QByteArray& b : bytes) {
            const Reader3DMF::Result r = Reader3DMF::Read(b);
            for (const Mesh& m : r.Meshes)
                triangles += m.Geometry->TriangleCount();
        }
        benchmark::DoNotOptimize(triangles);
    }
    state.counters["bytes"] = double(total);
    state.counters["triangles"] = double(triangles);
}
BENCHMARK(BM_Read38PartModels)->Unit(benchmark::kMillisecond);

// Rebuilding one 32-part robot from cached meshes and putting it in place of the old one.
static void BM_BuildRobotFromCachedMeshes(benchmark::State& state)
{
    SceneView scene;
    scene.Objects()->Append(BuildRobot(0.0)); // warms the cache
    for (auto _ : state) {
        auto root = BuildRobot(0.2);
        scene.Objects()->SetItem(0, root);
        benchmark::DoNotOptimize(root.get());
    }
}
BENCHMARK(BM_BuildRobotFromCachedMeshes)->Unit(benchmark::kMicrosecond);

namespace {
SceneView& eightRobots()
{
    static SceneView* scene = [] {
        auto* s = new SceneView;
        BuildEightRobotScene(*s);
        s->SetViewSize(800, 600);
        return s;
    }();
    return *scene;
}
} // namespace

// One FindObject and one FindPoint at the centre of an 800 x 600 view of eight robots.
static void BM_FindObject(benchmark::State& state)
{
    SceneView& scene = eightRobots();
    ObjectPtr hit;
    for (auto _ : state) {
        hit = scene.FindObject(400, 300);
        benchmark::DoNotOptimize(hit.get());
    }
    state.counters["hit"] = hit ? 1 : 0;
}
BENCHMARK(BM_FindObject)->Unit(benchmark::kMicrosecond);

static void BM_FindPoint(benchmark::State& state)
{
    SceneView& scene = eightRobots();
    std::optional<Vector3D> p;
    for (auto _ : state) {
        p = scene.FindPoint(400, 300);
        benchmark::DoNotOptimize(p);
    }
    state.counters["hit"] = p ? 1 : 0;
}
BENCHMARK(BM_FindPoint)->Unit(benchmark::kMicrosecond);

// A pick that misses everything (into the sky) still visits every object.
static void BM_FindObjectMiss(benchmark::State& state)
{
    SceneView& scene = eightRobots();
    for (auto _ : state)
        benchmark::DoNotOptimize(scene.FindObject(400, 0).get());
}
BENCHMARK(BM_FindObjectMiss)->Unit(benchmark::kMicrosecond);

// The bounds of the 14 parts a self-collision check reads, in scene coordinates.
static void BM_Bounds14Parts(benchmark::State& state)
{
    auto robot = BuildRobot(0.3);
    std::vector<ElementPtr> parts;
    std::function<void(const ElementPtr&)> collect = [&](const ElementPtr& e) {
        if (parts.size() >= 14)
            return;
        if (e->IsGroup()) {
            for (const ElementPtr& i : static_cast<Group3D*>(e.get())->Items())
                collect(i);
        } else {
            parts.push_back(e);
        }
    };
    collect(robot);
    for (auto _ : state)
        for (const ElementPtr& p : parts)
            benchmark::DoNotOptimize(p->ComputeBounds(kBoundsScene));
}
BENCHMARK(BM_Bounds14Parts)->Unit(benchmark::kMicrosecond);
