// roboMODEL over time: a change of grounding sets the new stance sole down flat on the floor
// top, keeps a body placement set just before it, and leaves a flat sole exactly where it is;
// joints that no table initialises read the neutral value; a pose line changes only the servos
// it names.
#include "ModelTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>

using scene3d::Matrix4;
using scene3d::Vector3D;

namespace {

class GroundingTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        modeltest::UsePartModels();
        robo3D::Init();
        robot = std::make_unique<roboMODEL>(&scene, nullptr, -1, 100, false, false);
    }

    // The foot cover of the grounded leg: the root's item 1.
    scene3d::ElementPtr GroundedSole() const { return robot->ROBOT()->Item(1); }

    // World transforms of every part object, by part name.
    std::map<QString, Matrix4> PartPlacements() const
    {
        std::map<QString, Matrix4> out;
        std::function<void(const scene3d::GroupPtr&)> walk = [&](const scene3d::GroupPtr& g) {
            for (const auto& item : g->Items()) {
                if (item->IsGroup())
                    walk(std::static_pointer_cast<scene3d::Group3D>(item));
                else
                    out[modeltest::PartName(item.get())] = item->WorldTransform();
            }
        };
        walk(robot->ROBOT());
        return out;
    }

    scene3d::SceneView scene;
    std::unique_ptr<roboMODEL> robot;
};

// The centre of a foot cover's underside, in the world.
Vector3D SoleCentre(const scene3d::ElementPtr& cover)
{
    const scene3d::Bounds3D own = cover->ComputeBounds(scene3d::kBoundsLocal);
    return cover->WorldTransform().TransformPoint(Vector3D(own.Center().X, own.Min.Y, own.Center().Z));
}

// Heading of a frame: the direction its local +Z points to, seen from above.
double Heading(const Matrix4& m)
{
    const Vector3D f = m.TransformVector(Vector3D(0, 0, 1));
    return std::atan2(f.X, f.Z);
}

TEST_F(GroundingTest, APlacementSetJustBeforeAGroundingChangeIsKept)
{
    robot->BODYMOVE(std::vector<double>{5, 0, 0, 0, 0.5, 0}, false);
    // As the initial-state apply does: new values, then the grounding.
    *robot->mBodyPos = Vector3D(-7, 0, 3);
    robot->mBodyAngle = Vector3D(0, 0, 0);
    robot->ChangeGROUNDING(1, false);
    EXPECT_EQ(*robot->mBodyPos, Vector3D(-7, 0, 3));
    EXPECT_EQ(robot->mBodyAngle, Vector3D(0, 0, 0));
    EXPECT_EQ(*robot->ROBOT()->Position(), Vector3D(-7, 0, 3));

    // The same for a new vector object and for a change back to free.
    robot->mBodyPos = std::make_shared<Vector3D>(2, 1, -4);
    robot->mBodyAngle = Vector3D(0, -0.25, 0);
    robot->ChangeGROUNDING(0, false);
    EXPECT_EQ(*robot->mBodyPos, Vector3D(2, 1, -4));
    EXPECT_EQ(robot->mBodyAngle, Vector3D(0, -0.25, 0));
    EXPECT_EQ(*robot->ROBOT()->Position(), Vector3D(2, 1, -4));
}

TEST_F(GroundingTest, AFlatSoleOnTheFloorChangesNoBodyValue)
{
    // In the rest pose both soles rest flat on the floor top.
    robot->BODYMOVE(std::vector<double>{5, 0, 0, 0, 0.5, 0}, false);
    const std::map<QString, Matrix4> before = PartPlacements();
    ASSERT_EQ(before.size(), 30u) << "every part model has its own name";
    for (int g : {1, 2, 0, 2, 1}) {
        robot->ChangeGROUNDING(g, false);
        EXPECT_NEAR(robot->mBodyPos->X, 5, 1e-9) << g;
        EXPECT_NEAR(robot->mBodyPos->Y, 0, 1e-9) << g;
        EXPECT_NEAR(robot->mBodyPos->Z, 0, 1e-9) << g;
        EXPECT_NEAR(robot->mBodyAngle.X, 0, 1e-9) << g;
        EXPECT_NEAR(robot->mBodyAngle.Y, 0.5, 1e-9) << g;
        EXPECT_NEAR(robot->mBodyAngle.Z, 0, 1e-9) << g;
        const std::map<QString, Matrix4> after = PartPlacements();
        ASSERT_EQ(after.size(), before.size());
        double worst = 0;
        for (const auto& [name, m] : after)
            for (int a = 0; a < 3; ++a)
                for (int b = 0; b < 4; ++b)
                    worst = std::max(worst, std::abs(m.m[a][b] - before.at(name).m[a][b]));
        EXPECT_LT(worst, 1e-9) << "grounding " << g;
    }
}

TEST_F(GroundingTest, ATiltedNewStanceSoleIsSetDownFlatWhereItStandsHeadingKept)
{
    struct Case { int grounding; int ankle; int knee; double yaw; };
    const Case cases[] = {
        {2, 1, 2, 0.5},     // left foot pitched by its ankle
        {1, 19, 20, -1.2},  // right foot pitched by its ankle
        {2, 0, 2, 2.5},     // left foot rolled, facing backwards
        {1, 18, 20, 0},
    };
    for (const Case& c : cases) {
        robot->ChangeGROUNDING(0, false);
        robot->BODYMOVE(std::vector<double>{1, 0.5, -2, 0, c.yaw, 0}, false);
        robot->MOTOR(c.ankle, robot->mMotor[c.ankle]->GetAngle() + 7);
        robot->MOTOR(c.knee, robot->mMotor[c.knee]->GetAngle() + 9);
        robot->MOVE(false);
        const int b = c.grounding == 2 ? 0 : 18;
        const Matrix4 footBefore = robot->mMotor[b]->mModel->WorldTransform();
        const Vector3D centreBefore = SoleCentre(robot->mMotor[b]->mModel->Item(0));

        robot->ChangeGROUNDING(c.grounding, false);
        const scene3d::ElementPtr sole = GroundedSole();
        const Matrix4 soleNow = sole->WorldTransform();
        // Upright: the foot's local up is the world's up.
        const Vector3D up = soleNow.TransformVector(Vector3D(0, 1, 0));
        EXPECT_NEAR(up.Y, 1, 1e-12) << c.ankle;
        // On the floor top: the sole's underside lies there, and nothing of the robot below it.
        const scene3d::Bounds3D box = sole->ComputeBounds();
        EXPECT_NEAR(box.Min.Y, roboMODEL::kFloorTop, 1e-9) << c.ankle;
        EXPECT_NEAR(box.Max.Y - box.Min.Y, 0.4, 1e-9) << "a flat foot cover is 0.4 high";
        // Where it stood, seen from above, and facing the same way.
        const Vector3D centre = SoleCentre(sole);
        EXPECT_NEAR(centre.X, centreBefore.X, 1e-9) << c.ankle;
        EXPECT_NEAR(centre.Y, roboMODEL::kFloorTop, 1e-9) << c.ankle;
        EXPECT_NEAR(centre.Z, centreBefore.Z, 1e-9) << c.ankle;
        EXPECT_NEAR(std::remainder(Heading(soleNow) - Heading(footBefore), 2 * M_PI), 0, 0.01) << c.ankle;
        // Only the body values moved: the next change of grounding on this flat sole is exact.
        const Vector3D pos = *robot->mBodyPos;
        const Vector3D angle = robot->mBodyAngle;
        robot->ChangeGROUNDING(c.grounding, false);
        EXPECT_EQ(*robot->mBodyPos, pos);
        EXPECT_EQ(robot->mBodyAngle, angle);
        robot->MOTOR(c.ankle, robot->mMotor[c.ankle]->GetAngle() - 7);
        robot->MOTOR(c.knee, robot->mMotor[c.knee]->GetAngle() - 9);
    }
}

TEST_F(GroundingTest, JointsThatNoTableInitialisesReadTheNeutralValue)
{
    const QString pose = robot->GetMOVE(0);
    const QStringList values = pose.mid(QStringLiteral("MOVE G24,").size()).split(',');
    ASSERT_EQ(values.size(), 24);
    for (int s : {5, 23, 9, 10, 11, 15, 16, 17}) {
        EXPECT_EQ(values[s], QStringLiteral("100")) << "servo " << s;
        EXPECT_DOUBLE_EQ(robot->mMotor[s]->GetInitialAngle(), 100) << "servo " << s;
    }
    // With every direction and reverse the factory can give.
    for (int type = 0; type < 4; ++type) {
        auto r = robo3D::NewRoboMODEL(&scene, type, nullptr);
        for (int s = 0; s < 24; ++s) {
            const double a = r->mMotor[s]->GetAngle();
            EXPECT_TRUE(a >= 10 && a <= 190) << "type " << type << " servo " << s << " reads " << a;
        }
    }
}

TEST_F(GroundingTest, APoseLineChangesExactlyTheServosItNames)
{
    for (int s = 0; s < 24; ++s)
        robot->mMotor[s]->SetAngle(99.5 + s);
    robot->MOVE(false);
    robot->MOVE(QStringLiteral("MOVE G6A,120,0,130"));
    const double expected[24] = {120, 100.5, 130, 102.5, 103.5, 104.5};
    for (int s = 0; s < 24; ++s)
        EXPECT_DOUBLE_EQ(robot->mMotor[s]->GetAngle(), s < 6 ? expected[s] : 99.5 + s) << "servo " << s;
    // A group word with blanks around it still names its group.
    robot->MOVE(QStringLiteral("MOVE G6D ,40,41"));
    EXPECT_DOUBLE_EQ(robot->mMotor[18]->GetAngle(), 40);
    EXPECT_DOUBLE_EQ(robot->mMotor[19]->GetAngle(), 41);
    EXPECT_DOUBLE_EQ(robot->mMotor[0]->GetAngle(), 120);
    EXPECT_DOUBLE_EQ(robot->mMotor[20]->GetAngle(), 119.5);
}

} // namespace
