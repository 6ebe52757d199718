// The 3DMF forms real floor models use beyond the basic objects: raw data, references by
// number through the table of contents, per-vertex and per-face colours, general polygons and
// mesh faces with holes, the quadrics; and the bound on points that keeps a read small.
#include "TestHelpers.h"

#include "scene3d/PolygonTriangulator.h"
#include "scene3d/Reader3DMF.h"

#include <sys/resource.h>

#include <algorithm>
#include <cmath>

using namespace scene3d;

namespace {

const QByteArray kHeader = "3DMetafile ( 1 6 Normal tableofcontents0> )\n";

std::size_t Triangles(const Reader3DMF::Result& r)
{
    std::size_t n = 0;
    for (const Mesh& m : r.Meshes)
        n += m.Geometry->TriangleCount();
    return n;
}

double TriangleArea(const MeshGeometry& g, std::size_t t)
{
    const auto& i = g.Triangles[t];
    return (g.Points[i[1]] - g.Points[i[0]]).Cross(g.Points[i[2]] - g.Points[i[0]]).Length() / 2;
}

double Area(const Reader3DMF::Result& r)
{
    double a = 0;
    for (const Mesh& m : r.Meshes)
        for (std::size_t t = 0; t < m.Geometry->TriangleCount(); ++t)
            a += TriangleArea(*m.Geometry, t);
    return a;
}

Bounds3D BoundsOf(const Reader3DMF::Result& r)
{
    Bounds3D b;
    for (const Mesh& m : r.Meshes)
        b.Include(m.Geometry->LocalBounds);
    return b;
}

Reader3DMF::Result Read(const QByteArray& body)
{
    return Reader3DMF::Read(kHeader + body);
}

// Largest resident size of this process so far, in MB.
double PeakMegabytes()
{
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return u.ru_maxrss / 1024.0;
}

} // namespace

TEST(Reader3DMFFormsTest, RawDataIsSkipped)
{
    // Pixel data as a texture writes it: one long hexadecimal token per row.
    const QByteArray text = "Container (\n"
                            "  Triangle ( 0 0 0 1 0 0 0 1 0 )\n"
                            "  AttributeSet ( )\n"
                            "  Shader ( PixmapTexture ( 4 2 16 32 RGB16 BigEndian BigEndian\n"
                            "    0x7FFF7FFF7FFF7FFF7FFF7FFF7FFF7FFF\n"
                            "    0x00000000000000000000000000000000 ) )\n"
                            "  DiffuseColor ( 0 0 1 )\n"
                            ")\n";
    const auto r = Read(text);
    ASSERT_TRUE(r.Ok) << r.Error.toStdString();
    ASSERT_EQ(r.Meshes.size(), 1u);
    EXPECT_EQ(r.Meshes[0].material.DiffuseColor, QColor(0, 0, 255));
    // Sixteen hex digits are still a number; seventeen with a bad digit are not text we know.
    EXPECT_TRUE(Read("Triangle ( 0 0 0 0x1 0 0 0 1 0 )").Ok);
    EXPECT_FALSE(Read("Triangle ( 0 0 0 1 0 0 0 1 0 0x0123456789ABCDEFG )").Ok);
}

TEST(Reader3DMFFormsTest, ReferencesByNumberGoThroughTheTableOfContents)
{
    const QByteArray text =
        "BeginGroup ( DisplayGroup ( ) )\n"
        "  Translate ( 10 0 0 )\n"
        "  Reference ( 2 )\n"
        "  Translate ( 0 10 0 )\n"
        "  Reference ( 1 )\n"
        "  Reference ( 7 )\n"  // no such entry: draws nothing
        "EndGroup ( )\n"
        "tri1: Triangle ( 0 0 0 1 0 0 0 1 0 )\n"
        "box2: Box ( )\n"
        "tableofcontents0: TableOfContents (\n"
        "  -1      # no further table\n"
        "  3 -1    # reference and type seeds\n"
        "  0 16    # entry type and size\n"
        "  2       # entries\n"
        "  1 tri1>\n"
        "  2 box2>\n"
        ")\n";
    const auto r = Read(text);
    ASSERT_TRUE(r.Ok) << r.Error.toStdString();
    // The box and triangle where they stand in the file, and again where referenced.
    EXPECT_EQ(Triangles(r), 12u + 1u + 12u + 1u);
    const Bounds3D b = BoundsOf(r);
    EXPECT_EQ(b.Max, Vector3D(11, 11, 1));
    // Entries of type 1 carry the object type after the reference.
    const QByteArray typed = "Reference ( 5 )\nt: Triangle ( 0 0 0 2 0 0 0 2 0 )\n"
                             "tableofcontents0: TableOfContents ( -1 6 -1 1 20 1 5 t> 0 )\n";
    const auto r2 = Read(typed);
    ASSERT_TRUE(r2.Ok) << r2.Error.toStdString();
    EXPECT_EQ(Triangles(r2), 2u);
    // A reference that names itself through the table draws nothing and ends.
    const auto loop = Read("r: Reference ( 1 )\nr>\ntableofcontents0: TableOfContents ( -1 2 -1 0 16 1 1 r> )\n");
    EXPECT_TRUE(loop.Ok) << loop.Error.toStdString();
    EXPECT_EQ(Triangles(loop), 0u);
}

// A labelled BeginGroup ... EndGroup named by a reference is drawn whole there, with the
// reference's transform, and what it changes inside stays inside.
TEST(Reader3DMFFormsTest, ReferenceToAGroupDrawsWhatTheGroupHolds)
{
    const auto r = Reader3DMF::Read(scene3dtest::ReadFixture("group_reference.3dmf"));
    ASSERT_TRUE(r.Ok) << r.Error.toStdString();
    // Where it stands, through Reference ( 1 ) twice and through post1>: four posts of a red
    // box (12 triangles) and an uncoloured triangle, and one triangle more.
    ASSERT_EQ(r.Meshes.size(), 2u);
    const Mesh& red = r.Meshes[0];
    const Mesh& plain = r.Meshes[1];
    EXPECT_EQ(red.material.DiffuseColor, QColor(255, 0, 0));
    EXPECT_FALSE(plain.material.HasDiffuseColor);
    EXPECT_EQ(red.Geometry->TriangleCount(), 4u * 12u);
    EXPECT_EQ(plain.Geometry->TriangleCount(), 4u + 1u);
    // Boxes at x 0, 10 (the second group's move), and at z 10 (the top level's move), the last
    // one also at x 20.
    EXPECT_EQ(red.Geometry->LocalBounds.Min, Vector3D(0, 0, 0));
    EXPECT_EQ(red.Geometry->LocalBounds.Max, Vector3D(21, 2, 11));
    auto hasPoint = [](const MeshGeometry& g, const Vector3D& p) {
        return std::find(g.Points.begin(), g.Points.end(), p) != g.Points.end();
    };
    for (const Vector3D& at : {Vector3D(0, 0, 0), Vector3D(10, 0, 0), Vector3D(0, 0, 10), Vector3D(20, 0, 10)}) {
        EXPECT_TRUE(hasPoint(*red.Geometry, at + Vector3D(1, 2, 1))) << at.X << " " << at.Z;
        // The group's own move (0 5 0) applies to the triangle after it in the group ...
        EXPECT_TRUE(hasPoint(*plain.Geometry, at + Vector3D(0, 8, 0))) << at.X << " " << at.Z;
    }
    // ... and to nothing after the group: the lone triangle stands at the top level's z 10.
    EXPECT_TRUE(hasPoint(*plain.Geometry, Vector3D(0, 1, 10)));
    EXPECT_FALSE(hasPoint(*plain.Geometry, Vector3D(0, 6, 10)));

    // A group that names itself, and groups that each draw the one before twice (2^30 visits
    // of the first), are refused with a message.
    const auto loop = Read("g1: BeginGroup ( DisplayGroup ( ) ) Triangle ( 0 0 0 1 0 0 0 1 0 ) Reference ( 1 ) EndGroup ( )\n"
                           "tableofcontents0: TableOfContents ( -1 2 -1 0 16 1 1 g1> )\n");
    EXPECT_FALSE(loop.Ok);
    EXPECT_FALSE(loop.Error.isEmpty());
    QByteArray doubling = "g0: BeginGroup ( DisplayGroup ( ) ) Translate ( 1 0 0 ) EndGroup ( )\n";
    for (int k = 1; k <= 30; ++k)
        doubling += QStringLiteral("g%1: BeginGroup ( DisplayGroup ( ) ) g%2> g%2> EndGroup ( )\n").arg(k).arg(k - 1).toUtf8();
    const auto blowUp = Read(doubling);
    EXPECT_FALSE(blowUp.Ok);
    EXPECT_FALSE(blowUp.Error.isEmpty());
}

// Per-vertex and per-face colours in a container headed by the attribute set list: each
// triangle takes the mean of its corners (a corner without a set takes the object's colour).
TEST(Reader3DMFFormsTest, VertexColoursInAContainerColourEachTriangleByItsCorners)
{
    const auto r = Reader3DMF::Read(scene3dtest::ReadFixture("vertex_colors_container.3dmf"));
    ASSERT_TRUE(r.Ok) << r.Error.toStdString();
    ASSERT_EQ(r.Meshes.size(), 1u);
    const Mesh& m = r.Meshes[0];
    EXPECT_FALSE(m.material.HasDiffuseColor);
    ASSERT_EQ(m.Geometry->TriangleCount(), 4u);
    auto expectColor = [&](std::size_t t, double red, double green, double blue) {
        const QColor c = m.TriangleColor(t);
        EXPECT_NEAR(c.redF(), red, 0.01) << "triangle " << t;
        EXPECT_NEAR(c.greenF(), green, 0.01) << "triangle " << t;
        EXPECT_NEAR(c.blueF(), blue, 0.01) << "triangle " << t;
    };
    expectColor(0, 1.0 / 3, 1.0 / 3, 1.0 / 3);  // red, green and blue corners
    expectColor(1, 2.0 / 3, 1.0 / 3, 2.0 / 3);  // red, white (the polygon's) and blue
    expectColor(2, 1, 1, 0);                    // the mesh's faces
    expectColor(3, 0, 1, 1);
}

// A GeneralPolygon contour that counts one point more than its values hold is refused; its
// count is never read as one of its points.
TEST(Reader3DMFFormsTest, GeneralPolygonCountBeyondItsPointsIsRefused)
{
    EXPECT_FALSE(Read("GeneralPolygon ( 1 1 0 0 )").Ok);
    EXPECT_FALSE(Read("GeneralPolygon ( 1 2  0 0 0  1 0 )").Ok);
    EXPECT_TRUE(Read("GeneralPolygon ( 1 3  0 0 0  1 0 0  0 1 0 )").Ok);
}

TEST(Reader3DMFFormsTest, PerVertexColoursColourEachTriangleByItsOwnCorners)
{
    const QByteArray text =
        "Container (\n"
        "  Polygon ( 4  0 0 0  1 0 0  1 1 0  0 1 0 )\n"
        "  VertexAttributeSetList ( 4 Exclude 0\n"
        "    Container ( AttributeSet ( ) DiffuseColor ( 1 0 0 ) )\n"
        "    Container ( AttributeSet ( ) DiffuseColor ( 1 0 0 ) )\n"
        "    Container ( AttributeSet ( ) DiffuseColor ( 1 0 0 ) )\n"
        "    Container ( AttributeSet ( ) DiffuseColor ( 0 0 1 ) )\n"
        "  )\n"
        ")\n"
        "Container (\n"  // an uncoloured neighbour keeps its own mesh
        "  Triangle ( 5 0 0 6 0 0 5 1 0 )\n"
        ")\n";
    const auto r = Read(text);
    ASSERT_TRUE(r.Ok) << r.Error.toStdString();
    ASSERT_EQ(r.Meshes.size(), 2u);
    const Mesh& coloured = r.Meshes[0];
    EXPECT_FALSE(coloured.material.HasDiffuseColor);
    ASSERT_EQ(coloured.Geometry->TriangleCount(), 2u);
    // Fan 0-1-2 is all red; 0-2-3 has one blue corner.
    EXPECT_EQ(coloured.TriangleColor(0), QColor(255, 0, 0));
    EXPECT_EQ(coloured.TriangleColor(1), QColor::fromRgbF(2.0f / 3, 0, 1.0f / 3));
    EXPECT_FALSE(r.Meshes[1].material.HasDiffuseColor);

    // Include lists: only the listed vertices have sets; the others take the object's colour.
    const QByteArray listed =
        "Container (\n"
        "  Triangle ( 0 0 0 1 0 0 0 1 0 )\n"
        "  VertexAttributeSetList ( 3 Include 1 2\n"
        "    Container ( AttributeSet ( ) DiffuseColor ( 0 1 0 ) ) )\n"
        "  AttributeSet ( ) DiffuseColor ( 1 1 1 )\n"
        ")\n";
    const auto r2 = Read(listed);
    ASSERT_TRUE(r2.Ok) << r2.Error.toStdString();
    ASSERT_EQ(r2.Meshes.size(), 1u);
    EXPECT_EQ(r2.Meshes[0].TriangleColor(0), QColor::fromRgbF(2.0f / 3, 1, 2.0f / 3));

    // Mesh faces: face colours, with vertex colours over them.
    const QByteArray mesh =
        "Container (\n"
        "  Mesh ( 4  0 0 0  1 0 0  1 1 0  0 1 0  2 0  3 0 1 2  3 0 2 3 )\n"
        "  FaceAttributeSetList ( 2 Exclude 0\n"
        "    Container ( AttributeSet ( ) DiffuseColor ( 0 1 0 ) )\n"
        "    Container ( AttributeSet ( ) DiffuseColor ( 0 0 1 ) ) )\n"
        ")\n";
    const auto r3 = Read(mesh);
    ASSERT_TRUE(r3.Ok) << r3.Error.toStdString();
    ASSERT_EQ(r3.Meshes.size(), 1u);
    EXPECT_EQ(r3.Meshes[0].TriangleColor(0), QColor(0, 255, 0));
    EXPECT_EQ(r3.Meshes[0].TriangleColor(1), QColor(0, 0, 255));
}

TEST(Reader3DMFFormsTest, GeneralPolygonsAndMeshFacesLeaveTheirHolesOpen)
{
    struct Case { const char* name; QByteArray body; double area; };
    const Case cases[] = {
        // A square 4x4 with a square hole 2x2.
        {"general polygon with a hole",
         "GeneralPolygon ( 2  4  0 0 0  4 0 0  4 4 0  0 4 0  4  1 1 0  3 1 0  3 3 0  1 3 0  Complex )", 12},
        // An L shape (concave), in the XZ plane, given clockwise.
        {"concave general polygon",
         "GeneralPolygon ( 1  6  0 0 0  0 0 2  1 0 2  1 0 1  2 0 1  2 0 0 )", 3},
        // Two islands side by side, the second with a hole.
        {"islands",
         "GeneralPolygon ( 3  4  0 0 0  1 0 0  1 1 0  0 1 0"
         "  4  5 0 0  9 0 0  9 4 0  5 4 0  4  6 1 0  8 1 0  8 3 0  6 3 0 )", 1 + 16 - 4},
        {"mesh face with two holes",
         "Mesh ( 12  0 0 0  6 0 0  6 3 0  0 3 0  1 1 0  2 1 0  2 2 0  1 2 0"
         "  4 1 0  5 1 0  5 2 0  4 2 0  1 2  4 0 1 2 3  -4 4 5 6 7  -4 8 9 10 11 )", 18 - 2},
    };
    for (const Case& c : cases) {
        const auto r = Read(c.body);
        ASSERT_TRUE(r.Ok) << c.name << ": " << r.Error.toStdString();
        EXPECT_NEAR(Area(r), c.area, 1e-9) << c.name;
    }
    // Every triangle of the square with a hole lies outside the hole.
    const auto r = Read(cases[0].body);
    const MeshGeometry& g = *r.Meshes[0].Geometry;
    for (std::size_t t = 0; t < g.TriangleCount(); ++t) {
        const auto& i = g.Triangles[t];
        const Vector3D centre = (g.Points[i[0]] + g.Points[i[1]] + g.Points[i[2]]) / 3;
        EXPECT_FALSE(centre.X > 1 && centre.X < 3 && centre.Y > 1 && centre.Y < 3) << t;
    }
}

TEST(Reader3DMFFormsTest, QuadricsAreTessellated)
{
    struct Case { const char* name; QByteArray body; Vector3D min, max; double area, tolerance; };
    const double pi = M_PI;
    const Case cases[] = {
        {"sphere", "Ellipsoid ( 0 2 0  2 0 0  0 0 2  1 1 1 )", {-1, -1, -1}, {3, 3, 3}, 4 * pi * 4, 0.02},
        {"open cylinder", "Cylinder ( 0 3 0  1 0 0  0 0 1  0 0 0 )", {-1, 0, -1}, {1, 3, 1}, 2 * pi * 3, 0.01},
        {"capped cylinder", "Container ( Cylinder ( 0 3 0  1 0 0  0 0 1  0 0 0 ) Caps ( Top | Bottom ) )",
         {-1, 0, -1}, {1, 3, 1}, 2 * pi * 3 + 2 * pi, 0.01},
        {"cone", "Cone ( 0 1 0  1 0 0  0 0 1  0 0 0 )", {-1, 0, -1}, {1, 1, 1}, pi * std::sqrt(2.0), 0.01},
        {"disk", "Disk ( 2 0 0  0 0 2  0 5 0 )", {-2, 5, -2}, {2, 5, 2}, 4 * pi, 0.01},
        {"torus", "Torus ( 0 1 0  3 0 0  0 0 3  0 0 0  1 )", {-4, -1, -4}, {4, 1, 4}, 4 * pi * pi * 3, 0.02},
        {"default ellipsoid", "Ellipsoid ( )", {-1, -1, -1}, {1, 1, 1}, 4 * pi, 0.02},
    };
    for (const Case& c : cases) {
        const auto r = Read(c.body);
        ASSERT_TRUE(r.Ok) << c.name << ": " << r.Error.toStdString();
        const Bounds3D b = BoundsOf(r);
        scene3dtest::ExpectNear(b.Min, c.min, 1e-9);
        scene3dtest::ExpectNear(b.Max, c.max, 1e-9);
        EXPECT_NEAR(Area(r) / c.area, 1, c.tolerance) << c.name;
    }
    EXPECT_FALSE(Read("Ellipsoid ( 0 1 0  1 0 0 )").Ok) << "too few values";
}

TEST(Reader3DMFFormsTest, PointsCountAgainstACapAndMemoryStaysSmall)
{
    // 200 points drawn a million times through nested groups and labels: 1.5 KB of text.
    QByteArray text = "m: TriMesh ( 1 0 0 0 200 0  0 1 2 ";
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
    ASSERT_LT(text.size(), 3000);
    const double before = PeakMegabytes();
    const auto r = Read(text);
    EXPECT_FALSE(r.Ok);
    EXPECT_TRUE(r.Meshes.empty());
    EXPECT_EQ(r.Error, QStringLiteral("The 3DMF text has too many points."));
    // Within a small multiple of what the caps allow (3 million points, 1 million triangles).
    EXPECT_LT(PeakMegabytes() - before, 600);

    // The same model drawn a hundred times reads.
    QByteArray small = text.left(text.indexOf("g3:"));
    small.replace("g1: DisplayGroup", "DisplayGroup");
    small.replace("g2: DisplayGroup ( ", "DisplayGroup ( ");
    const auto ok = Read(small);
    EXPECT_TRUE(ok.Ok) << ok.Error.toStdString();
}

TEST(PolygonTriangulatorTest, CutsConvexConcaveAndHoledPolygons)
{
    using T = PolygonTriangulator;
    // A square: two triangles, wound as given.
    const auto square = T::Triangulate({{{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}}});
    ASSERT_EQ(square.size(), 2u);
    // Collinear points give no triangles; so do fewer than three.
    EXPECT_TRUE(T::Triangulate({{{0, 0, 0}, {1, 1, 1}, {2, 2, 2}}}).empty());
    EXPECT_TRUE(T::Triangulate({{{0, 0, 0}, {1, 0, 0}}}).empty());
    // A star of 5 points (concave): 3 inner corners reflex, 8 triangles of 10 points.
    std::vector<Vector3D> star;
    for (int i = 0; i < 10; ++i) {
        const double a = M_PI / 2 + i * M_PI / 5, rr = i % 2 ? 0.4 : 1.0;
        star.push_back({rr * std::cos(a), rr * std::sin(a), 0});
    }
    const auto tris = T::Triangulate({star});
    EXPECT_EQ(tris.size(), 8u);
    double area = 0;
    for (const auto& t : tris)
        area += (star[t[1]] - star[t[0]]).Cross(star[t[2]] - star[t[0]]).Length() / 2;
    double expected = 0;  // shoelace
    for (std::size_t i = 0; i < star.size(); ++i) {
        const Vector3D& a = star[i];
        const Vector3D& b = star[(i + 1) % star.size()];
        expected += (a.X * b.Y - b.X * a.Y) / 2;
    }
    EXPECT_NEAR(area, expected, 1e-12);
    // Above the bound the work stays a fan, still one triangle fewer than the points.
    std::vector<Vector3D> circle;
    for (std::size_t i = 0; i < T::kMaxEarPoints + 10; ++i) {
        const double a = 2 * M_PI * double(i) / double(T::kMaxEarPoints + 10);
        circle.push_back({std::cos(a), std::sin(a), 0});
    }
    EXPECT_EQ(T::Triangulate({circle}).size(), circle.size() - 2);
}
