// Where the posed parts of a robot stand, checked against positions worked out here from the
// joint table (rest angle, axis, pivot), the turning sense of each servo of the default type and
// the nesting of the limbs, with plain rotation matrices. A wrong turning sense, a mirrored leg
// or a pivot on the wrong side shows up as a part out of place.
#include "ModelTestSupport.h"

#include <QRandomGenerator>

#include <gtest/gtest.h>

#include <cmath>

using scene3d::Vector3D;

namespace {

// A rigid transform: p -> R p + t.
struct Rigid {
    double r[3][3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
    Vector3D t;

    Vector3D Apply(const Vector3D& p) const
    {
        return {r[0][0] * p.X + r[0][1] * p.Y + r[0][2] * p.Z + t.X,
                r[1][0] * p.X + r[1][1] * p.Y + r[1][2] * p.Z + t.Y,
                r[2][0] * p.X + r[2][1] * p.Y + r[2][2] * p.Z + t.Z};
    }
    Rigid Then(const Rigid& inner) const  // this · inner
    {
        Rigid out;
        for (int i = 0; i < 3; ++i)
            for (int j = 0; j < 3; ++j) {
                out.r[i][j] = 0;
                for (int k = 0; k < 3; ++k)
                    out.r[i][j] += r[i][k] * inner.r[k][j];
            }
        out.t = Apply(inner.t);
        return out;
    }
    // A turn by `angle` radians about the unit axis through `pivot` (Rodrigues).
    static Rigid Turn(const Vector3D& axis, double angle, const Vector3D& pivot)
    {
        Rigid m;
        const double c = std::cos(angle), s = std::sin(angle), k = 1 - c;
        const double x = axis.X, y = axis.Y, z = axis.Z;
        const double rr[3][3] = {{c + x * x * k, x * y * k - z * s, x * z * k + y * s},
                                 {y * x * k + z * s, c + y * y * k, y * z * k - x * s},
                                 {z * x * k - y * s, z * y * k + x * s, c + z * z * k}};
        for (int i = 0; i < 3; ++i)
            for (int j = 0; j < 3; ++j)
                m.r[i][j] = rr[i][j];
        const Vector3D turned{rr[0][0] * pivot.X + rr[0][1] * pivot.Y + rr[0][2] * pivot.Z,
                              rr[1][0] * pivot.X + rr[1][1] * pivot.Y + rr[1][2] * pivot.Z,
                              rr[2][0] * pivot.X + rr[2][1] * pivot.Y + rr[2][2] * pivot.Z};
        m.t = pivot - turned;
        return m;
    }
};

// The joint table: rest angle, axis and pivot of each turning joint (robot coordinates, X to
// the robot's left).
struct JointRow {
    int joint;
    double rest;
    Vector3D axis;
    Vector3D pivot;
};

const Vector3D X(1, 0, 0), Y(0, 1, 0), Z(0, 0, 1);
const JointRow kTable[] = {
    {0, 100, Z, {1.6, -6.8, 0}},       {1, 73, X, {0, -4.6, 0.1}},
    {2, 145, X, {0, -2.35, 1.05}},     {3, 93, X, {0, 0.52, 0.27}},
    {4, 100, Z, {1.60259, 2.69133, 0}},
    {6, 100, X, {0, 6.27, 0.27}},      {7, 18, Z, {4.0772, 6.3078, 0}},
    {8, 94, Z, {4.5, 3.9, 0}},
    {12, 100, X, {0, 6.27, 0.27}},     {13, 18, Z, {-4.0772, 6.3078, 0}},
    {14, 94, Z, {-4.5, 3.9, 0}},
    {18, 100, Z, {-1.6, -6.8, 0}},     {19, 73, X, {0, -4.6, 0.1}},
    {20, 145, X, {0, -2.35, 1.05}},    {21, 93, X, {0, 0.52, 0.27}},
    {22, 100, Z, {-1.60259, 2.69133, 0}},
};

// Turning sense of each servo of robot type 0 (its direction flags, reverse +1).
int Sense(int servo)
{
    switch (servo) {
    case 0: case 4: case 7: case 8: case 9: case 10: case 11: return 1;
    default: return -1;
    }
}

const JointRow& Row(int joint)
{
    for (const JointRow& r : kTable)
        if (r.joint == joint)
            return r;
    throw std::logic_error("no such joint");
}

// The turn of a joint at servo value v, seen from the hip or shoulder side; `inverse` gives the
// same turn seen from the foot, as a leg re-rooted at its foot holds it.
Rigid JointTurn(int joint, double v, bool inverse)
{
    const JointRow& r = Row(joint);
    const double degrees = Sense(joint) * (v - r.rest);
    const double radians = degrees * 3.1415 / 180;  // the system's pi
    return Rigid::Turn(r.axis, inverse ? -radians : radians, r.pivot);
}

// The root: at the body position, turned by the assembly's 3.14 about Y.
Rigid Root(const Vector3D& at)
{
    Rigid m = Rigid::Turn(Y, 3.14, Vector3D());
    m.t = at;
    return m;
}

class JointPositionTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        modeltest::UsePartModels();
        robo3D::Init();
        robot = robo3D::NewRoboMODEL(&scene, 0, std::make_shared<Vector3D>(2, 0.5, -3));
    }

    // Every part object of the group of `joint` stands where `expected` (the group's world
    // transform worked out here) puts it: its own placement, then the group's.
    void ExpectPartsAt(int joint, const Rigid& expected)
    {
        const scene3d::GroupPtr& group = robot->mMotor[joint]->mModel;
        ASSERT_TRUE(group) << joint;
        int parts = 0;
        for (const auto& item : group->Items()) {
            if (item->IsGroup())
                continue;
            ++parts;
            for (const Vector3D& probe : {Vector3D(0, 0, 0), Vector3D(1, -2, 0.5), Vector3D(-3, 4, 2)}) {
                const Vector3D local = item->LocalTransform().TransformPoint(probe);
                const Vector3D want = expected.Apply(local);
                const Vector3D got = item->WorldTransform().TransformPoint(probe);
                EXPECT_LT((got - want).Length(), 1e-9)
                    << "joint " << joint << " part " << modeltest::PartName(item.get()).toStdString();
            }
        }
        EXPECT_GT(parts, 0) << "joint " << joint << " carries no part";
    }

    scene3d::SceneView scene;
    std::shared_ptr<roboMODEL> robot;
};

TEST_F(JointPositionTest, FreeRobotPartsStandWhereTheJointTableTurnsThem)
{
    QRandomGenerator rng(11);
    for (int round = 0; round < 10; ++round) {
        std::array<double, 24> v{};
        for (int s = 0; s < 24; ++s)
            v[s] = 10 + rng.bounded(181);
        for (int s = 0; s < 24; ++s)
            robot->MOTOR(s, int32_t(v[s]));
        robot->MOVE(-1, -1, false);

        const Rigid body = Root(Vector3D(2, 0.5, -3));
        ExpectPartsAt(24, body);
        // Limbs from the body outwards: each joint's turn inside the one before.
        const std::vector<std::vector<int>> limbs = {{4, 3, 2, 1, 0}, {22, 21, 20, 19, 18}, {6, 7, 8}, {12, 13, 14}};
        for (const auto& limb : limbs) {
            Rigid at = body;
            for (int j : limb) {
                at = at.Then(JointTurn(j, v[j], false));
                ExpectPartsAt(j, at);
            }
        }
    }
}

TEST_F(JointPositionTest, LeftGroundedRobotHangsFromItsFoot)
{
    robot->ChangeGROUNDING(2, false);
    const Vector3D foot = *robot->mBodyPos;
    const Vector3D angle = robot->mBodyAngle;
    ASSERT_EQ(angle, Vector3D()) << "the rest pose stands flat: the foot takes the body's place";
    QRandomGenerator rng(12);
    for (int round = 0; round < 10; ++round) {
        std::array<double, 24> v{};
        for (int s = 0; s < 24; ++s)
            v[s] = 10 + rng.bounded(181);
        for (int s = 0; s < 24; ++s)
            robot->MOTOR(s, int32_t(v[s]));
        robot->MOVE(-1, -1, false);

        // The foot is the root; the leg is walked from the ankle up, each turn undone.
        const Rigid root = Root(foot);
        ExpectPartsAt(24, root);  // the foot cover and bracket
        Rigid at = root;
        for (int j : {0, 1, 2, 3, 4}) {
            at = at.Then(JointTurn(j, v[j], true));
            if (j < 4)  // the hip joint's group carries only the body
                ExpectPartsAt(j, at);
        }
        const Rigid body = at;
        ExpectPartsAt(25, body);  // the body group, now on the spare root joint
        // The other leg and the arms hang from the body as before.
        const std::vector<std::vector<int>> limbs = {{22, 21, 20, 19, 18}, {6, 7, 8}, {12, 13, 14}};
        for (const auto& limb : limbs) {
            Rigid a = body;
            for (int j : limb) {
                a = a.Then(JointTurn(j, v[j], false));
                ExpectPartsAt(j, a);
            }
        }
    }
}

} // namespace
