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

struct CostlyCase {
    const char* name;
    QByteArray text;
    int meshes; // -1: the read ends in the message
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
    if (c.meshes < 0) {
        EXPECT_FALSE(r.Ok) << c.name;
        EXPECT_EQ(r.Error, kTooManyElements) << c.name;
        EXPECT_TRUE(r.Meshes.empty()) << c.name;
        EXPECT_EQ(r.Work, kSmallBudget) << c.name;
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
                   testsupport::SetListBesideManyReferences(1'000, 3'000), 1}),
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

} // namespace
