// Objects that draw themselves: every way the reader can come back to an object (a group's own
// parentheses, what a group holds, a container's object, an attribute set, a label, an entry of
// the table of contents) ends in a message at the nesting bound, and the deepest walk the
// bound allows fits in a small part of a thread's stack, sanitizer frames included.
#include "TestHelpers.h"

#include "scene3d/Object3D.h"
#include "scene3d/Reader3DMF.h"
#include "support/CaseName.h"

#include <QThread>

#include <memory>

using namespace scene3d;

namespace {

const QByteArray kLoopHeader = "3DMetafile ( 1 6 Normal tableofcontents0> )\n";
const QString kNestedTooDeeply = QStringLiteral("The 3DMF text is nested too deeply.");
const QString kTooManyObjects = QStringLiteral("The 3DMF text has too many objects.");

// The reads run on a thread with this stack: a sixteenth of the usual 8 MB, so that a walk that
// keeps within it keeps within the main thread's stack with room to spare, also with the
// larger frames of an AddressSanitizer build (where the deepest walk takes under 128 KB).
constexpr uint kSmallStack = 512 * 1024;

// Reads the text on a thread with the small stack.
Reader3DMF::Result ReadOnSmallStack(const QByteArray& text)
{
    Reader3DMF::Result result;
    std::unique_ptr<QThread> thread(QThread::create([&] { result = Reader3DMF::Read(text); }));
    thread->setStackSize(kSmallStack);
    thread->start();
    thread->wait();
    return result;
}

struct LoopCase {
    const char* name;
    QByteArray text;
    QString error = kNestedTooDeeply;
};

void PrintTo(const LoopCase& c, std::ostream* os)
{
    *os << c.name;
}

QByteArray LoopFixture(const char* name)
{
    return scene3dtest::ReadFixture(name);
}

QByteArray NothingDrawnOften()
{
    QByteArray text = kLoopHeader + "g0: DisplayGroup ( ";
    for (int i = 0; i < 100'000; ++i)
        text += "x> ";
    text += ")\n";
    for (int k = 1; k <= 20; ++k)
        text += QStringLiteral("g%1: DisplayGroup ( g%2> g%2> )\n").arg(k).arg(k - 1).toUtf8();
    return text;
}

class Reader3DMFLoopTest : public ::testing::TestWithParam<LoopCase> {};

TEST_P(Reader3DMFLoopTest, EndsInAMessageWithinASmallStack)
{
    const LoopCase& c = GetParam();
    ASSERT_TRUE(c.text.startsWith("3DMetafile")) << c.name;
    const auto r = ReadOnSmallStack(c.text);
    EXPECT_FALSE(r.Ok) << c.name;
    EXPECT_TRUE(r.Meshes.empty()) << c.name;
    EXPECT_EQ(r.Error, c.error) << c.name;
    // Through an object, as the floor and the part models are read: an empty shape.
    Object3D o;
    EXPECT_FALSE(o.AddShapeFromString(c.text)) << c.name;
    EXPECT_EQ(o.ShapeCount(), 1) << c.name;
    EXPECT_EQ(o.MeshCount(), 0) << c.name;
    EXPECT_EQ(o.LastShapeError(), c.error) << c.name;
}

INSTANTIATE_TEST_SUITE_P(
    Table, Reader3DMFLoopTest,
    ::testing::Values(
        // A group that names itself inside its own parentheses, by label and by number, and two
        // groups that name each other.
        LoopCase{"group names itself", LoopFixture("group_names_itself.3dmf")},
        LoopCase{"group names itself by number", LoopFixture("group_names_itself_by_number.3dmf")},
        LoopCase{"groups name each other", LoopFixture("groups_name_each_other.3dmf")},
        // The same loop through each other path that draws an object it reaches.
        LoopCase{"group holds itself",
                 kLoopHeader + "g: BeginGroup ( DisplayGroup ( ) ) g> EndGroup ( )\ng>\n"},
        LoopCase{"display group holds itself", kLoopHeader + "g: DisplayGroup ( Box ( ) g> )\n"},
        LoopCase{"container of itself", kLoopHeader + "c: Container ( c> AttributeSet ( ) )\n"},
        LoopCase{"attribute set of itself", kLoopHeader + "a: AttributeSet ( a> DiffuseColor ( 1 0 0 ) )\n"},
        LoopCase{"attribute set in a container of itself",
                 kLoopHeader + "c: Container ( Triangle ( 0 0 0 1 0 0 0 1 0 ) AttributeSet ( ) c> )\n"},
        LoopCase{"vertex colour set of itself",
                 kLoopHeader + "Container ( Triangle ( 0 0 0 1 0 0 0 1 0 )\n"
                           "  VertexAttributeSetList ( 3 Exclude 0 a: AttributeSet ( a> ) ) )\n"},
        LoopCase{"reference by number inside a display group",
                 kLoopHeader + "g: DisplayGroup ( Reference ( 1 ) )\n"
                           "tableofcontents0: TableOfContents ( -1 2 -1 0 16 1 1 g> )\n"},
        // Not a loop, a blow-up: a group of 100,000 references to nothing, drawn a million
        // times through groups that each draw the one before twice. Each reference counts.
        LoopCase{"references to nothing drawn a million times", NothingDrawnOften(), kTooManyObjects}),
    [](const ::testing::TestParamInfo<LoopCase>& info) { return testsupport::CaseName(info.param.name); });

// Groups that each draw the next one inside their parentheses, far less deep than the bound,
// read whole: the bound refuses loops, not ordinary nesting.
TEST(Reader3DMFLoopTest, AChainOfGroupsNamingTheNextReads)
{
    constexpr int kGroups = 12;
    QByteArray text = kLoopHeader;
    for (int i = 0; i < kGroups; ++i)
        text += QStringLiteral("g%1: BeginGroup ( DisplayGroup ( ) g%2> ) Translate ( 1 0 0 ) EndGroup ( )\n")
                    .arg(i)
                    .arg(i + 1)
                    .toUtf8();
    text += QStringLiteral("g%1: Triangle ( 0 0 0 1 0 0 0 1 0 )\n").arg(kGroups).toUtf8();
    const auto r = ReadOnSmallStack(text);
    ASSERT_TRUE(r.Ok) << r.Error.toStdString();
    std::size_t triangles = 0;
    for (const Mesh& m : r.Meshes)
        triangles += m.Geometry->TriangleCount();
    // Each group, where it stands, draws the next one and so on to the triangle at the end of
    // the chain, which also stands on its own.
    EXPECT_EQ(triangles, std::size_t(kGroups + 1));
}

// Legal nesting of every kind: each level of the file spends one of the 64 levels, so 64 read
// (on the small stack) and a 65th ends in the message. `text(n)` nests n levels around (or
// chains n groups to) a triangle; `triangles(n)` is what the text draws.
struct NestingCase {
    const char* name;
    QByteArray (*text)(int levels);
    int (*triangles)(int levels);
};

void PrintTo(const NestingCase& c, std::ostream* os)
{
    *os << c.name;
}

const QByteArray kNestedTriangle = "Triangle ( 0 0 0 1 0 0 0 1 0 )\n";

int OneTriangle(int)
{
    return 1;
}

// Each group of a chain, where it stands, draws the rest of the chain; so does the triangle.
int ATriangleForEachLink(int levels)
{
    return levels + 1;
}

QByteArray NestedDisplayGroups(int levels)
{
    return kLoopHeader + QByteArray("DisplayGroup (\n").repeated(levels) + kNestedTriangle
           + QByteArray(")\n").repeated(levels);
}

QByteArray NestedBeginGroups(int levels)
{
    return kLoopHeader + QByteArray("BeginGroup ( DisplayGroup ( ) )\n").repeated(levels) + kNestedTriangle
           + QByteArray("EndGroup ( )\n").repeated(levels);
}

QByteArray NestedContainers(int levels)
{
    return kLoopHeader + QByteArray("Container (\n").repeated(levels) + kNestedTriangle
           + QByteArray("AttributeSet ( ) )\n").repeated(levels);
}

// A chain: group i draws group i + 1 (`link` with %1 = i, %2 = i + 1); the last names the triangle.
QByteArray ChainOfGroups(int levels, const char* link)
{
    QByteArray text = kLoopHeader;
    for (int i = 0; i < levels; ++i)
        text += QString::fromLatin1(link).arg(i).arg(i + 1).toUtf8();
    return text + "g" + QByteArray::number(levels) + ": " + kNestedTriangle;
}

QByteArray ChainOfDisplayGroups(int levels)
{
    return ChainOfGroups(levels, "g%1: DisplayGroup ( g%2> )\n");
}

QByteArray ChainThroughGroupObjects(int levels)
{
    return ChainOfGroups(levels, "g%1: BeginGroup ( DisplayGroup ( ) g%2> ) Translate ( 1 0 0 ) EndGroup ( )\n");
}

QByteArray ChainThroughGroupMembers(int levels)
{
    return ChainOfGroups(levels, "g%1: BeginGroup ( DisplayGroup ( ) ) g%2> EndGroup ( )\n");
}

QByteArray ChainByNumber(int levels)
{
    QByteArray text = kLoopHeader;
    QByteArray toc;
    for (int i = 0; i < levels; ++i) {
        text += QStringLiteral("g%1: DisplayGroup ( Reference ( %2 ) )\n").arg(i).arg(i + 1).toUtf8();
        toc += QStringLiteral(" %1 g%1>").arg(i + 1).toUtf8();
    }
    text += "g" + QByteArray::number(levels) + ": " + kNestedTriangle;
    return text + "tableofcontents0: TableOfContents ( -1 2 -1 0 16 " + QByteArray::number(levels) + toc + " )\n";
}

class Reader3DMFNestingTest : public ::testing::TestWithParam<NestingCase> {};

TEST_P(Reader3DMFNestingTest, SixtyFourLevelsReadAndASixtyFifthIsRefused)
{
    const NestingCase& c = GetParam();
    const auto r = ReadOnSmallStack(c.text(Reader3DMF::kMaxDepth));
    ASSERT_TRUE(r.Ok) << c.name << ": " << r.Error.toStdString();
    std::size_t triangles = 0;
    for (const Mesh& m : r.Meshes)
        triangles += m.Geometry->TriangleCount();
    EXPECT_EQ(triangles, std::size_t(c.triangles(Reader3DMF::kMaxDepth))) << c.name;

    const auto deeper = ReadOnSmallStack(c.text(Reader3DMF::kMaxDepth + 1));
    EXPECT_FALSE(deeper.Ok) << c.name;
    EXPECT_EQ(deeper.Error, kNestedTooDeeply) << c.name;
}

INSTANTIATE_TEST_SUITE_P(
    Table, Reader3DMFNestingTest,
    ::testing::Values(NestingCase{"nested display groups", NestedDisplayGroups, OneTriangle},
                      NestingCase{"nested begin groups", NestedBeginGroups, OneTriangle},
                      NestingCase{"nested containers", NestedContainers, OneTriangle},
                      NestingCase{"display groups naming the next", ChainOfDisplayGroups, ATriangleForEachLink},
                      NestingCase{"group objects naming the next", ChainThroughGroupObjects, ATriangleForEachLink},
                      NestingCase{"groups holding the next", ChainThroughGroupMembers, ATriangleForEachLink},
                      NestingCase{"display groups naming the next by number", ChainByNumber, ATriangleForEachLink}),
    [](const ::testing::TestParamInfo<NestingCase>& info) { return testsupport::CaseName(info.param.name); });

} // namespace
