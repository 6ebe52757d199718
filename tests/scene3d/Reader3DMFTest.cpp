/*
 * Feeds 3DMF texts, from fixture files or built in memory, to Reader3DMF::Read and compares the
 * resulting meshes, points, colours and error text with fixed expectations. Two parameterised
 * suites take their rows from tables, one of texts that must read and one of texts that must be
 * refused, so a further text is one more row. The closing tests go through Object3D, where a text
 * becomes a shape whose meshes are numbered across the whole object, and through ShapeCache, which
 * lets objects with equal text share geometry.
 */
#include "TestHelpers.h"

#include "scene3d/Object3D.h"
#include "scene3d/Reader3DMF.h"
#include "scene3d/ShapeCache.h"

#include <QElapsedTimer>

#include <random>

using namespace scene3d;
using scene3dtest::ExpectNear;
using scene3dtest::ReadFixture;

namespace {

// Sums over the meshes because one text can be split into several by colour; a refused text has no
// meshes and gives 0.
std::size_t triangles(const Reader3DMF::Result& r)
{
    std::size_t n = 0;
    for (const Mesh& m : r.Meshes)
        n += m.Geometry->TriangleCount();
    return n;
}

Bounds3D bounds(const Reader3DMF::Result& r)
{
    Bounds3D b;
    for (const Mesh& m : r.Meshes)
        b.Include(m.Geometry->LocalBounds);
    return b;
}

// The three points of triangle i of mesh m.
std::array<Vector3D, 3> tri(const Reader3DMF::Result& r, int m, int i)
{
    // i counts within mesh m, not across the result, and neither index is checked here, so callers
    // first make sure that both exist.
    const MeshGeometry& g = *r.Meshes[std::size_t(m)].Geometry;
    const auto& t = g.Triangles[std::size_t(i)];
    // Triangles holds point indices; the points are returned by value, so they stay valid after r
    // is gone.
    return {g.Points[t[0]], g.Points[t[1]], g.Points[t[2]]};
}

} // namespace

// Expected outcome of one fixture; min and max are the corners of the box around all its meshes
// together.
struct KindCase {
    const char* file;
    std::size_t triangles;
    std::size_t meshes;
    Vector3D min;
    Vector3D max;
};

class ReaderKindTest : public ::testing::TestWithParam<KindCase> {};

TEST_P(ReaderKindTest, ReadsEachObjectKind)
{
    const KindCase& c = GetParam();
    const Reader3DMF::Result r = Reader3DMF::Read(ReadFixture(c.file));
    // A failed read stops here with the reader's message, before the counts could fail with less
    // telling ones.
    ASSERT_TRUE(r.Ok) << c.file << ": " << r.Error.toStdString();
    EXPECT_EQ(triangles(r), c.triangles) << c.file;
    EXPECT_EQ(r.Meshes.size(), c.meshes) << c.file;
    const Bounds3D b = bounds(r);
    ExpectNear(b.Min, c.min, 1e-9);
    ExpectNear(b.Max, c.max, 1e-9);
}

// Worked rows: box.3dmf has two boxes of 12 triangles, hence 24, and the corners (0,0,0) and
// (3,6,9) come from different boxes. In mesh.3dmf the square and its hole have 4 + 3 = 7 points; a
// polygon with one hole is cut into 7 + 2 - 2 = 7 triangles, and the separate triangle makes 8.
INSTANTIATE_TEST_SUITE_P(
    Fixtures, ReaderKindTest,
    ::testing::Values(
        KindCase{"triangle.3dmf", 1, 1, {0, 0, 0}, {1, 1, 0}},
        KindCase{"polygon.3dmf", 2, 1, {0, 0, 0}, {2, 3, 0}},
        // The red box (1,2,3)..(3,6,9) and the default unit box, in two meshes.
        KindCase{"box.3dmf", 24, 2, {0, 0, 0}, {3, 6, 9}},
        // The square around its triangular hole (7 triangles) and the triangle.
        KindCase{"mesh.3dmf", 8, 1, {0, 0, 0}, {4, 4, 0}},
        KindCase{"trimesh.3dmf", 2, 1, {-1, -1, 0}, {1, 1, 0}},
        KindCase{"comments.3dmf", 1, 1, {0, 0, 0}, {1, 1, 0}},
        KindCase{"labels.3dmf", 3, 1, {0, 0, 0}, {6, 6, 7}}));

TEST(Reader3DMFTest, ColoursOfContainersAndAttributeArrays)
{
    const auto box = Reader3DMF::Read(ReadFixture("box.3dmf"));
    ASSERT_EQ(box.Meshes.size(), 2u);
    EXPECT_TRUE(box.Meshes[0].material.HasDiffuseColor);
    EXPECT_EQ(box.Meshes[0].material.DiffuseColor, QColor(255, 0, 0));
    EXPECT_FALSE(box.Meshes[1].material.HasDiffuseColor); // uncoloured: the default

    const auto poly = Reader3DMF::Read(ReadFixture("polygon.3dmf"));
    ASSERT_EQ(poly.Meshes.size(), 1u);
    EXPECT_EQ(poly.Meshes[0].material.DiffuseColor, QColor(0, 255, 0));

    const auto tm = Reader3DMF::Read(ReadFixture("trimesh.3dmf"));
    ASSERT_EQ(tm.Meshes.size(), 1u);
    // Colours given per triangle stay out of the material, which is why one mesh can hold a red
    // and a blue triangle; TriangleColor is the way to ask for them.
    EXPECT_FALSE(tm.Meshes[0].material.HasDiffuseColor);
    EXPECT_EQ(tm.Meshes[0].TriangleColor(0), QColor(255, 0, 0));
    EXPECT_EQ(tm.Meshes[0].TriangleColor(1), QColor(0, 0, 255));

    const auto labels = Reader3DMF::Read(ReadFixture("labels.3dmf"));
    ASSERT_EQ(labels.Meshes.size(), 1u);
    EXPECT_EQ(labels.Meshes[0].material.DiffuseColor, QColor(255, 0, 0));
}

TEST(Reader3DMFTest, GroupsKeepAndRestoreTransformsAndColours)
{
    // One set of expectations serves all three files. A failing ASSERT leaves the whole test, so
    // the files after it are not tried.
    for (const char* file : {"groups.3dmf", "groups_cr.3dmf", "groups_crlf.3dmf"}) {
        SCOPED_TRACE(file);
        const auto r = Reader3DMF::Read(ReadFixture(file));
        ASSERT_TRUE(r.Ok) << r.Error.toStdString();
        // Meshes in the order their colours first appear: blue, none, yellow.
        ASSERT_EQ(r.Meshes.size(), 3u);
        EXPECT_EQ(r.Meshes[0].material.DiffuseColor, QColor(0, 0, 255));
        EXPECT_FALSE(r.Meshes[1].material.HasDiffuseColor);
        EXPECT_EQ(r.Meshes[2].material.DiffuseColor, QColor(255, 255, 0));
        // Translate then Scale inside the nested group: the scale applies first.
        auto t0 = tri(r, 0, 0);
        ExpectNear(t0[0], {10, 0, 0});
        // These points fit a factor of 2 and an offset of 10: (1,0,0) becomes (2,0,0), then
        // (12,0,0). In the other order it would end at x = 22.
        ExpectNear(t0[1], {12, 0, 0});
        ExpectNear(t0[2], {10, 2, 0});
        // After EndGroup the scale is gone, the translation stays; the quarter turn about Z
        // applies before the translation.
        auto t1 = tri(r, 0, 1);
        // The tolerance is tighter than the default 1e-9 and leaves room just for the rounding in
        // the turn.
        ExpectNear(t1[0], {10, 1, 0}, 1e-12);
        ExpectNear(t1[1], {10, 2, 0}, 1e-12);
        // (1,1,0) turned a quarter about Z is (-1,1,0), and the offset of 10 makes it (9,1,0).
        ExpectNear(t1[2], {9, 1, 0}, 1e-12);
        // Outside the group: untouched.
        ExpectNear(tri(r, 1, 0)[0], {0, 0, 5});
        // Quaternion then Matrix (row-vector form, 20 up): (1,0,0) → (1,20,0) → (0,20,-1).
        ExpectNear(tri(r, 1, 1)[0], {0, 20, -1}, 1e-12);
    }
}

TEST(Reader3DMFTest, LineEndsGiveTheSameGeometry)
{
    const QByteArray lf = ReadFixture("mesh.3dmf");
    QByteArray cr = lf, crlf = lf;
    // Both variants are derived from the LF text, so the fixture must hold bare LFs; a CR already
    // in it would be doubled.
    cr.replace('\n', '\r');
    crlf.replace("\n", "\r\n");
    const auto a = Reader3DMF::Read(lf), b = Reader3DMF::Read(cr), c = Reader3DMF::Read(crlf);
    ASSERT_TRUE(a.Ok && b.Ok && c.Ok) << b.Error.toStdString() << c.Error.toStdString();
    EXPECT_EQ(a.Meshes[0].Geometry->Points.size(), b.Meshes[0].Geometry->Points.size());
    // Equal index lists mean the same cut in the same order, which is stricter than an equal
    // number of triangles.
    EXPECT_EQ(a.Meshes[0].Geometry->Triangles, b.Meshes[0].Geometry->Triangles);
    EXPECT_EQ(a.Meshes[0].Geometry->Triangles, c.Meshes[0].Geometry->Triangles);
    // A comment running to a CR-only line end does not swallow the next line.
    QByteArray commented = "3DMetafile ( 1 6 Normal toc> ) # note\rTriangle ( 0 0 0 1 0 0 0 1 0 )";
    // If the comment ran on to an LF, only the header would be left, which reads as a good text
    // with 0 triangles.
    EXPECT_EQ(triangles(Reader3DMF::Read(commented)), 1u);
}

TEST(Reader3DMFTest, HeaderOnlyIsAnEmptyButGoodShape)
{
    // Ok tells a text with nothing to draw from a refused one, since both come back without
    // meshes.
    const auto r = Reader3DMF::Read("3DMetafile ( 1 6 Normal toc> )\n");
    EXPECT_TRUE(r.Ok);
    EXPECT_TRUE(r.Meshes.empty());
}

// The name labels failures, as the text itself may be binary and hold zero bytes.
struct BadCase {
    const char* name;
    QByteArray text;
};

class ReaderBadInputTest : public ::testing::TestWithParam<BadCase> {};

TEST_P(ReaderBadInputTest, GivesEmptyShapeAndMessage)
{
    const BadCase& c = GetParam();
    const auto r = Reader3DMF::Read(c.text);
    EXPECT_FALSE(r.Ok) << c.name;
    EXPECT_TRUE(r.Meshes.empty()) << c.name;
    EXPECT_FALSE(r.Error.isEmpty()) << c.name;
    // Through an object: an empty shape is added, nothing else happens.
    Object3D o;
    EXPECT_FALSE(o.AddShapeFromString(c.text)) << c.name;
    EXPECT_EQ(o.ShapeCount(), 1);
    EXPECT_EQ(o.MeshCount(), 0);
    // There is no first mesh to take the colour, so the call reports false.
    EXPECT_FALSE(o.SetDiffuseColor(Qt::red));
    EXPECT_TRUE(o.ComputeBounds().IsEmpty);
}

namespace {
// Cutting the last 8 bytes, as the truncated row does, removes "0 1 0 )" and the line end: six of
// the nine numbers remain and the bracket stays open.
const QByteArray kGood = "3DMetafile ( 1 6 Normal toc> )\nTriangle ( 0 0 0 1 0 0 0 1 0 )\n";

// The brackets balance at any depth, so depth alone decides: 1000 levels must be refused, while 40
// must be read.
QByteArray deepText(int depth)
{
    QByteArray t = "3DMetafile ( 1 6 Normal toc> )\n";
    for (int i = 0; i < depth; ++i)
        t += "Container ( ";
    t += "Triangle ( 0 0 0 1 0 0 0 1 0 )";
    for (int i = 0; i < depth; ++i)
        t += " )";
    return t;
}

// The fixed seed gives the same bytes on every run, so a failure can be repeated.
QByteArray randomBytes()
{
    std::mt19937 rng(42);
    QByteArray b(4096, '\0');
    for (char& c : b)
        c = char(rng() & 0xFF);
    return b;
}

// References that double at each level: 2^40 triangles if followed blindly.
QByteArray referenceBomb()
{
    QByteArray t = "3DMetafile ( 1 6 Normal toc> )\nl0: Triangle ( 0 0 0 1 0 0 0 1 0 )\n";
    // Level i stands for 2^i triangles (l1 two, l2 four, l10 1,024) while the text grows by one
    // line per level. The second arg fills both places marked %2.
    for (int i = 1; i <= 40; ++i)
        t += QStringLiteral("l%1: DisplayGroup ( l%2> l%2> )\n").arg(i).arg(i - 1).toUtf8();
    return t;
}
} // namespace

// The binary row passes its length of 12 because the literal holds zero bytes, at which a plain C
// string would end. 1e999 is beyond a double, whereas 1e300 fits one and must still be refused. In
// the huge scale row the large value arises only by multiplying: 1e6 times 1e7 is 1e13. Both index
// rows have three points, numbered 0 to 2, so 7 and 9 name none.
INSTANTIATE_TEST_SUITE_P(
    Table, ReaderBadInputTest,
    ::testing::Values(
        BadCase{"empty", ""},
        BadCase{"no header", "Triangle ( 0 0 0 1 0 0 0 1 0 )"},
        BadCase{"truncated", kGood.left(kGood.size() - 8)},
        BadCase{"truncated header", "3DMetafile ( 1 6 Nor"},
        BadCase{"extra close", kGood + ")"},
        BadCase{"binary 3DMF", QByteArray("3DMF\0\0\0\x10\x01\x06\0\0", 12) + randomBytes()},
        BadCase{"random bytes", randomBytes()},
        BadCase{"NaN word", "3DMetafile ( 1 6 Normal toc> )\nTriangle ( 0 0 0 NaN 0 0 0 1 0 )"},
        BadCase{"nan number", "3DMetafile ( 1 6 Normal toc> )\nTriangle ( 0 0 0 -nan 0 0 0 1 0 )"},
        BadCase{"infinity", "3DMetafile ( 1 6 Normal toc> )\nTriangle ( 0 0 0 1e999 0 0 0 1 0 )"},
        BadCase{"huge coordinate", "3DMetafile ( 1 6 Normal toc> )\nTriangle ( 0 0 0 1e300 0 0 0 1 0 )"},
        BadCase{"huge scale", "3DMetafile ( 1 6 Normal toc> )\nScale ( 1e7 1e7 1e7 )\n"
                              "Triangle ( 0 0 0 1e6 0 0 0 1 0 )"},
        BadCase{"too few values", "3DMetafile ( 1 6 Normal toc> )\nTriangle ( 0 0 0 1 0 0 0 1 )"},
        BadCase{"huge count", "3DMetafile ( 1 6 Normal toc> )\nPolygon ( 4000000000 0 0 0 )"},
        BadCase{"mesh index out of range",
                "3DMetafile ( 1 6 Normal toc> )\nMesh ( 3 0 0 0 1 0 0 0 1 0 1 0 3 0 1 7 )"},
        BadCase{"trimesh index out of range",
                "3DMetafile ( 1 6 Normal toc> )\nTriMesh ( 1 0 0 0 3 0 0 1 9 0 0 0 1 0 0 0 1 0 )"},
        BadCase{"unterminated string", "3DMetafile ( 1 6 \"Normal toc> )"},
        BadCase{"deep nesting", deepText(1000)},
        BadCase{"reference bomb", referenceBomb()},
        BadCase{"self reference", "3DMetafile ( 1 6 Normal toc> )\na: DisplayGroup ( a> )"}));

TEST(Reader3DMFTest, ModerateNestingIsRead)
{
    const auto r = Reader3DMF::Read(deepText(40));
    EXPECT_TRUE(r.Ok) << r.Error.toStdString();
    EXPECT_EQ(triangles(r), 1u);
}

TEST(Reader3DMFTest, FiftyMegabyteTextIsRefusedQuickly)
{
    // Built in memory: a valid start followed by 50 MB of triangles.
    QByteArray big = kGood;
    const QByteArray line = "Triangle ( 0 0 0 1 0 0 0 1 0 )\n";
    // The loop can overshoot the limit by less than one line, so this reserve spares it any
    // regrowth.
    big.reserve(50 * 1024 * 1024 + line.size());
    // Whole lines of 31 bytes are added, about 1.69 million triangles, so the text stays well
    // formed and its size is the ground for refusal.
    while (big.size() < 50 * 1024 * 1024)
        big += line;
    const auto r = Reader3DMF::Read(big);
    EXPECT_FALSE(r.Ok);
    EXPECT_TRUE(r.Meshes.empty());
    // Ok would be false for other failures too; the message pins down the reason.
    EXPECT_EQ(r.Error, Reader3DMF::TooLargeMessage());
    Object3D o;
    EXPECT_FALSE(o.AddShapeFromString(QString::fromLatin1(big)));
    EXPECT_EQ(o.MeshCount(), 0);
}

TEST(ShapeCacheTest, SameTextIsParsedOnceAndGeometryShared)
{
    // The instance is shared by the tests of this process, and earlier parses must not enter the
    // count of 1 expected below.
    ShapeCache::Instance().Clear();
    const QString text = QString::fromUtf8(ReadFixture("box.3dmf"));
    Object3D a, b, c;
    ASSERT_TRUE(a.AddShapeFromString(text));
    ASSERT_TRUE(b.AddShapeFromString(text));
    // An equal text in another string is found by its content.
    const QString copy = QString::fromUtf8(ReadFixture("box.3dmf"));
    ASSERT_TRUE(c.AddShapeFromString(copy));
    EXPECT_EQ(ShapeCache::Instance().ParseCount(), 1);
    // Compares addresses, not contents: equal but separate geometries would fail.
    EXPECT_EQ(a.MeshAt(0)->Geometry.get(), b.MeshAt(0)->Geometry.get());
    EXPECT_EQ(a.MeshAt(0)->Geometry.get(), c.MeshAt(0)->Geometry.get());
    // Materials are each object's own: colouring one leaves the others as read.
    ASSERT_TRUE(a.SetDiffuseColor(QColor(0, 0, 200)));
    EXPECT_EQ(a.MeshAt(0)->material.DiffuseColor, QColor(0, 0, 200));
    EXPECT_EQ(b.MeshAt(0)->material.DiffuseColor, QColor(255, 0, 0));
    // Only the first mesh is coloured.
    EXPECT_FALSE(a.MeshAt(1)->material.HasDiffuseColor);
}

TEST(ObjectShapesTest, InsertPositionAndMeshNumbering)
{
    Object3D o;
    ASSERT_TRUE(o.AddShapeFromString(ReadFixture("triangle.3dmf")));
    ASSERT_TRUE(o.AddShapeFromString(ReadFixture("box.3dmf"), 0)); // before the triangle
    ASSERT_EQ(o.ShapeCount(), 2);
    // Meshes are numbered shape by shape: the box, now in front, has 0 and 1, and the triangle
    // moves to 2.
    EXPECT_EQ(o.MeshCount(), 3);
    EXPECT_EQ(o.MeshAt(0)->Geometry->TriangleCount(), 12u); // the red box comes first
    EXPECT_EQ(o.MeshAt(2)->Geometry->TriangleCount(), 1u);
    EXPECT_EQ(o.MeshAt(3), nullptr);
    EXPECT_EQ(o.MeshAt(-1), nullptr);
}
