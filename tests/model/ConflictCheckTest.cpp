// The self-collision report of roboMODEL on the generated part models: robots posed so that
// known parts overlap, in every grounding, with and without head servo and hip yaw; the report
// follows the pose alone (not the grounding, nor where the robot stands or how it is turned);
// models whose part tree is missing give the empty report.
#include "ModelTestSupport.h"

#include <QRandomGenerator>

#include <gtest/gtest.h>

#include <map>

using scene3d::Matrix4;
using scene3d::Vector3D;

namespace {

using Servos = std::map<int, double>;  // servo -> value, on top of the standard pose

struct Robot {
    int type;      // robot type; 1 and 3 use hip yaw
    int head;      // head servo, -1 for none
    const char* name;
};

const Robot kRobots[] = {
    {0, -1, "Plain"},
    {0, 10, "HeadServo"},
    {1, -1, "HipYaw"},
    {1, 10, "HipYawHeadServo"},
};

const char* const kGroundingNames[] = {"Free", "Right", "Left"};

class ConflictCheckTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        modeltest::UsePartModels();
        robo3D::Init();
    }

    std::shared_ptr<roboMODEL> Make(const Robot& r)
    {
        if (r.head < 0)
            return robo3D::NewRoboMODEL(&mScene, r.type, nullptr);
        auto model = std::make_shared<roboMODEL>(&mScene, nullptr, r.head, 100, false,
                                                 robo3D::gHipYawUse[static_cast<size_t>(r.type)]);
        return robo3D::ApplyRoboDefault(model, r.type);
    }

    static std::array<double, robo3D::kServoCount> PoseOf(const Servos& servos)
    {
        std::array<double, robo3D::kServoCount> pose{};
        for (int s = 0; s < robo3D::kServoCount; ++s)
            pose[static_cast<size_t>(s)] = robo3D::gDefaultPose[0][static_cast<size_t>(s)];
        for (const auto& [s, v] : servos)
            pose[static_cast<size_t>(s)] = v;
        return pose;
    }

    // Grounds the robot and poses it: the standard pose with the given servos changed.
    static void Pose(roboMODEL& model, int grounding, const Servos& servos)
    {
        model.ChangeGROUNDING(grounding, false);
        model.Action(PoseOf(servos), grounding);
        ASSERT_EQ(model.mGrounding, grounding);
    }

    scene3d::SceneView mScene;
};

// ---- known overlaps --------------------------------------------------------------------------

struct Case {
    const char* what;
    Servos servos;
    const char* report;
};

// Servo values are the standard pose's unless given; the same value on both sides is the
// mirrored pose (4 and 22 roll the hips, 6/7/8 and 12/13/14 are shoulder, arm roll and elbow).
const Case kCases[] = {
    {"standard pose", {}, ""},
    {"left hip rolled in: both feet", {{4, 90}}, "FootL11/=FootR16/"},
    {"right hip rolled in: both feet, under the left foot's entry only", {{22, 90}}, "FootL11/=FootR16/"},
    {"right hand raised onto the head", {{12, 70}, {13, 190}, {14, 180}}, "HandR06/=Head01/"},
    {"left hand raised onto the head", {{6, 70}, {7, 190}, {8, 180}}, "HandL04/=Head01/"},
    {"both elbows bent into the body", {{8, 10}, {14, 10}}, "HandL04/=Body02/HandR06/=Body02/"},
    {"left foot lifted onto the right shin", {{0, 100}, {1, 120}, {2, 30}, {3, 160}, {4, 80}},
     "FootL11/=CrurisR14/"},
    {"right foot lifted onto the left shin", {{18, 100}, {19, 120}, {20, 30}, {21, 160}, {22, 80}},
     "FootR16/=CrurisL09/"},
    {"left foot kicked up to the body and the right hip",
     {{0, 80}, {1, 170}, {2, 10}, {3, 160}, {4, 10}}, "FootL11/=Body02/HipR12/"},
    {"right foot kicked up to the body and the left hip",
     {{18, 80}, {19, 170}, {20, 10}, {21, 160}, {22, 10}}, "FootR16/=Body02/HipL07/"},
    {"hips rolled into each other", {{2, 160}, {3, 160}, {4, 20}, {20, 120}, {21, 40}}, "HipL07/=HipR12/"},
    {"right leg crossed under the left: entries in order",
     {{22, 80}},
     "FootL11/=FootR16/FootR16/=AnkleL10/FumuraL08/=CrurisR14/CrurisL09/=CrurisR14/AnkleL10/=AnkleR15/"},
    {"legs tangled: femur entries",
     {{0, 110}, {1, 90}, {2, 80}, {3, 150}, {4, 20}, {18, 80}, {19, 140}, {20, 110}, {21, 190}, {22, 180}},
     "FootR16/=CrurisR14/FumuraL08/=FumuraR13/FumuraR13/=CrurisL09/AnkleL10/CrurisL09/=CrurisR14/"},
};

TEST_F(ConflictCheckTest, KnownOverlapsInEveryGroundingWithAndWithoutHeadServoAndHipYaw)
{
    for (const Robot& r : kRobots) {
        auto model = Make(r);
        for (int g = 0; g <= 2; ++g)
            for (const Case& c : kCases) {
                SCOPED_TRACE(testing::Message() << r.name << ", " << kGroundingNames[g] << ": " << c.what);
                Pose(*model, g, c.servos);
                EXPECT_EQ(model->ConflictCheck().toStdString(), c.report);
            }
    }
}

// The arms cannot bring the hands together (with the hands overhead their boxes stay apart),
// so the left forearm is carried onto the right hand by hand.
TEST_F(ConflictCheckTest, BothHandsAreReportedUnderTheLeftHandOnly)
{
    for (const Robot& r : {kRobots[0], kRobots[3]}) {
        auto model = Make(r);
        for (int g = 0; g <= 2; ++g) {
            SCOPED_TRACE(testing::Message() << r.name << ", " << kGroundingNames[g]);
            Pose(*model, g, {});
            const scene3d::GroupPtr forearm = model->mMotor[8]->mModel;
            ASSERT_TRUE(forearm && forearm->Parent());
            const scene3d::Bounds3D left = forearm->Item(1)->ComputeBounds();
            const scene3d::Bounds3D right = model->mMotor[14]->mModel->Item(0)->ComputeBounds();
            Matrix4 toParent;
            ASSERT_TRUE(forearm->Parent()->WorldTransform().Invert(toParent));
            forearm->Move(toParent.TransformVector(right.Center() - left.Center()));
            EXPECT_EQ(model->ConflictCheck().toStdString(), "HandL04/=HandR06/");
        }
    }
}

// A head servo carries the head: turning it swings the head into a hand held beside it. Without
// one the same servo turns nothing.
TEST_F(ConflictCheckTest, TheHeadFollowsTheHeadServo)
{
    const Servos beside = {{12, 70}, {13, 190}, {14, 145}};
    auto plain = Make(kRobots[0]);
    auto withHead = Make(kRobots[1]);
    for (int g = 0; g <= 2; ++g) {
        SCOPED_TRACE(kGroundingNames[g]);
        for (double head : {100.0, 145.0, 55.0}) {
            Servos servos = beside;
            servos[10] = head;
            Pose(*plain, g, servos);
            Pose(*withHead, g, servos);
            EXPECT_EQ(plain->ConflictCheck(), QString()) << "head " << head;
            EXPECT_EQ(withHead->ConflictCheck(), head == 100.0 ? QString() : QStringLiteral("HandR06/=Head01/"))
                << "head " << head;
        }
    }
}

// ---- the report follows the pose -------------------------------------------------------------

TEST_F(ConflictCheckTest, MovingOrTurningTheRobotChangesNothing)
{
    const std::vector<std::vector<double>> placements = {
        {0, 0, 0, 0, 0.785, 0},     // turned 45 degrees
        {0, 0, 0, 0, 0, 0.6},       // rolled
        {12, -3, 40, 0.4, 2.3, -0.5},
    };
    auto model = Make(kRobots[0]);
    for (int g = 0; g <= 2; ++g)
        for (const Case& c : {kCases[0], kCases[1], kCases[6]})
            for (const auto& place : placements) {
                SCOPED_TRACE(testing::Message() << kGroundingNames[g] << ": " << c.what << ", turned "
                                                << place[3] << " " << place[4] << " " << place[5]);
                Pose(*model, g, c.servos);
                model->BODYMOVE(place, false);
                EXPECT_EQ(model->ConflictCheck().toStdString(), c.report);
            }
}

// Random poses: the same servo values give the same report in every grounding and placement,
// so every part is read from the right place of both chains (with and without hip yaw).
TEST_F(ConflictCheckTest, RandomPosesReportAlikeInEveryGrounding)
{
    QRandomGenerator random(20240611);
    int collisions = 0;
    for (const Robot& r : kRobots) {
        auto model = Make(r);
        for (int n = 0; n < 40; ++n) {
            Servos servos;
            for (int s : {0, 1, 2, 3, 4, 5, 6, 7, 8, 10, 12, 13, 14, 18, 19, 20, 21, 22, 23})
                servos[s] = 10 + random.bounded(181);
            Pose(*model, 0, servos);
            const QString free = model->ConflictCheck();
            collisions += free.isEmpty() ? 0 : 1;
            for (int g : {1, 2}) {
                Pose(*model, g, servos);
                EXPECT_EQ(model->ConflictCheck(), free) << r.name << " pose " << n << " " << kGroundingNames[g];
                model->BODYMOVE(std::vector<double>{3, 1, -2, 0.3, -1.1, 0.2}, false);
                EXPECT_EQ(model->ConflictCheck(), free) << r.name << " pose " << n << " placed";
            }
        }
    }
    EXPECT_GT(collisions, 20);  // the poses do collide, so the comparison means something
}

TEST_F(ConflictCheckTest, ReportsNeverNamePartsZeroThreeOrFive)
{
    QRandomGenerator random(7);
    auto model = Make(kRobots[0]);
    for (int n = 0; n < 60; ++n) {
        Servos servos;
        for (int s = 0; s < robo3D::kServoCount; ++s)
            servos[s] = 10 + random.bounded(181);
        Pose(*model, n % 3, servos);
        const QString report = model->ConflictCheck();
        for (const char* key : {"00/", "03/", "05/"})
            EXPECT_FALSE(report.contains(QLatin1String(key))) << report.toStdString();
    }
}

// ---- a part tree that is not there -----------------------------------------------------------

TEST_F(ConflictCheckTest, MissingGroupsOrItemsGiveTheEmptyReport)
{
    struct Damage {
        const char* what;
        int grounding;
        std::function<void(roboMODEL&)> apply;
    };
    const Damage damages[] = {
        {"no body group", 0, [](roboMODEL& m) { m.mMotor[24]->mModel.reset(); }},
        {"no spare root when grounded", 1, [](roboMODEL& m) { m.mMotor[25]->mModel.reset(); }},
        {"no left forearm group", 0, [](roboMODEL& m) { m.mMotor[8]->mModel.reset(); }},
        {"no right foot group", 0, [](roboMODEL& m) { m.mMotor[18]->mModel.reset(); }},
        {"re-rooted foot missing", 2, [](roboMODEL& m) { m.mMotor[24]->mModel->Remove(2); m.mMotor[24]->mModel->Remove(1); }},
        {"head item missing", 0, [](roboMODEL& m) { m.mMotor[24]->mModel->RemoveAll(); }},
        {"right elbow joint gone", 0, [](roboMODEL& m) { m.mMotor[14].reset(); }},
        {"grounding out of range", 0, [](roboMODEL& m) { m.mGrounding = 3; }},
    };
    for (const Damage& d : damages) {
        SCOPED_TRACE(d.what);
        auto model = Make(kRobots[0]);
        Pose(*model, d.grounding, {{4, 90}});  // both feet: a report while the tree is whole
        ASSERT_EQ(model->ConflictCheck(), QStringLiteral("FootL11/=FootR16/"));
        d.apply(*model);
        EXPECT_EQ(model->ConflictCheck(), QString());
    }
}

TEST_F(ConflictCheckTest, GroundingBelowZeroCountsAsFree)
{
    auto model = Make(kRobots[0]);
    Pose(*model, 0, {{4, 90}});
    model->mGrounding = -1;
    EXPECT_EQ(model->ConflictCheck(), QStringLiteral("FootL11/=FootR16/"));
}

TEST_F(ConflictCheckTest, AModelWithoutPartTreeGivesTheEmptyReport)
{
    roboMODEL loose(nullptr, nullptr, -1, 100, false, false);  // no scene: the tree is never built
    loose.Action(PoseOf({{4, 90}}), 0);
    EXPECT_EQ(loose.ConflictCheck(), QString());
}

} // namespace
