#include "RobotScene.h"

#include "scene3d/Reader3DMF.h"
#include "scene3d/SceneView.h"
#include "scene3d/ShapeCache.h"
#include "support/Costly3DMFTexts.h"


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

// Texts that ask for a great deal of work, at the sizes found in the field: each read ends (a
// shape or a message) within the work budget. Goal: each within 2 s of CPU.
static void ReadCostly(benchmark::State& state, const QByteArray& text)
{
    bool ok = false;
    std::size_t work = 0;
    for (auto _ : state) {
        const Reader3DMF::Result r = Reader3DMF::Read(text);
        ok = r.Ok;
        work = r.Work;
        benchmark::DoNotOptimize(r.Meshes.data());
    }
    state.counters["bytes"] = double(text.size());
    state.counters["read"] = ok ? 1 : 0; // 1: a shape, 0: a message
    state.counters["work"] = double(work);
}

// One triangle in 200,000 colours of its own (a mesh each).
static void BM_ReadTriangleIn200000Colours(benchmark::State& state)
{
    ReadCostly(state, testsupport::TriangleInManyColours(200'000));
}
BENCHMARK(BM_ReadTriangleIn200000Colours)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->Iterations(1);

// A GeneralPolygon of a million empty contours drawn by 10,000 references.
static void BM_ReadEmptyContoursDrawn10000Times(benchmark::State& state)
{
    ReadCostly(state, testsupport::EmptyContoursDrawnOften(1'000'000, 10'000));
}
BENCHMARK(BM_ReadEmptyContoursDrawn10000Times)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->Iterations(1);

// A Mesh of a million empty faces drawn by 1,000 references.
static void BM_ReadEmptyFacesDrawn1000Times(benchmark::State& state)
{
    ReadCostly(state, testsupport::EmptyFacesDrawnOften(1'000'000, 1'000));
}
BENCHMARK(BM_ReadEmptyFacesDrawn1000Times)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->Iterations(1);

// A triangle beside 100,000 references to a container headed by a vertex attribute set list
// of 300,000 objects.
static void BM_ReadSetListBeside100000References(benchmark::State& state)
{
    ReadCostly(state, testsupport::SetListBesideManyReferences(100'000, 300'000));
}
BENCHMARK(BM_ReadSetListBeside100000References)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->Iterations(1);

// A concave star of 1,020 points drawn by 2,900 references (cut into ears at each draw).
static void BM_ReadConcaveStarDrawn2900Times(benchmark::State& state)
{
    ReadCostly(state, testsupport::ConcaveStarDrawnOften(1'020, 2'900));
}
BENCHMARK(BM_ReadConcaveStarDrawn2900Times)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->Iterations(1);

// 10 MB of plain triangles (about 200,000).
static void BM_Read10MBOfPlainTriangles(benchmark::State& state)
{
    ReadCostly(state, testsupport::PlainTriangles(10 * 1024 * 1024));
}
BENCHMARK(BM_Read10MBOfPlainTriangles)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->Iterations(1);
