#include "RobotScene.h"

#include "scene3d/Reader3DMF.h"
#include "scene3d/SceneView.h"
#include "scene3d/ShapeCache.h"
#include "support/Costly3DMFTexts.h"


#include <QDir>
#include <QFile>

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

// The forms below were found later; each at the size it was found at.

// A Cylinder that names a Caps object of a million words 10,000 times (4 MB).
static void BM_ReadCapsNamed10000Times(benchmark::State& state)
{
    ReadCostly(state, testsupport::CapsNamedOften(10'000, 1'000'000));
}
BENCHMARK(BM_ReadCapsNamed10000Times)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->Iterations(1);

// The same with caps of two million words (8 MB).
static void BM_ReadLongerCapsNamed10000Times(benchmark::State& state)
{
    ReadCostly(state, testsupport::CapsNamedOften(10'000, 2'000'000));
}
BENCHMARK(BM_ReadLongerCapsNamed10000Times)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->Iterations(1);

// A triangle named by a label of 7.9 MB, drawn 10,000 times through a group, by its name or
// through the table of contents; and one of 7 MB drawn 400,000 times.
static void BM_ReadLongNameDrawn10000Times(benchmark::State& state)
{
    ReadCostly(state, testsupport::LongNameDrawnOften(7'900 * 1024, 10'000));
}
BENCHMARK(BM_ReadLongNameDrawn10000Times)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->Iterations(1);

static void BM_ReadLongNameDrawn10000TimesByNumber(benchmark::State& state)
{
    ReadCostly(state, testsupport::LongNameDrawnOften(7'900 * 1024, 10'000, true));
}
BENCHMARK(BM_ReadLongNameDrawn10000TimesByNumber)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->Iterations(1);

static void BM_ReadLongNameDrawn400000Times(benchmark::State& state)
{
    ReadCostly(state, testsupport::LongNameDrawnOften(7 * 1024 * 1024, 400'000));
}
BENCHMARK(BM_ReadLongNameDrawn400000Times)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->Iterations(1);

// 10,000 labels and a million references to them (the visit bound ends the read).
static void BM_Read10000LabelsAMillionReferences(benchmark::State& state)
{
    ReadCostly(state, testsupport::ManyLabelsManyReferences(10'000, 1'000'000));
}
BENCHMARK(BM_Read10000LabelsAMillionReferences)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->Iterations(1);

// 16 MB of the smallest objects ("a()"), at the top level and inside an unknown object; 16 MB of
// numbers inside an unknown object.
static void BM_Read16MBOfSmallestObjects(benchmark::State& state)
{
    ReadCostly(state, testsupport::SmallestObjects(5'500'000));
}
BENCHMARK(BM_Read16MBOfSmallestObjects)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->Iterations(1);

static void BM_Read16MBOfSmallestObjectsInsideUnknown(benchmark::State& state)
{
    ReadCostly(state, testsupport::SmallestObjects(5'500'000, true));
}
BENCHMARK(BM_Read16MBOfSmallestObjectsInsideUnknown)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->Iterations(1);

static void BM_Read16MBOfNumbersInsideUnknown(benchmark::State& state)
{
    ReadCostly(state, testsupport::NumbersInsideUnknown(8'000'000));
}
BENCHMARK(BM_Read16MBOfNumbersInsideUnknown)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->Iterations(1);

// A ring of 100 points with 308 holes drawn 10,000 times.
static void BM_ReadRingWith308HolesDrawn10000Times(benchmark::State& state)
{
    ReadCostly(state, testsupport::RingWithHolesDrawnOften(100, 308, 10'000));
}
BENCHMARK(BM_ReadRingWith308HolesDrawn10000Times)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->Iterations(1);

// An attribute set list of 3,000,000 indices beside a triangle drawn 10,000 times.
static void BM_ReadSetListIndicesDrawn10000Times(benchmark::State& state)
{
    ReadCostly(state, testsupport::SetListIndicesDrawnOften(3'000'000, 10'000));
}
BENCHMARK(BM_ReadSetListIndicesDrawn10000Times)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->Iterations(1);

// A legal model of 12,000 colours, each drawn 20 times (8.7 MB): it reads.
static void BM_ReadTriangleIn12000ColoursDrawn20Times(benchmark::State& state)
{
    ReadCostly(state, testsupport::TriangleInManyColours(12'000, 20));
}
BENCHMARK(BM_ReadTriangleIn12000ColoursDrawn20Times)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->Iterations(1);

// The authored models of the Resources folder: the 34 part models and the 4 floor plates.
static QList<QByteArray> ResourceModels(const QString& pattern)
{
    QList<QByteArray> texts;
    const QDir dir(QStringLiteral(ZYL_SOURCE_DIR "/resources/Resources"));
    for (const QString& name : dir.entryList({pattern}, QDir::Files, QDir::Name)) {
        QFile f(dir.filePath(name));
        if (f.open(QIODevice::ReadOnly))
            texts << f.readAll();
    }
    return texts;
}

static void ReadAll(benchmark::State& state, const QList<QByteArray>& texts)
{
    std::size_t triangles = 0;
    for (auto _ : state) {
        triangles = 0;
        for (const QByteArray& t : texts)
            for (const Mesh& m : Reader3DMF::Read(t).Meshes)
                triangles += m.Geometry->TriangleCount();
        benchmark::DoNotOptimize(triangles);
    }
    state.counters["models"] = double(texts.size());
    state.counters["triangles"] = double(triangles);
}

static void BM_ReadAuthoredModels(benchmark::State& state)
{
    ReadAll(state, ResourceModels(QStringLiteral("*.3dmf")));
}
BENCHMARK(BM_ReadAuthoredModels)->Unit(benchmark::kMicrosecond);

static void BM_ReadFloorPlates(benchmark::State& state)
{
    ReadAll(state, ResourceModels(QStringLiteral("GreenRect*.3dmf")));
}
BENCHMARK(BM_ReadFloorPlates)->Unit(benchmark::kMicrosecond);
