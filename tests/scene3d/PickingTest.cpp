#include "TestHelpers.h"

#include "scene3d/SceneView.h"
#include "support/CaseName.h"

#include <cmath>
#include <numbers>

using namespace scene3d;
using scene3dtest::ExpectNear;
using scene3dtest::MakeBox;

namespace {

// Places the camera at pos, looking at target (turned about Y, then pitched), the same way the
// robot model points its camera.
void pointCamera(SceneView& v, const Vector3D& pos, const Vector3D& target)
{
    auto cam = v.Camera();
    cam->SetPosition(pos);
    cam->Orientation()->SetRotateAboutAxis(0, 1, 0, std::atan2(target.X - pos.X, target.Z - pos.Z));
    const Vector3D f = cam->Orientation()->Transform({0, 0, 1});
    const Vector3D w = (target - pos).Normalized();
    double a = std::acos(std::clamp(f.Dot(w), -1.0, 1.0));
    if (w.Y > 0)
        a = -a;
    cam->Pitch(a);
}

} // namespace

TEST(PickingTest, RayThroughCentreFollowsTheCamera)
{
    SceneView v;
    v.SetViewSize(400, 300);
    pointCamera(v, {0, 0, -30}, {0, 0, 0});
    // The centre of a 400 x 300 view lies between pixels 199/200 and 149/150.
    Ray3D r = v.RayThrough(199.5, 149.5, 400, 300);
    ExpectNear(r.Origin, {0, 0, -30});
    ExpectNear(r.Direction.Normalized(), {0, 0, 1});
    // Screen right is the camera's -X when it looks along +Z.
    r = v.RayThrough(399, 149.5, 400, 300);
    EXPECT_LT(r.Direction.X, 0);
    // Field of view 50 over the smaller side: the top edge is 25 degrees up.
    r = v.RayThrough(199.5, -0.5, 400, 300);
    EXPECT_NEAR(std::atan2(r.Direction.Y, r.Direction.Z), 25.0 * std::numbers::pi / 180, 1e-12);
}

struct PickCase {
    const char* name;
    Vector3D camera;
    Vector3D target;
    int x, y;
    int expected;   // index of the box hit, -1 for none
    Vector3D point; // expected hit point (when a box is hit)
};

class PickBoxesTest : public ::testing::TestWithParam<PickCase> {};

// Three boxes: 0 red at the origin (2 wide), 1 green further along +Z, 2 blue up at y 10.
TEST_P(PickBoxesTest, FindsNearestBoxAndPoint)
{
    const PickCase& c = GetParam();
    SceneView v;
    v.SetViewSize(200, 200);
    auto red = MakeBox({-1, -1, -1}, {1, 1, 1}, Qt::red);
    auto green = MakeBox({-2, -2, 9}, {2, 2, 11}, Qt::green);
    auto blue = MakeBox({-1, 9, -1}, {1, 11, 1}, Qt::blue);
    v.Objects()->Append(red);
    v.Objects()->Append(green);
    v.Objects()->Append(blue);
    const ObjectPtr boxes[] = {red, green, blue};
    pointCamera(v, c.camera, c.target);
    const ObjectPtr hit = v.FindObject(c.x, c.y);
    const auto point = v.FindPoint(c.x, c.y);
    if (c.expected < 0) {
        EXPECT_EQ(hit, nullptr);
        EXPECT_FALSE(point.has_value());
        return;
    }
    EXPECT_EQ(hit, boxes[c.expected]);
    ASSERT_TRUE(point.has_value());
    ExpectNear(*point, c.point, 0.1); // half a pixel off the centre
}

INSTANTIATE_TEST_SUITE_P(
    Table, PickBoxesTest,
    ::testing::Values(
        PickCase{"front", {0, 0, -30}, {0, 0, 0}, 100, 100, 0, {0, 0, -1}},
        PickCase{"behind the red box", {0, 0, 30}, {0, 0, 0}, 100, 100, 1, {0, 0, 11}},
        PickCase{"from the side", {30, 0, 0}, {0, 0, 0}, 100, 100, 0, {1, 0, 0}},
        PickCase{"from above", {0, 40, 0.001}, {0, 0, 0}, 100, 100, 2, {0, 11, 0}},
        PickCase{"sky", {0, 0, -30}, {0, 0, 0}, 0, 0, -1, {}},
        PickCase{"up at the blue box", {0, 10, -30}, {0, 10, 0}, 100, 100, 2, {0, 10, -1}}),
    [](const auto& info) { return testsupport::CaseName(info.param.name); });

TEST(PickingTest, HiddenObjectsAndGroupsAreSkipped)
{
    SceneView v;
    auto front = MakeBox({-1, -1, -1}, {1, 1, 1});
    auto back = MakeBox({-1, -1, 9}, {1, 1, 11});
    v.Objects()->Append(front);
    v.Objects()->Append(back);
    pointCamera(v, {0, 0, -30}, {0, 0, 0});
    const int cx = v.ViewWidth() / 2, cy = v.ViewHeight() / 2;
    EXPECT_EQ(v.FindObject(cx, cy), front);
    front->SetVisible(false);
    EXPECT_EQ(v.FindObject(cx, cy), back);
    auto g = std::make_shared<Group3D>();
    v.Objects()->SetItem(1, g);
    g->Append(back);
    g->SetVisible(false);
    EXPECT_EQ(v.FindObject(cx, cy), nullptr);
    EXPECT_FALSE(v.FindPoint(cx, cy).has_value());
}

TEST(PickingTest, ReturnsDeepestObjectInTurnedGroups)
{
    // A robot-like chain: root group turned and moved, a joint group inside, a part inside it.
    SceneView v;
    auto root = std::make_shared<Group3D>();
    auto joint = std::make_shared<Group3D>();
    auto part = MakeBox({-0.5, -0.5, -0.5}, {0.5, 0.5, 0.5});
    v.Objects()->Append(root);
    root->Append(joint);
    joint->Append(part);
    root->SetPosition(0, 0, 10);
    root->Yaw(3.14);
    joint->SetPosition(3, 0, 0); // after the yaw this lies at about x = -3
    pointCamera(v, {0, 0, -30}, {0, 0, 10});
    // Project the part's centre: find the pixel whose ray passes closest, then pick there.
    const Vector3D centre = part->WorldTransform().TransformPoint({0, 0, 0});
    EXPECT_NEAR(centre.X, -3.0, 0.01);
    int bestX = 0;
    double bestD = 1e9;
    for (int x = 0; x < v.ViewWidth(); ++x) {
        const Ray3D r = v.RayThrough(x, v.ViewHeight() / 2 - 0.5, v.ViewWidth(), v.ViewHeight());
        const double t = (centre.Z - r.Origin.Z) / r.Direction.Z;
        const double d = std::fabs(r.At(t).X - centre.X);
        if (d < bestD) {
            bestD = d;
            bestX = x;
        }
    }
    EXPECT_EQ(v.FindObject(bestX, v.ViewHeight() / 2), part);
    const auto p = v.FindPoint(bestX, v.ViewHeight() / 2);
    ASSERT_TRUE(p.has_value());
    EXPECT_NEAR(p->Z, 9.5, 0.01); // the face towards the camera
}

TEST(PickingTest, ClippingPlanesLimitThePick)
{
    SceneView v;
    v.Objects()->Append(MakeBox({-1, -1, -1}, {1, 1, 1}));
    pointCamera(v, {0, 0, -3}, {0, 0, 0}); // the box face is 2 away, nearer than Hither 5
    const int cx = v.ViewWidth() / 2, cy = v.ViewHeight() / 2;
    // The near face is clipped; the far face (4 away) is also nearer than 5: nothing.
    EXPECT_EQ(v.FindObject(cx, cy), nullptr);
    v.SetHither(1);
    EXPECT_NE(v.FindObject(cx, cy), nullptr);
}

TEST(PickingTest, ProjectIsTheInverseOfRayThrough)
{
    SceneView v;
    pointCamera(v, {3, 4, -20}, {0, 1, 0});
    const Vector3D p(1.5, -0.5, 2);
    const auto s = v.Project(p, 640, 480);
    ASSERT_TRUE(s.has_value());
    const Ray3D r = v.RayThrough(s->X, s->Y, 640, 480);
    ExpectNear(r.At(s->Z), p, 1e-9);
    // Behind the camera: nothing.
    EXPECT_FALSE(v.Project({3, 4, -40}, 640, 480).has_value());
}
