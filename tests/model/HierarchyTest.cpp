// The part tree: which part and which joint group hangs on which joint, in which order, for
// free and grounded robots, with and without hip yaw and head servo.
#include "ModelTestSupport.h"

#include <QMap>

#include <gtest/gtest.h>

using modeltest::Describe;
using modeltest::PartName;

namespace {

// One robot variant. grounding is 0 for free, 1 for standing on the right foot and 2 for the left.
// head is the joint that carries the head, or a negative number when the head is fixed to the
// body.
struct Config {
    int grounding;
    bool hipYaw;
    int head;
};

QString J(int n) { return QStringLiteral("J%1").arg(n); }

// The expected items of every joint group, from the assembly tables.
QMap<int, QStringList> Expected(const Config& c)
{
    // A joint left out of this map is a statement too: the test demands that its group is null.
    QMap<int, QStringList> e;
    const bool grounded = c.grounding == 1 || c.grounding == 2;
    // In a grounded robot joint 24 becomes the root and holds the foot, so the body moves to the
    // spare joint 25.
    const int bodyJoint = grounded ? 25 : 24;
    QStringList body = {"BodyBracket", "BodyCover"};
    if (c.head >= 0) {
        // The head joint takes the place in the body list that the two head parts would have; with
        // head 10 the third item is J10 and the parts move into group 10.
        body << J(c.head);
        e[c.head] = QStringList{"HeadCover", "Goggle"};
    } else {
        body << "HeadCover" << "Goggle";
    }
    body << J(6) << J(12);
    // A grounded leg must not hang on the body, because the body hangs on that leg; listing it
    // here would close a loop.
    const bool leftFromHip = c.grounding != 2;
    const bool rightFromHip = c.grounding != 1;
    if (leftFromHip)
        body << J(4);
    if (rightFromHip)
        body << J(22);
    e[bodyJoint] = body;
    e[8] = QStringList{"LeftForeArmServo", "LeftForeArmBracket"};
    e[7] = QStringList{J(8), "LeftUpperArmServo", "LeftUpperArmBracket"};
    e[6] = QStringList{J(7), "LeftShoulderBracket"};
    // The right arm lists bracket before servo, the reverse of the left arm. The lists are
    // compared in order, so this difference counts.
    e[14] = QStringList{"RightForeArmBracket", "RightForeArmServo"};
    e[13] = QStringList{J(14), "RightUpperArmBracket", "RightUpperArmServo"};
    e[12] = QStringList{J(13), "RightShoulderBracket"};

    for (bool left : {true, false}) {
        const int b = left ? 0 : 18;
        const QString p = left ? "Left" : "Right";
        // The joint that carries the upper hip bracket: 4 or 22 without hip yaw, 5 or 23 with it.
        const int legMax = b + (c.hipYaw ? 5 : 4);
        const QString hipMax = p + (c.hipYaw ? "HipBracketA" : "HipBracket");
        if (left ? leftFromHip : rightFromHip) {
            // Hanging from the hip, each group names the next joint towards the foot before its
            // own parts. The left leg runs 4, 3, 2, 1, 0 without hip yaw and 4, 5, 3, 2, 1, 0 with
            // it.
            e[b] = QStringList{p + "FootCoverN", p + "FootBracket"};
            e[b + 1] = QStringList{J(b), p + "AnkleBracketN"};
            e[b + 2] = QStringList{J(b + 1), p + "CrurisServo", p + "CrurisBracket"};
            e[b + 3] = QStringList{J(b + 2), p + "FemuraServo", p + "FemuraBracket"};
            e[legMax] = QStringList{J(b + 3), hipMax};
            if (c.hipYaw)
                e[b + 4] = QStringList{J(b + 5), p + "HipBracketB"};
        } else {
            // Standing on this foot, the chain runs upwards from the root, and each part sits one
            // joint lower than in the free leg: the ankle bracket is on b, not b + 1. With hip yaw
            // the left leg runs 24, 0, 1, 2, 3, 5, 4, 25.
            e[24] = QStringList{J(b), p + "FootCoverN", p + "FootBracket"};
            e[b] = QStringList{J(b + 1), p + "AnkleBracketN"};
            e[b + 1] = QStringList{J(b + 2), p + "CrurisServo", p + "CrurisBracket"};
            // The bracket comes before the servo here, unlike in the free leg.
            e[b + 2] = QStringList{J(b + 3), p + "FemuraBracket", p + "FemuraServo"};
            e[b + 3] = QStringList{J(legMax), hipMax};
            if (c.hipYaw)
                e[b + 5] = QStringList{J(b + 4), p + "HipBracketB"};
            // The last leg joint carries nothing but the body group. Without hip yaw it is also
            // legMax, so joint 3 leads straight to it.
            e[b + 4] = QStringList{J(25)};
        }
    }
    return e;
}

class HierarchyTest : public ::testing::TestWithParam<Config> {
protected:
    void SetUp() override
    {
        modeltest::UsePartModels();
        robo3D::Init();
    }
};

} // namespace

TEST_P(HierarchyTest, GroupsHoldTheirItemsInOrder)
{
    const Config c = GetParam();
    scene3d::SceneView scene;
    roboMODEL robot(&scene, nullptr, c.head, 100, false, c.hipYaw);
    if (c.grounding != 0)
        robot.ChangeGROUNDING(c.grounding, false);
    else
        robot.ChangeGROUNDING(0, false);  // a rebuild, as after any change

    const QMap<int, QStringList> expected = Expected(c);
    for (int j = 0; j < robo3D::kJointCount; ++j) {
        SCOPED_TRACE(j);
        const QStringList items = Describe(robot, robot.mMotor[j]->mModel);
        EXPECT_EQ(items, expected.value(j)) << items.join(',').toStdString();
        // Describe returns an empty list for a null group and for an empty one, so the comparison
        // above cannot tell them apart; this check does.
        if (!expected.contains(j)) {
            EXPECT_FALSE(robot.mMotor[j]->mModel) << "a joint that carries nothing keeps no group";
        }
    }
    // The root is in the scene at the model's place, turned by 3.14 about Y.
    EXPECT_EQ(scene.Objects()->Item(robot.mID), robot.ROBOT());
    EXPECT_EQ(robot.mName, QStringLiteral("ROBOT#1"));
    // 3.14 falls just short of pi, so W is about 0.0008 and not 0. Comparing with a quaternion
    // built from the same angle keeps that small remainder.
    const scene3d::Quaternion turn = scene3d::Quaternion::FromAxisAngle(0, 1, 0, 3.14);
    EXPECT_NEAR(robot.ROBOT()->Orientation()->W, turn.W, 1e-12);
    EXPECT_NEAR(robot.ROBOT()->Orientation()->Y, turn.Y, 1e-12);

    // Grounding signs: the re-rooted leg works in the grounded sense.
    for (int j = 0; j < 24; ++j) {
        // Joints 5 and 23 belong to a leg only with hip yaw; without it they keep the sign +1 even
        // when that leg is grounded.
        const bool leftLeg = j <= (c.hipYaw ? 5 : 4);
        const bool rightLeg = j >= 18 && j <= (c.hipYaw ? 23 : 22);
        const bool grounded = (c.grounding == 2 && leftLeg) || (c.grounding == 1 && rightLeg);
        EXPECT_EQ(robot.mMotor[j]->GroundingSign(), grounded ? -1.0 : 1.0) << j;
    }
}

// Every grounding runs with and without hip yaw, then three variants add a head servo. Joints 10
// and 16 are used by no limb in Expected, so the head entry overwrites nothing.
INSTANTIATE_TEST_SUITE_P(AllGroundings, HierarchyTest,
                         ::testing::Values(Config{0, false, -1}, Config{1, false, -1},
                                           Config{2, false, -1}, Config{0, true, -1},
                                           Config{1, true, -1}, Config{2, true, -1},
                                           Config{0, false, 10}, Config{1, true, 10},
                                           Config{2, false, 16}));

TEST(HierarchyFirstBuildTest, FirstBuildFillsTheJointsOwnGroups)
{
    modeltest::UsePartModels();
    robo3D::Init();
    scene3d::SceneView scene;
    roboMODEL robot(&scene, nullptr, -1, 100, false, false);
    EXPECT_EQ(Describe(robot, robot.ROBOT()),
              (QStringList{"BodyBracket", "BodyCover", "HeadCover", "Goggle", "J6", "J12", "J4", "J22"}));
    // Joints that carry nothing keep the empty groups they were made with.
    ASSERT_TRUE(robot.mMotor[25]->mModel);
    // An empty group differs from no group: after a rebuild of a free robot the suite above
    // expects this same joint to have a null one.
    EXPECT_EQ(robot.mMotor[25]->mModel->Count(), 0);
    EXPECT_EQ(scene.UpdateCount(), 0) << "the first build does not redraw";
    EXPECT_EQ(robot.mBody3D, robot.ROBOT());

    // Grounding right twice gives the same structure; back to free takes the body as root.
    robot.ChangeGROUNDING(1, false);
    // Without hip yaw this list is just J25. A rebuild that added to the old groups would show J25
    // twice.
    const QStringList once = Describe(robot, robot.mMotor[22]->mModel);
    robot.ChangeGROUNDING(1, true);
    EXPECT_EQ(Describe(robot, robot.mMotor[22]->mModel), once);
    EXPECT_EQ(Describe(robot, robot.mMotor[25]->mModel).first(), QStringLiteral("BodyBracket"));
    robot.ChangeGROUNDING(0, false);
    EXPECT_EQ(Describe(robot, robot.ROBOT()).first(), QStringLiteral("BodyBracket"));
    EXPECT_EQ(scene.Objects()->Item(robot.mID), robot.ROBOT());
}

TEST(HierarchyFirstBuildTest, BracketsAreTintedWhenTheRobotHasABracketColour)
{
    modeltest::UsePartModels();
    robo3D::Init();
    robo3D::gHasBracketColor = true;
    robo3D::gBracketColor = QColor(10, 200, 30);
    scene3d::SceneView scene;
    roboMODEL robot(&scene, nullptr, -1, 100, false, true);
    // The flag is global, so it is cleared before the checks to keep later tests untinted; the
    // parts already built must still show the colour.
    robo3D::gHasBracketColor = false;
    int brackets = 0, others = 0;
    for (int j = 0; j < robo3D::kJointCount; ++j) {
        if (!robot.mMotor[j]->mModel)
            continue;
        for (const auto& item : robot.mMotor[j]->mModel->Items()) {
            const QString name = PartName(item.get());
            // A nested joint group has no part name. Its parts are counted when the loop reaches
            // their own joint, so no part is counted twice.
            if (name.isEmpty())
                continue;
            // A non-empty name comes only from an Object3D with at least one mesh, so the cast and
            // MeshAt(0) below cannot fail.
            auto object = std::dynamic_pointer_cast<scene3d::Object3D>(item);
            const scene3d::Material& m = object->MeshAt(0)->material;
            if (name.contains("Bracket") || name == "HeadCover") {
                ++brackets;
                EXPECT_EQ(m.DiffuseColor, QColor(10, 200, 30)) << name.toStdString();
            } else if (name == "Goggle") {
                EXPECT_EQ(m.DiffuseColor, roboMODEL::kLEDOff);
            } else {
                ++others;
                EXPECT_NE(m.DiffuseColor, QColor(10, 200, 30)) << name.toStdString();
            }
        }
    }
    EXPECT_EQ(brackets, 20);  // with hip yaw: 32 parts, 20 of them brackets or head cover
    // Body cover, four arm servos, four leg servos and two foot covers; the goggle is the 32nd
    // part. The fixed totals also keep the test from passing when no part is recognised.
    EXPECT_EQ(others, 11);
}

TEST(HierarchyFirstBuildTest, HiddenModelStaysHiddenAfterARebuild)
{
    modeltest::UsePartModels();
    robo3D::Init();
    scene3d::SceneView scene;
    roboMODEL robot(&scene, nullptr, -1, 100, false, false);
    robot.mVisible = false;
    robot.ChangeGROUNDING(2, false);
    EXPECT_FALSE(robot.ROBOT()->Visible());
}
