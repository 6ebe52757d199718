// The joint: sign model, direction table, Init, turning about the pivot, Reset, appends.
#include "model/MotorInfoClass.h"
#include "model/robo3D.h"

#include <gtest/gtest.h>

using scene3d::Quaternion;
using scene3d::Vector3D;

namespace {

void ExpectNear(const Vector3D& a, const Vector3D& b, double eps = 1e-9)
{
    EXPECT_NEAR(a.X, b.X, eps);
    EXPECT_NEAR(a.Y, b.Y, eps);
    EXPECT_NEAR(a.Z, b.Z, eps);
}

// A joint ready to turn: Init plus the rest placement the robot model records.
MotorInfoClass MakeJoint(int id, double rest, int axis, Vector3D pivot)
{
    MotorInfoClass j(id, QString());
    j.Init(rest, axis, pivot);
    // Init alone does not make a joint turn: without a recorded rest orientation, Orientation()
    // leaves the group as it is.
    j.mInitialOrientation = Quaternion();
    j.mInitialPosition = Vector3D();
    return j;
}

const QByteArray kBox = "3DMetafile ( 1 6 Normal tableofcontents0> )\n"
                        "Box ( 0 0 0  1 0 0  0 1 0  0 0 1 ) # unit box\n";

} // namespace

TEST(MotorInfoClassTest, ConstructorNamesTheJoint)
{
    // An empty name is replaced by one made from the joint number; a given name is kept.
    EXPECT_EQ(MotorInfoClass(7, QString()).mName, QStringLiteral("SERVO #7"));
    EXPECT_EQ(MotorInfoClass(7, QStringLiteral("Elbow")).mName, QStringLiteral("Elbow"));
    MotorInfoClass j(3, QString());
    EXPECT_TRUE(j.mMotorON);
    EXPECT_EQ(j.GetReverse(), 1);
    ASSERT_TRUE(j.mModel);
    EXPECT_EQ(j.mModel->Count(), 0);
}

TEST(MotorInfoClassTest, ConstructorDirectionsMatchTheTypeZeroFlags)
{
    // Servos 0, 4 and 7 to 11 turn with +1, the others with -1.
    const int expected[24] = {1, -1, -1, -1, 1, -1, -1, 1, 1, 1, 1, 1,
                              -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1};
    robo3D::Init();
    for (int s = 0; s < 24; ++s) {
        MotorInfoClass j(s, QString());
        EXPECT_EQ(j.GetDirection(), expected[s]) << s;
        // The flag is not the sign itself, so it is checked against the table separately from the
        // direction.
        EXPECT_EQ(j.GetDirCmd(), robo3D::gDefaultDir[0][s]) << s;
    }
}

TEST(MotorInfoClassTest, SetDirectionThenGetDirCmdGivesTheFlagBack)
{
    for (int s = 0; s < 24; ++s) {
        for (bool flag : {false, true}) {
            MotorInfoClass j(s, QString());
            j.SetDirection(flag);
            EXPECT_EQ(j.GetDirCmd(), flag) << s;
            EXPECT_EQ(std::abs(j.GetDirection()), 1);
            // The second argument sets the reverse sign to -1. GetDirCmd must still return the
            // flag as given, which shows that the reverse is kept apart from the direction.
            j.SetDirection(!flag, true);
            EXPECT_EQ(j.GetDirCmd(), !flag) << s;
            EXPECT_EQ(j.GetReverse(), -1);
        }
    }
    MotorInfoClass servo3(3, QString());
    // On this servo a true flag means -1.
    servo3.SetDirection(true);
    EXPECT_EQ(servo3.GetDirection(), -1);
    servo3.SetDirection(false);
    EXPECT_EQ(servo3.GetDirection(), 1);
}

TEST(MotorInfoClassTest, ValueAngleRoundTripsUnderEverySignCombination)
{
    for (int s = 0; s < 24; ++s) {
        for (int combo = 0; combo < 8; ++combo) {
            // The three bits of combo run through the eight sign combinations; combo 5, for
            // instance, is flag set, not reversed, grounded.
            const bool flag = combo & 1, reversed = combo & 2, grounded = combo & 4;
            MotorInfoClass j(s, QString());
            j.SetDirection(flag, reversed);
            j.SetGrounding(grounded);
            // The three signs multiply into one, so two negative ones cancel.
            const double sign = j.GetDirection() * j.GetReverse() * (grounded ? -1 : 1);
            for (double v : {10.0, 55.5, 100.0, 145.0, 190.0}) {
                j.SetAngle(v);
                EXPECT_DOUBLE_EQ(j.GetAngle(), v);
                // The model angle is the servo value mirrored about 100 when the sign is negative:
                // 145 becomes 55, and 55.5 becomes 144.5. Reading the servo value back must undo
                // this exactly.
                EXPECT_DOUBLE_EQ(j.ModelAngle(), sign * (v - 100) + 100);
                j.SetInitialAngle(v);
                EXPECT_DOUBLE_EQ(j.GetInitialAngle(), v);
            }
        }
    }
}

TEST(MotorInfoClassTest, BodyJointsAlwaysRead100)
{
    for (int id : {24, 25}) {
        MotorInfoClass j(id, QString());
        j.SetAngle(150);
        EXPECT_EQ(j.GetAngle(), 100);
        // Direction, reverse and grounding are all set to show that none of them gets through: the
        // direction stays 0 and the flag reads false although true was passed.
        j.SetDirection(true, true);
        j.SetGrounding(true);
        j.SetInitialAngle(20);
        EXPECT_EQ(j.GetInitialAngle(), 100);
        EXPECT_EQ(j.GetAngle(), 100);
        EXPECT_EQ(j.GetDirection(), 0);
        EXPECT_FALSE(j.GetDirCmd());
    }
}

TEST(MotorInfoClassTest, InitStoresTheRestAngleAsAModelAngle)
{
    MotorInfoClass j(2, QString());
    j.Init(145, 1, Vector3D(0, -2.35, 1.05));
    // Servo 2 has direction -1, so the rest value 145 is stored as -(145 - 100) + 100 = 55, for
    // the current and the rest angle alike.
    EXPECT_DOUBLE_EQ(j.ModelAngle(), 55);
    EXPECT_DOUBLE_EQ(j.ModelInitialAngle(), 55);
    EXPECT_DOUBLE_EQ(j.GetAngle(), 145);
    EXPECT_DOUBLE_EQ(j.GetInitialAngle(), 145);
    // The length is the distance of the pivot from the origin, here about 2.574.
    EXPECT_NEAR(j.mLength, std::sqrt(2.35 * 2.35 + 1.05 * 1.05), 1e-12);

    MotorInfoClass none(4, QString());
    // Without a pivot, mMotorAxis is still set, to the zero vector, and the length is 0.
    none.Init(100, 4, std::nullopt);
    ASSERT_TRUE(none.mMotorAxis);
    EXPECT_EQ(*none.mMotorAxis, Vector3D());
    EXPECT_EQ(none.mLength, 0);

    // The axis code is a bit mask: 1 for X, 2 for Y, 4 for Z. Code 5 gives (1, 0, 1), which is not
    // scaled to unit length.
    const Vector3D axes[8] = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {1, 1, 0},
                              {0, 0, 1}, {1, 0, 1}, {0, 1, 1}, {1, 1, 1}};
    for (int code = 0; code < 8; ++code) {
        MotorInfoClass a(1, QString());
        a.Init(100, code, std::nullopt);
        EXPECT_EQ(*a.mAboutAxis, axes[code]);
    }
}

TEST(MotorInfoClassTest, UnknownAxisCodeLeavesTheGroupAlone)
{
    MotorInfoClass j(1, QString());
    // Code 9 lies outside 0 to 7, so no axis is set. The rest orientation is recorded below so
    // that the missing axis is the one thing that can stop the turn.
    j.Init(100, 9, Vector3D(0, 1, 0));
    EXPECT_FALSE(j.mAboutAxis);
    j.mInitialOrientation = Quaternion();
    j.SetAngle(150);
    j.Orientation();
    EXPECT_EQ(*j.mModel->Orientation(), Quaternion());
    EXPECT_EQ(*j.mModel->Position(), Vector3D());
}

TEST(MotorInfoClassTest, SetGroundingKeepsTheServoValues)
{
    MotorInfoClass j(0, QString());  // direction +1
    j.SetAngle(120);
    j.SetInitialAngle(100);
    EXPECT_DOUBLE_EQ(j.ModelAngle(), 120);
    // The change of sign must convert the stored model angles as well. With 120 the model angle
    // goes from 120 to 80 while the servo value still reads 120; flipping the sign alone would
    // make it read 80.
    j.SetGrounding(true);
    EXPECT_DOUBLE_EQ(j.GetAngle(), 120);
    EXPECT_DOUBLE_EQ(j.GetInitialAngle(), 100);
    EXPECT_DOUBLE_EQ(j.ModelAngle(), 80);
    j.SetGrounding(false);
    EXPECT_DOUBLE_EQ(j.ModelAngle(), 120);
}

TEST(MotorInfoClassTest, TurningKeepsThePivotInPlace)
{
    struct Row { int id; int axis; Vector3D pivot; };
    const Row rows[] = {
        {6, 1, {0, 6.27, 0.27}},      // pitch
        {7, 4, {4.0772, 6.3078, 0}},  // roll
        {5, 2, {1.60259, 0, 0}},      // yaw
        {20, 1, {0, -2.35, 1.05}},
    };
    for (const Row& r : rows) {
        // None of these values equals the rest value 100, so the joint is deflected in each case,
        // by at least 27 degrees.
        for (double v : {10.0, 73.0, 160.0, 190.0}) {
            MotorInfoClass j = MakeJoint(r.id, 100, r.axis, r.pivot);
            j.SetAngle(v);
            j.Orientation();
            // The pivot has to be a fixed point of the group's transform. A rotation alone turns
            // about the origin, so the position must make up the difference between the pivot and
            // its turned image.
            const Vector3D moved = j.mModel->LocalTransform().TransformPoint(r.pivot);
            ExpectNear(moved, r.pivot);
            // A point off the pivot does move (the joint really turns).
            const Vector3D off = r.pivot + Vector3D(1, 1, 1);
            EXPECT_GT((j.mModel->LocalTransform().TransformPoint(off) - off).Length(), 1e-3);
        }
    }
}

TEST(MotorInfoClassTest, HeadJointTurnsAboutItsPivot)
{
    MotorInfoClass head = MakeJoint(10, 100, 2, Vector3D(0, 0, 0));
    // Naming itself as the head motor puts joint 10 among those whose position follows the turn.
    head.mHeadMotor = 10;
    head.SetAngle(130);
    head.Orientation();
    ExpectNear(*head.mModel->Position(), Vector3D());
    // A joint outside every set keeps its position while it turns.
    MotorInfoClass other = MakeJoint(11, 100, 2, Vector3D(3, 0, 0));
    // A position that no pivot calculation would give by chance: if the pivot (3, 0, 0) were
    // applied, these values would be lost.
    other.mModel->SetPosition(1, 2, 3);
    other.SetAngle(130);
    other.Orientation();
    EXPECT_EQ(*other.mModel->Position(), Vector3D(1, 2, 3));
    EXPECT_NE(*other.mModel->Orientation(), Quaternion());
}

TEST(MotorInfoClassTest, ResetReturnsToTheRestOrientation)
{
    MotorInfoClass j = MakeJoint(3, 93, 1, Vector3D(0, 0.52, 0.27));
    j.Orientation();
    const Quaternion restQ = *j.mModel->Orientation();
    const Vector3D restP = *j.mModel->Position();
    j.SetAngle(150);
    j.Orientation();
    EXPECT_NE(*j.mModel->Orientation(), restQ);
    j.Reset();
    // W = 1 means no rotation, so the group is back at rest although the servo value still differs
    // from 93.
    EXPECT_NEAR(j.mModel->Orientation()->W, 1, 1e-12);
    ExpectNear(*j.mModel->Position(), restP);
    EXPECT_DOUBLE_EQ(j.GetAngle(), 150);  // the angle is kept
    // Since Reset kept the angle, the next Orientation() turns the group to 150 again.
    j.Orientation();
    EXPECT_NE(*j.mModel->Orientation(), restQ);

    // Equal angles: Reset does nothing, Reset(true) turns anyway.
    MotorInfoClass k = MakeJoint(3, 93, 1, Vector3D(0, 0.52, 0.27));
    // The group is turned by hand while the angle still equals the rest angle. Reset compares the
    // angles, not the group, so it sees nothing to do until it is forced.
    k.mModel->SetOrientation(Quaternion::FromAxisAngle(0, 1, 0, 0.5));
    const Quaternion turned = *k.mModel->Orientation();
    k.Reset();
    EXPECT_EQ(*k.mModel->Orientation(), turned);
    k.Reset(true);
    EXPECT_NEAR(k.mModel->Orientation()->W, 1, 1e-12);
}

TEST(MotorInfoClassTest, JointWithoutGroupOrRestOrientationIgnoresTurns)
{
    MotorInfoClass j(1, QString());
    j.Init(100, 1, Vector3D(0, 1, 0));
    j.SetAngle(150);
    j.Orientation();  // no rest orientation recorded yet
    EXPECT_EQ(*j.mModel->Orientation(), Quaternion());
    j.mModel.reset();
    // With the rest orientation now recorded, the null group is what the next two calls have to
    // cope with; they must neither fail nor create a group.
    j.mInitialOrientation = Quaternion();
    j.Orientation();
    j.Reset(true);
    EXPECT_FALSE(j.mModel);
}

TEST(MotorInfoClassTest, AppendFormsKeepTheirOrder)
{
    MotorInfoClass j(8, QString());
    MotorInfoClass child(7, QString());
    const MyDiffuseColor red(255, 0, 0);
    const Vector3D offset(0, 0.6, 0.05);
    j.AppendObject(kBox, &red);
    j.AppendObject(child);
    j.AppendObject(kBox, &offset, nullptr);
    j.AppendObject(kBox, nullptr, &red);           // no offset: nothing appended
    j.AppendObject(QByteArray("not 3dmf"), nullptr);  // unreadable: an empty item
    // The four items are the red box, the child's group, the shifted box and an empty object for
    // the unreadable text. The call with a null offset adds none.
    ASSERT_EQ(j.mModel->Count(), 4);
    auto first = std::dynamic_pointer_cast<scene3d::Object3D>(j.mModel->Item(0));
    ASSERT_TRUE(first);
    ASSERT_GE(first->MeshCount(), 1);
    EXPECT_TRUE(first->MeshAt(0)->material.HasDiffuseColor);
    EXPECT_EQ(first->MeshAt(0)->material.DiffuseColor, QColor(255, 0, 0));
    // The child's group itself is hung in, not a copy, so later turns of the child show in this
    // tree.
    EXPECT_EQ(j.mModel->Item(1), child.mModel);
    EXPECT_EQ(*j.mModel->Item(2)->Position(), offset);
    auto third = std::dynamic_pointer_cast<scene3d::Object3D>(j.mModel->Item(2));
    // A null colour leaves the material without a diffuse colour of its own.
    EXPECT_FALSE(third->MeshAt(0)->material.HasDiffuseColor);

    // A joint that dropped its group makes a fresh one at the next append.
    j.mModel.reset();
    j.AppendObject(kBox, nullptr);
    ASSERT_TRUE(j.mModel);
    EXPECT_EQ(j.mModel->Count(), 1);

    // Colouring an object without a mesh, or no object, does not fail, and the colour is not
    // kept for later: a shape added afterwards is as its text gives it. An object with a mesh
    // takes the colour on its first mesh.
    scene3d::Object3D empty;
    MotorInfoClass::SetDiffuseColor(&empty, Qt::green);
    MotorInfoClass::SetDiffuseColor(nullptr, Qt::green);
    ASSERT_TRUE(empty.AddShapeFromString(kBox));
    ASSERT_GE(empty.MeshCount(), 1);
    EXPECT_FALSE(empty.MeshAt(0)->material.HasDiffuseColor);
    MotorInfoClass::SetDiffuseColor(&empty, Qt::green);
    EXPECT_TRUE(empty.MeshAt(0)->material.HasDiffuseColor);
    EXPECT_EQ(empty.MeshAt(0)->material.DiffuseColor, QColor(Qt::green));
}
