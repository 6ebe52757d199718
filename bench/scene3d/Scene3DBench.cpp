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

// 200 points drawn a million times through nested groups and labels (1.5 KB of text): the
// point cap ends the read after a few thousand draws.
static void BM_ReadPointBlowUp(benchmark::State& state)
{
    QByteArray text = "3DMetafile ( 1 6 Normal toc> )\nm: TriMesh ( 1 0 0 0 200 0  0 1 2 ";
    for (int i = 0; i < 200; ++i)
        text += QByteArray::number(i % 7) + " " + QByteArray::number(i % 5) + " 0 ";
    text += ")\n";
    QByteArray previous = "m>";
    for (int level = 1; level <= 6; ++level) {
        const QByteArray name = "g" + QByteArray::number(level);
        text += name + ": DisplayGroup ( ";
        for (int k = 0; k < 10; ++k)
            text += previous + " ";
        text += ")\n";
        previous = name + ">";
    }
    for (auto _ : state) {
        const Reader3DMF::Result r = Reader3DMF::Read(text);
        benchmark::DoNotOptimize(r.Ok);
    }
    state.counters["bytes"] = double(text.size());
}
BENCHMARK(BM_ReadPointBlowUp)->Unit(benchmark::kMillisecond);
