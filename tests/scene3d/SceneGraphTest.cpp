#include "TestHelpers.h"

#include "scene3d/Group3D.h"
#include "scene3d/Object3D.h"
#include "scene3d/SceneView.h"

using namespace scene3d;
using scene3dtest::ExpectNear;

TEST(Group3DTest, ReplacingAnItemOnlyTheGroupHeldIsSafe)
{
    // The group holds the last reference to the replaced item (as when a robot's part tree is
    // rebuilt): the old item must be let go of before it is destroyed, not after.
    auto g = std::make_shared<Group3D>();
    ASSERT_TRUE(g->Append(std::make_shared<Group3D>()));
    std::weak_ptr<Element3D> gone = g->Item(0);
    auto d = std::make_shared<Object3D>();
    ASSERT_TRUE(g->SetItem(0, d));
    EXPECT_TRUE(gone.expired());
    EXPECT_EQ(g->Item(0), d);
    EXPECT_EQ(d->Parent(), g.get());
}

TEST(Group3DTest, AppendItemReplaceRemoveCount)
{
    auto g = std::make_shared<Group3D>();
    auto a = std::make_shared<Object3D>(), b = std::make_shared<Object3D>();
    auto c = std::make_shared<Group3D>();
    EXPECT_EQ(g->Count(), 0);
    EXPECT_EQ(g->Item(0), nullptr);
    ASSERT_TRUE(g->Append(a));
    ASSERT_TRUE(g->Append(b));
    ASSERT_TRUE(g->Append(c));
    EXPECT_EQ(g->Count(), 3);
    EXPECT_EQ(g->Item(1), b);
    EXPECT_EQ(b->Parent(), g.get());
    // Replace item 1: b leaves, the new item takes its index.
    auto d = std::make_shared<Object3D>();
    ASSERT_TRUE(g->SetItem(1, d));
    EXPECT_EQ(g->Item(1), d);
    EXPECT_EQ(b->Parent(), nullptr);
    EXPECT_EQ(d->Parent(), g.get());
    EXPECT_FALSE(g->SetItem(3, d));
    // Remove from the last index down, as a rebuild does.
    for (int i = g->Count() - 1; i >= 0; --i)
        EXPECT_TRUE(g->Remove(i));
    EXPECT_EQ(g->Count(), 0);
    EXPECT_EQ(a->Parent(), nullptr);
    EXPECT_FALSE(g->Remove(0));
    EXPECT_FALSE(g->Append(nullptr));
}

TEST(Group3DTest, RefusesLoops)
{
    auto a = std::make_shared<Group3D>();
    auto b = std::make_shared<Group3D>();
    auto c = std::make_shared<Group3D>();
    ASSERT_TRUE(a->Append(b));
    ASSERT_TRUE(b->Append(c));
    EXPECT_FALSE(a->Append(a));
    EXPECT_FALSE(c->Append(a));
    EXPECT_FALSE(c->Append(b));
    EXPECT_FALSE(c->SetItem(0, a));
    EXPECT_EQ(c->Count(), 0);
    // The bounds of a loop-free tree are finite even when empty.
    EXPECT_TRUE(a->ComputeBounds().IsEmpty);
}

TEST(Group3DTest, RefusesLoopsThroughAGroupThatIsNotTheLastParent)
{
    // b is an item of a and of c; its parent is c, the group it was put into last. a must still
    // not become an item of b, or drawing, picking and bounds would run round a -> b -> a.
    auto a = std::make_shared<Group3D>();
    auto b = std::make_shared<Group3D>();
    auto c = std::make_shared<Group3D>();
    ASSERT_TRUE(a->Append(b));
    ASSERT_TRUE(c->Append(b));
    ASSERT_EQ(b->Parent(), c.get());
    auto inner = std::make_shared<Group3D>();
    ASSERT_TRUE(b->Append(inner));
    EXPECT_FALSE(b->Append(a));
    EXPECT_FALSE(inner->Append(a));
    EXPECT_FALSE(inner->Insert(0, a));
    EXPECT_EQ(b->Count(), 1);
    EXPECT_EQ(inner->Count(), 0);
    // Sharing without a loop stays allowed: one object in two groups, a group under two parents.
    auto shared = std::make_shared<Object3D>();
    EXPECT_TRUE(a->Append(shared));
    EXPECT_TRUE(inner->Append(shared));
    EXPECT_TRUE(c->Append(inner));
}

TEST(Group3DTest, MovingAGroupBetweenParentsKeepsItsNewPlace)
{
    // A re-rooted chain: the body group becomes an item of a leg group.
    auto scene = std::make_shared<Group3D>();
    auto body = std::make_shared<Group3D>();
    auto leg = std::make_shared<Group3D>();
    scene->Append(body);
    body->SetPosition(0, 1, 0);
    leg->SetPosition(5, 0, 0);
    ASSERT_TRUE(scene->SetItem(0, leg));
    ASSERT_TRUE(leg->Append(body));
    EXPECT_EQ(body->Parent(), leg.get());
    ExpectNear(body->WorldTransform().TransformPoint({0, 0, 0}), {5, 1, 0});
}

TEST(Group3DTest, DestroyedGroupLeavesNoDanglingParent)
{
    auto item = std::make_shared<Object3D>();
    {
        auto g = std::make_shared<Group3D>();
        g->Append(item);
    }
    EXPECT_EQ(item->Parent(), nullptr);
    ExpectNear(item->WorldTransform().TransformPoint({1, 2, 3}), {1, 2, 3});
}

TEST(Element3DTest, SharedPositionAndOrientationObjects)
{
    SceneView view;
    Object3D handle;
    handle.SetPosition(view.Camera()->Position());
    handle.SetOrientation(view.Camera()->Orientation());
    handle.SetPosition(1, 2, 3);       // writes into the shared vector
    handle.Yaw(0.5);                   // turns the shared quaternion
    ExpectNear(*view.Camera()->Position(), {1, 2, 3});
    EXPECT_EQ(*view.Camera()->Orientation(), *handle.Orientation());
    // A null object is never taken: the element gets a fresh one.
    handle.SetPosition(std::shared_ptr<Vector3D>());
    ASSERT_NE(handle.Position(), nullptr);
    ExpectNear(*handle.Position(), {0, 0, 0});
}

TEST(Element3DTest, MoveByOffsetAndVisibility)
{
    Object3D o;
    o.SetPosition(1, 1, 1);
    o.Move({0, 0.6, 0.05});
    ExpectNear(*o.Position(), {1, 1.6, 1.05});
    EXPECT_TRUE(o.Visible());
    o.SetVisible(false);
    EXPECT_FALSE(o.Visible());
}

TEST(SceneViewTest, DefaultsAndUpdate)
{
    SceneView v;
    EXPECT_EQ(v.Hither(), 5.0);
    EXPECT_EQ(v.Yon(), 5000.0);
    EXPECT_EQ(v.FieldOfView(), 50.0);
    EXPECT_EQ(v.SkyColor(), QColor(0xC8, 0xC8, 0xFF));
    EXPECT_EQ(v.AmbientLight(), 50);
    EXPECT_FALSE(v.DebugCube());
    EXPECT_EQ(v.Objects()->Count(), 0);
    int updates = 0;
    QObject::connect(&v, &SceneView::UpdateRequested, [&] { ++updates; });
    v.Update();
    EXPECT_EQ(updates, 1);
    EXPECT_EQ(v.UpdateCount(), 1);
    v.SetAmbientLight(250);
    EXPECT_EQ(v.AmbientLight(), 100);
    v.SetHither(-1);
    EXPECT_EQ(v.Hither(), 5.0);
}
