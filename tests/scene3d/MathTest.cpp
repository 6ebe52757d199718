#include "TestHelpers.h"

#include "scene3d/Group3D.h"
#include "scene3d/Matrix4.h"
#include "scene3d/Quaternion.h"

#include <cmath>
#include <numbers>
#include <random>

using namespace scene3d;
using scene3dtest::ExpectNear;

namespace {
constexpr double kPi = std::numbers::pi;
}

TEST(Vector3DTest, DotCrossLengthNormalize)
{
    const Vector3D a(1, 2, 3), b(4, -5, 6);
    EXPECT_DOUBLE_EQ(a.Dot(b), 12.0);
    ExpectNear(a.Cross(b), {27, 6, -13});
    EXPECT_DOUBLE_EQ(Vector3D(3, 4, 0).Length(), 5.0);
    ExpectNear(Vector3D(3, 4, 0).Normalized(), {0.6, 0.8, 0});
    // A zero vector stays zero instead of becoming NaN.
    Vector3D z;
    z.Normalize();
    EXPECT_EQ(z, Vector3D());
}

struct TurnCase {
    Vector3D axis;
    double angle;
    Vector3D in;
    Vector3D out;
};

class QuaternionTurnTest : public ::testing::TestWithParam<TurnCase> {};

TEST_P(QuaternionTurnTest, TransformTurnsRightHanded)
{
    const TurnCase& c = GetParam();
    Quaternion q;
    q.SetRotateAboutAxis(c.axis.X, c.axis.Y, c.axis.Z, c.angle);
    ExpectNear(q.Transform(c.in), c.out, 1e-12);
    // The matrix form turns the same way.
    ExpectNear(Matrix4::Rotation(q).TransformVector(c.in), c.out, 1e-12);
}

INSTANTIATE_TEST_SUITE_P(
    Table, QuaternionTurnTest,
    ::testing::Values(
        TurnCase{{0, 1, 0}, kPi / 2, {0, 0, 1}, {1, 0, 0}},   // yaw: +Z towards +X
        TurnCase{{1, 0, 0}, kPi / 2, {0, 0, 1}, {0, -1, 0}},  // pitch: +Z towards -Y (down)
        TurnCase{{0, 0, 1}, kPi / 2, {1, 0, 0}, {0, 1, 0}},   // roll: +X towards +Y
        TurnCase{{0, 2, 0}, kPi, {1, 0, 0}, {-1, 0, 0}},      // axis need not be unit length
        TurnCase{{1, 1, 1}, 2 * kPi / 3, {1, 0, 0}, {0, 1, 0}},
        TurnCase{{0, 0, 0}, 1.0, {1, 2, 3}, {1, 2, 3}},       // zero axis: no turn
        TurnCase{{0, 1, 0}, 0.0, {1, 2, 3}, {1, 2, 3}}));

TEST(QuaternionTest, TimesAppliesRightOperandFirst)
{
    Quaternion yaw, pitch;
    yaw.SetRotateAboutAxis(0, 1, 0, kPi / 2);
    pitch.SetRotateAboutAxis(1, 0, 0, kPi / 2);
    const Vector3D v(0, 0, 1);
    // yaw · pitch: pitch first (+Z → -Y), then yaw (-Y stays).
    ExpectNear(yaw.Times(pitch).Transform(v), yaw.Transform(pitch.Transform(v)), 1e-12);
    ExpectNear(yaw.Times(pitch).Transform(v), {0, -1, 0}, 1e-12);
    ExpectNear(pitch.Times(yaw).Transform(v), {1, 0, 0}, 1e-12);
}

TEST(QuaternionTest, InverseUndoesTurn)
{
    const Quaternion q = Quaternion::FromAxisAngle(0.3, -1, 2, 0.7);
    ExpectNear(q.Inverse().Transform(q.Transform({1, 2, 3})), {1, 2, 3}, 1e-12);
}

TEST(ElementTurnTest, YawPitchRollTurnAboutOwnAxes)
{
    Group3D g;
    g.Yaw(kPi / 2);   // now looks along +X
    g.Pitch(kPi / 2); // about its own X (world -Z... after the yaw): looks down
    ExpectNear(g.Orientation()->Transform({0, 0, 1}), {0, -1, 0}, 1e-12);
    // Its own X axis after the yaw is world -Z; the pitch does not move it.
    ExpectNear(g.Orientation()->Transform({1, 0, 0}), {0, 0, -1}, 1e-12);
    g.Roll(0.25);
    g.Roll(-0.25);
    ExpectNear(g.Orientation()->Transform({0, 0, 1}), {0, -1, 0}, 1e-12);
}

TEST(ElementTurnTest, TurnsWriteIntoSharedOrientation)
{
    Group3D a, b;
    b.SetOrientation(a.Orientation());
    a.Yaw(1.0);
    EXPECT_EQ(a.Orientation().get(), b.Orientation().get());
    EXPECT_NEAR(b.Orientation()->Transform({0, 0, 1}).X, std::sin(1.0), 1e-12);
}

TEST(TransformTest, NodeIsTranslateRotateScale)
{
    Group3D g;
    g.SetPosition(10, 0, 0);
    g.Orientation()->SetRotateAboutAxis(0, 1, 0, kPi / 2);
    g.SetScaleVector(Vector3D(2, 3, 4));
    // (1,1,1) scaled (2,3,4), turned: (x,y,z)→(z,y,-x) gives (4,3,-2), moved: (14,3,-2).
    ExpectNear(g.LocalTransform().TransformPoint({1, 1, 1}), {14, 3, -2}, 1e-12);
}

TEST(TransformTest, ChildWorldIsParentWorldTimesChildLocal)
{
    auto root = std::make_shared<Group3D>();
    auto mid = std::make_shared<Group3D>();
    auto leaf = std::make_shared<Group3D>();
    root->Append(mid);
    mid->Append(leaf);
    root->SetPosition(0, 5, 0);
    root->Yaw(kPi / 2);
    mid->SetPosition(1, 0, 0);
    mid->SetScaleVector(Vector3D(2, 2, 2));
    leaf->SetPosition(0, 0, 1);
    const Matrix4 expected =
        root->LocalTransform() * mid->LocalTransform() * leaf->LocalTransform();
    const Vector3D p(0.3, -0.2, 0.5);
    ExpectNear(leaf->WorldTransform().TransformPoint(p), expected.TransformPoint(p), 1e-12);
    // Origin of the leaf: mid puts it at (1,0,2) in root space; root yaw: (2,0,-1); up 5.
    ExpectNear(leaf->WorldTransform().TransformPoint({0, 0, 0}), {2, 5, -1}, 1e-12);
}

TEST(TransformTest, InverseOfAffine)
{
    const Matrix4 m = Matrix4::Compose({1, 2, 3}, Quaternion::FromAxisAngle(1, 2, 3, 0.4),
                                       {2, 0.5, 3});
    Matrix4 inv;
    ASSERT_TRUE(m.Invert(inv));
    ExpectNear(inv.TransformPoint(m.TransformPoint({4, 5, 6})), {4, 5, 6}, 1e-12);
    Matrix4 flat = Matrix4::Scaling({1, 0, 1});
    EXPECT_FALSE(flat.Invert(inv));
}

// A joint group turns about its pivot when its position is pivot − R·pivot: the pivot, given in
// the parent's coordinates, stays where it is, so the chain stays jointed in every pose.
TEST(TransformTest, PivotRuleKeepsJointsTogether)
{
    std::mt19937 rng(1234);
    std::uniform_real_distribution<double> angle(-kPi, kPi);
    const Vector3D pivotA(0.5, 6.27, 0.27);  // where group A turns, in body coordinates
    const Vector3D pivotB(0.5, 3.0, -0.1);   // where group B turns, in body coordinates
    for (int round = 0; round < 100; ++round) {
        auto body = std::make_shared<Group3D>();
        auto a = std::make_shared<Group3D>();
        auto b = std::make_shared<Group3D>();
        body->Append(a);
        a->Append(b);
        body->SetPosition(angle(rng), angle(rng), angle(rng));
        body->Yaw(angle(rng));
        body->Pitch(angle(rng));
        auto turn = [&](Group3D& g, const Vector3D& pivot, const Vector3D& axis) {
            g.Orientation()->SetRotateAboutAxis(axis, angle(rng));
            g.SetPosition(pivot - g.Orientation()->Transform(pivot));
        };
        turn(*a, pivotA, {1, 0, 0});
        turn(*b, pivotB, {0, 0, 1});
        // Each pivot lands on the same world point through the parent and through the child.
        ExpectNear(a->WorldTransform().TransformPoint(pivotA),
                   body->WorldTransform().TransformPoint(pivotA), 1e-9);
        ExpectNear(b->WorldTransform().TransformPoint(pivotB),
                   a->WorldTransform().TransformPoint(pivotB), 1e-9);
    }
}

TEST(Bounds3DTest, IntersectsTable)
{
    const Bounds3D unit({0, 0, 0}, {1, 1, 1});
    struct Row { Bounds3D other; bool hit; };
    const Row rows[] = {
        {Bounds3D({0.5, 0.5, 0.5}, {2, 2, 2}), true},  // overlap
        {Bounds3D({1, 0, 0}, {2, 1, 1}), true},        // touching faces
        {Bounds3D({1.001, 0, 0}, {2, 1, 1}), false},   // apart on X
        {Bounds3D({0, 0, -2}, {1, 1, -0.5}), false},   // apart on Z
        {Bounds3D({0.2, 0.2, 0.2}, {0.3, 0.3, 0.3}), true}, // inside
        {Bounds3D(), false},                           // empty
    };
    for (const Row& r : rows) {
        EXPECT_EQ(unit.Intersects(r.other), r.hit);
        EXPECT_EQ(r.other.Intersects(unit), r.hit);
    }
}

TEST(Bounds3DTest, TurnedAndScaledObjectBounds)
{
    auto root = std::make_shared<Group3D>();
    auto box = scene3dtest::MakeBox({-1, -1, -1}, {1, 1, 1});
    root->Append(box);
    root->SetPosition(0, 10, 0);
    box->SetScaleVector(Vector3D(2, 1, 1));
    box->Yaw(kPi / 4);
    // A 4 x 2 x 2 box turned 45 degrees about Y: X and Z half extents (2 + 1)/sqrt(2).
    const double h = 3.0 / std::sqrt(2.0);
    const Bounds3D b = box->ComputeBounds(kBoundsScene);
    ExpectNear(b.Min, {-h, 9, -h}, 1e-9);
    ExpectNear(b.Max, {h, 11, h}, 1e-9);
    // Own coordinates: the untransformed geometry; parent coordinates: without root's move.
    ExpectNear(box->ComputeBounds(kBoundsLocal).Max, {1, 1, 1}, 1e-12);
    ExpectNear(box->ComputeBounds(kBoundsParent).Max, {h, 1, h}, 1e-9);
    // A group's bounds hold its items.
    ExpectNear(root->ComputeBounds().Max, {h, 11, h}, 1e-9);
    root->UpdateBounds();
    EXPECT_EQ(root->Bounds(), root->ComputeBounds());
}
