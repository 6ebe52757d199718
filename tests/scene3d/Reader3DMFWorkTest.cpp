// Small texts that ask for a great deal of work, scaled down from the sizes that took minutes:
// every element the reader makes or walks (object visits, points, contours, faces, triangles,
// list entries, the steps of cutting polygons into ears, the meshes made, the colours a colour is looked up among, what a reference draws
// again) draws on one budget. Read with a budget of 500,000 elements, each ends within it: in a
// shape when its drawing fits, else in the message.
#include "scene3d/Reader3DMF.h"
#include "support/CaseName.h"
#include "support/Costly3DMFTexts.h"

#include <gtest/gtest.h>

using namespace scene3d;

namespace {

constexpr std::size_t kSmallBudget = 500'000;
const QString kTooManyElements = QStringLiteral("The 3DMF text has too many elements to draw.");
const QString kTooManyToRead = QStringLiteral("The 3DMF text has too many elements to read.");

struct CostlyCase {
    const char* name;
    QByteArray text;
    int meshes; // -1: the read ends in the message
    QString error = kTooManyElements;
};

void PrintTo(const CostlyCase& c, std::ostream* os)
{
    *os << c.name;
}

class Reader3DMFWorkTest : public ::testing::TestWithParam<CostlyCase> {};

TEST_P(Reader3DMFWorkTest, EndsWithinTheBudget)
{
    const CostlyCase& c = GetParam();
    const Reader3DMF::Result r = Reader3DMF::Read(c.text, kSmallBudget);
    EXPECT_LE(r.Work, kSmallBudget) << c.name;
    EXPECT_LE(r.ParseWork, kSmallBudget) << c.name;
    if (c.meshes < 0) {
        EXPECT_FALSE(r.Ok) << c.name;
        EXPECT_EQ(r.Error, c.error) << c.name;
        EXPECT_TRUE(r.Meshes.empty()) << c.name;
        // The budget that ended the read is spent to its end; reading ends before drawing.
        EXPECT_EQ(c.error == kTooManyToRead ? r.ParseWork : r.Work, kSmallBudget) << c.name;
        if (c.error == kTooManyToRead) {
            EXPECT_EQ(r.Work, 0u) << c.name;
        }
    } else {
        ASSERT_TRUE(r.Ok) << c.name << ": " << r.Error.toStdString();
        EXPECT_EQ(int(r.Meshes.size()), c.meshes) << c.name;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Table, Reader3DMFWorkTest,
    ::testing::Values(
        // A mesh per colour (each as costly as 1,024 elements): 3,000 colours are too many.
        CostlyCase{"a triangle in 3000 colours", testsupport::TriangleInManyColours(3'000), -1},
        // 7,500 draws in 150 colours: each finds its colour's mesh at once, not among the others.
        CostlyCase{"a triangle in 150 colours 50 times over", testsupport::TriangleInManyColours(150, 50), 151},
        // 101 draws of 10,000 contours or faces, none with a point.
        CostlyCase{"10000 empty contours drawn 100 times", testsupport::EmptyContoursDrawnOften(10'000, 100), -1},
        CostlyCase{"10000 empty faces drawn 100 times", testsupport::EmptyFacesDrawnOften(10'000, 100), -1},
        // Each draw of a concave polygon cuts it into ears again, a step for each point looked at.
        CostlyCase{"a concave polygon of 1000 points drawn 100 times", testsupport::ConcaveStarDrawnOften(1'000, 100), -1},
        // The list's 3,000 sets are walked once for the triangle, not once per reference.
        CostlyCase{"a set list of 3000 objects beside 1000 references",
                   testsupport::SetListBesideManyReferences(1'000, 3'000), 1},
        // The list's indices are walked at each draw of its triangle.
        CostlyCase{"a set list of 100000 indices drawn 10 times", testsupport::SetListIndicesDrawnOften(100'000, 10), -1},
        // Reading counts every object, number and word, wherever it stands: the smallest objects
        // end the reading at a sixteenth of the budget, also inside an object the reader skips.
        CostlyCase{"100000 of the smallest objects", testsupport::SmallestObjects(100'000), -1, kTooManyToRead},
        CostlyCase{"100000 of the smallest objects inside an unknown object",
                   testsupport::SmallestObjects(100'000, true), -1, kTooManyToRead},
        CostlyCase{"a million numbers inside an unknown object", testsupport::NumbersInsideUnknown(1'000'000), -1,
                   kTooManyToRead},
        // Each cut that joins a hole to the ring sorts the ring's points: every comparison counts.
        CostlyCase{"a ring of 100 points with 150 holes drawn 4 times", testsupport::RingWithHolesDrawnOften(100, 150, 3), -1},
        // Caps named again and again, and a long name drawn often: read once, drawn cheaply.
        CostlyCase{"a cylinder naming caps of 100000 words 1000 times", testsupport::CapsNamedOften(1'000, 100'000), 1},
        CostlyCase{"a name of 100000 letters drawn 10000 times", testsupport::LongNameDrawnOften(100'000, 10'000), 1},
        CostlyCase{"a name of 100000 letters drawn 10000 times by number",
                   testsupport::LongNameDrawnOften(100'000, 10'000, true), 1}),
    [](const ::testing::TestParamInfo<CostlyCase>& info) { return testsupport::CaseName(info.param.name); });

// What fits reads as before: the empty contours and faces drawn a few times, and the budget
// leaves the default read of a large mesh alone.
TEST(Reader3DMFWorkTest, WhatFitsTheBudgetReads)
{
    EXPECT_TRUE(Reader3DMF::Read(testsupport::EmptyContoursDrawnOften(10'000, 5), kSmallBudget).Ok);
    EXPECT_TRUE(Reader3DMF::Read(testsupport::EmptyFacesDrawnOften(10'000, 5), kSmallBudget).Ok);
    const Reader3DMF::Result r = Reader3DMF::Read(testsupport::PlainTriangles(4 * 1024 * 1024));
    ASSERT_TRUE(r.Ok) << r.Error.toStdString();
    ASSERT_EQ(r.Meshes.size(), 1u);
    EXPECT_GT(r.Meshes[0].Geometry->TriangleCount(), 50'000u);
    EXPECT_LT(r.Work, Reader3DMF::kMaxWork / 4);
}

// A Caps object's words are counted once, as the text is read, and never walked again: drawing
// a cylinder that names it a thousand times costs the same whatever its length.
TEST(Reader3DMFWorkTest, CapsWordsAreCountedOnceAndNotWalkedAtEachDraw)
{
    const Reader3DMF::Result longCaps = Reader3DMF::Read(testsupport::CapsNamedOften(1'000, 100'000), kSmallBudget);
    const Reader3DMF::Result shortCaps = Reader3DMF::Read(testsupport::CapsNamedOften(1'000, 1), kSmallBudget);
    ASSERT_TRUE(longCaps.Ok) << longCaps.Error.toStdString();
    ASSERT_TRUE(shortCaps.Ok) << shortCaps.Error.toStdString();
    EXPECT_GE(longCaps.ParseWork, 100'000u);
    EXPECT_EQ(longCaps.ParseWork - shortCaps.ParseWork, 100'000u - 1u);
    EXPECT_EQ(longCaps.Work, shortCaps.Work);
    EXPECT_LT(longCaps.Work, 10'000u);
    // Both ends closed: a Caps of "Top" words closes the top only, as a short one does.
    EXPECT_EQ(longCaps.Meshes[0].Geometry->TriangleCount(), shortCaps.Meshes[0].Geometry->TriangleCount());
}

// Finding a colour's mesh costs a few comparisons of keys, counted, however many colours came
// before: 6,000 draws among 3,000 colours cost about one element more each than among 4 (the
// extra meshes aside), never one for each colour before it.
TEST(Reader3DMFWorkTest, ColourLookUpsCostTheirComparisonsNotTheColoursBefore)
{
    constexpr std::size_t kDraws = 6'000;
    const Reader3DMF::Result few = Reader3DMF::Read(testsupport::TriangleInManyColours(4, 1'500));
    const Reader3DMF::Result many = Reader3DMF::Read(testsupport::TriangleInManyColours(3'000, 2));
    ASSERT_TRUE(few.Ok) << few.Error.toStdString();
    ASSERT_TRUE(many.Ok) << many.Error.toStdString();
    ASSERT_EQ(few.Meshes.size(), 5u); // and the triangle where it stands, uncoloured
    ASSERT_EQ(many.Meshes.size(), 3'001u);
    EXPECT_EQ(few.ParseWork, many.ParseWork);
    const std::size_t extraMeshes = (3'000 - 4) * Reader3DMF::kMeshWork;
    ASSERT_GT(many.Work, few.Work + extraMeshes);
    const std::size_t lookUps = many.Work - few.Work - extraMeshes;
    // log2(3000) is under 12: a balanced search compares at most twice that many keys, and
    // eight comparisons make one element.
    EXPECT_GE(lookUps, kDraws / 2);
    EXPECT_LE(lookUps, kDraws * (2 * 12 / 8 + 1));
}

} // namespace
