// roboMODEL: construction, camera, posing orders, pose text, grounding and body placement, and
// the joint invariant on random poses.
#include "ModelTestSupport.h"

#include <QRandomGenerator>

#include <gtest/gtest.h>

#include <cmath>

using scene3d::Matrix4;
using scene3d::Vector3D;

namespace {

// Checks the robot model by driving it through its calls and reading back servo angles, part
// placements and the scene's update count. Most tests build their robots with Make on the
// fixture's scene. Posing order is tested as text: Record collects the joint calls one operation
// makes, and Seq, Range and Join spell out the sequence expected. The pose text tests write a pose
// out, read it into another robot and compare the two. The last tests take seeded random poses and
// check world transforms, so a joint that comes apart or a grounded sole that slips shows as a
// distance.
void ExpectNear(const Vector3D& a, const Vector3D& b, double eps)
{
    EXPECT_NEAR(a.X, b.X, eps);
    EXPECT_NEAR(a.Y, b.Y, eps);
    EXPECT_NEAR(a.Z, b.Z, eps);
}

// GoogleTest builds a new fixture for each test, so the scene and its update count start fresh,
// while the globals in robo3D outlive a test. Several tests write to those globals, which is why
// SetUp calls Init.
class RoboModelTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        modeltest::UsePartModels();
        robo3D::Init();
    }
    // A head of -1 means no head joint. The null second argument is the body position; the model
    // then supplies its own mBodyPos, which later tests read without setting one.
    std::unique_ptr<roboMODEL> Make(int head = -1, bool hipYaw = false)
    {
        return std::make_unique<roboMODEL>(&mScene, nullptr, head, 100, false, hipYaw);
    }
    // The joint calls of one operation as text: "T4 T3 R2 F6 ...".
    QString Record(roboMODEL& r, const std::function<void()>& op)
    {
        QStringList calls;
        // One entry per call, the kind letter and the joint number run together, such as "T4".
        // Entries keep call order, so a comparison fails on a wrong order as well as on a missing
        // or doubled joint.
        r.mJointTrace = [&](char kind, int32_t j) { calls << QString(QLatin1Char(kind)) + QString::number(j); };
        op();
        // The hook refers to the local list, so it has to be cleared before this function returns;
        // otherwise the robot's next posing call would write to a list that is gone.
        r.mJointTrace = nullptr;
        return calls.join(' ');
    }
    // Robots are given a raw pointer to this scene. They are locals of the test bodies, so they
    // are destroyed before it.
    scene3d::SceneView mScene;
};

QString Seq(char kind, std::initializer_list<int> joints)
{
    QStringList s;
    for (int j : joints)
        s << QString(QLatin1Char(kind)) + QString::number(j);
    return s.join(' ');
}

// Both ends are included and the direction follows from their order: Range('T', 4, 0) gives "T4 T3
// T2 T1 T0", and equal ends give one entry.
QString Range(char kind, int from, int to)
{
    QStringList s;
    for (int j = from; from <= to ? j <= to : j >= to; j += from <= to ? 1 : -1)
        s << QString(QLatin1Char(kind)) + QString::number(j);
    return s.join(' ');
}

// Empty parts are dropped because they would leave a double space, which the text from Record
// never has.
QString Join(std::initializer_list<QString> parts)
{
    QStringList s;
    for (const QString& p : parts)
        if (!p.isEmpty())
            s << p;
    return s.join(' ');
}

} // namespace

// ---- construction ------------------------------------------------------------------------------

TEST_F(RoboModelTest, FirstRobotMakesFloorAndCameraSecondDoesNot)
{
    // The order of the two Make calls matters: the first robot in a scene brings the floor and
    // takes the camera, and the second finds both there.
    auto first = Make();
    ASSERT_TRUE(first->mFloor);
    EXPECT_EQ(mScene.Objects()->Item(0), first->mFloor);
    EXPECT_EQ(first->mID, 1);
    EXPECT_EQ(first->mName, QStringLiteral("ROBOT#1"));
    EXPECT_EQ(first->mCamera, mScene.Camera());
    EXPECT_EQ(mScene.AmbientLight(), 50);
    EXPECT_NEAR(first->mFloor->Position()->Y, -8, 0);
    auto second = Make(-1, true);
    EXPECT_FALSE(second->mFloor);
    EXPECT_FALSE(second->mCamera);
    EXPECT_EQ(second->mID, 2);
    EXPECT_EQ(second->mName, QStringLiteral("ROBOT#2"));
    // The global order table follows the robot built last, while each robot keeps its own in mMPO.
    // The last two checks on the first robot show that a later robot with hip yaw leaves the
    // earlier table alone.
    EXPECT_EQ(robo3D::gMPO, second->mMPO);
    EXPECT_EQ(second->mLeftLegMax, 5);
    EXPECT_EQ(second->mRightLegMax, 23);
    // Hip yaw swaps the last two places of each leg in the order table: place 4 holds joint 5 and
    // place 5 holds joint 4, likewise 22 and 23 on the right.
    EXPECT_EQ((*second->mMPO)[4], 5);
    EXPECT_EQ((*second->mMPO)[5], 4);
    EXPECT_EQ((*second->mMPO)[22], 23);
    EXPECT_EQ((*second->mMPO)[23], 22);
    EXPECT_EQ(first->mLeftLegMax, 4);
    EXPECT_EQ((*first->mMPO)[5], 5);
}

TEST_F(RoboModelTest, JointTableAndHeadJoint)
{
    auto r = Make(10, false);
    EXPECT_DOUBLE_EQ(r->mMotor[1]->GetInitialAngle(), 73);
    EXPECT_DOUBLE_EQ(r->mMotor[19]->GetInitialAngle(), 73);
    EXPECT_EQ(*r->mMotor[13]->mMotorAxis, Vector3D(-4.0772, 6.3078, 0));
    EXPECT_EQ(*r->mMotor[22]->mAboutAxis, Vector3D(0, 0, 1));
    // Only the head joint carries its own number here and gets the vertical axis. Joint 11, not
    // chosen as the head, has 0 and a zero axis.
    EXPECT_EQ(r->mMotor[10]->mHeadMotor, 10);
    EXPECT_EQ(*r->mMotor[10]->mAboutAxis, Vector3D(0, 1, 0));
    EXPECT_EQ(r->mMotor[11]->mHeadMotor, 0);
    EXPECT_EQ(*r->mMotor[11]->mAboutAxis, Vector3D(0, 0, 0));
    EXPECT_FALSE(r->mMotor[5]->mAboutAxis) << "no hip yaw: joint 5 is not initialised";
    EXPECT_FALSE(r->mMotor[24]->mAboutAxis);

    std::shared_ptr<Vector3D> at = std::make_shared<Vector3D>(3, 0, 4);
    roboMODEL placed(&mScene, at, -1, 100, false, false);
    // This compares pointers, not coordinates: the model keeps the caller's vector itself, so both
    // share one position.
    EXPECT_EQ(placed.mBodyPos, at);
    EXPECT_EQ(*placed.ROBOT()->Position(), Vector3D(3, 0, 4));
}

TEST_F(RoboModelTest, FactoryAppliesTheTypeTables)
{
    auto t1 = robo3D::NewRoboMODEL(&mScene, 1, nullptr);
    EXPECT_TRUE(t1->mHipYawUse);
    EXPECT_EQ(t1->mHeadMotor, -1);
    EXPECT_TRUE(t1->mMotor[4]->GetDirCmd());
    EXPECT_EQ(t1->mMotor[4]->GetReverse(), -1);
    EXPECT_FALSE(t1->mMotor[22]->GetDirCmd());
    EXPECT_EQ(t1->mMotor[22]->GetReverse(), -1);
    auto t0 = robo3D::NewRoboMODEL(&mScene, 0, nullptr);
    EXPECT_FALSE(t0->mMotor[4]->GetDirCmd());
    EXPECT_EQ(t0->mMotor[4]->GetReverse(), 1);
    robo3D::gHeadMotorAngle[2] = 130;  // no head motor: the type's head angle is not used
    auto t2 = robo3D::NewRoboMODEL(&mScene, 2, nullptr);
    EXPECT_EQ(t2->mHeadAngle, 100);
    robo3D::gHeadMotorUse[3] = true;
    robo3D::gHeadMotorNum[3] = 16;
    robo3D::gHeadMotorReverse[3] = true;
    auto t3 = robo3D::NewRoboMODEL(&mScene, 3, nullptr);
    EXPECT_EQ(t3->mHeadMotor, 16);
    EXPECT_EQ(t3->mHeadReverse, -1);
    EXPECT_EQ(t3->mMotor[16]->GetReverse(), -1);
    // A head motor number that names no head joint: every servo takes the type's reverse.
    robo3D::gHeadMotorUse[1] = true;
    robo3D::gHeadMotorNum[1] = 4;
    robo3D::gHeadMotorReverse[1] = true;
    auto odd = robo3D::NewRoboMODEL(&mScene, 1, nullptr);
    EXPECT_EQ(odd->mHeadMotor, 4);
    EXPECT_EQ(odd->mMotor[4]->GetReverse(), -1);
    EXPECT_EQ(odd->mMotor[22]->GetReverse(), -1);
    robo3D::gHeadMotorNum[1] = 0;
    robo3D::gDefaultReverse[1][0] = -1;
    EXPECT_EQ(robo3D::NewRoboMODEL(&mScene, 1, nullptr)->mMotor[0]->GetReverse(), -1);
    // Type 4 lies just past the last type used above, 3, and has to throw rather than fall back to
    // a default.
    EXPECT_THROW(robo3D::NewRoboMODEL(&mScene, 4, nullptr), std::out_of_range);
}

// ---- camera ------------------------------------------------------------------------------------

TEST_F(RoboModelTest, CameraWorkedPlacements)
{
    auto r = Make();
    struct Row { double pan, tilt, pos; Vector3D at; double pitch; };
    // Degrees are converted with 3.1415, as the model does, not with M_PI. For 90 degrees that
    // gives 1.57075, which leaves Z at -0.00139 instead of 0, far outside the 1e-6 tolerance used
    // below.
    const double t30 = std::acos(std::cos(30 * 3.1415 / 180));
    // Columns are pan, tilt, distance, expected position and expected pitch. The last row shows
    // that the sign of the distance does not matter: 30 puts the camera at (0, 0, -30) just as -30
    // does.
    const Row rows[] = {
        {0, 0, -30, {0, 0, -30}, 0},
        {90, 0, -30, {-30 * std::sin(1.57075), 0, -30 * std::cos(1.57075)}, 0},
        {0, 30, -30, {0, 30 * std::sin(30 * 3.1415 / 180), -30 * std::cos(30 * 3.1415 / 180)}, t30},
        {-90, 0, -27, {27 * std::sin(1.57075), 0, -27 * std::cos(1.57075)}, 0},
        {0, 0, 30, {0, 0, -30}, 0},
    };
    for (const Row& row : rows) {
        r->mCameraPan = row.pan;
        r->mCameraTilt = row.tilt;
        r->mCameraPos = row.pos;
        r->PanTiltCamera(false);
        const auto& cam = mScene.Camera();
        ExpectNear(*cam->Position(), row.at, 1e-6);
        // The camera faces the origin: its +Z carried to the world points at the target.
        const Vector3D f = cam->Orientation()->Transform(Vector3D(0, 0, 1));
        // For the first row the camera stands at (0, 0, -30), so the negated unit vector, and with
        // it the viewing direction, is (0, 0, 1).
        ExpectNear(f, (-row.at).Normalized(), 1e-6);
        // The pitch it was given is the angle between the horizontal and the viewing line.
        EXPECT_NEAR(std::asin(-f.Y), row.pitch, 1e-6);
    }
    // The rows are computed with formulas, so these plain numbers pin the formulas themselves.
    EXPECT_NEAR(rows[1].at.X, -29.99999997, 1e-6);
    EXPECT_NEAR(rows[1].at.Z, -0.00139, 1e-5);
    EXPECT_NEAR(rows[2].at.Y, 14.9996, 1e-4);
    EXPECT_NEAR(rows[2].at.Z, -25.98099, 1e-5);

    const int before = mScene.UpdateCount();
    r->PanTiltCamera(5, 10);
    EXPECT_EQ(mScene.UpdateCount(), before + 1);
    // Selector 1 sets the tilt. Pan 0 and distance 30 are still those of the last row, so Y is 30
    // times the sine of 30 degrees, about 15.
    r->PanTiltCamera(1, 30);
    EXPECT_DOUBLE_EQ(r->mCameraTilt, 30);
    EXPECT_NEAR(mScene.Camera()->Position()->Y, 15, 0.01);

    // Pointing up gives a negative pitch, down a positive one.
    auto o = std::make_shared<scene3d::Object3D>();
    r->PointObjectAt(o, Vector3D(0, 5, 5));
    EXPECT_GT(o->Orientation()->Transform(Vector3D(0, 0, 1)).Y, 0);
    r->PointObjectAt(o, Vector3D(0, -5, 5));
    EXPECT_LT(o->Orientation()->Transform(Vector3D(0, 0, 1)).Y, 0);

    // Radius 2 at angle 0 goes along X and height 5 along Y: (1+2, 2+5, 3) is (3, 7, 3). A quarter
    // turn moves the radius to Z, giving (1, 7, 5). The angle is in radians here, unlike the
    // camera's, and an empty centre gives an empty result.
    const auto v = r->OrbitCylinder(Vector3D(1, 2, 3), 2, 0, 5);
    ASSERT_TRUE(v);
    ExpectNear(*v, Vector3D(3, 7, 3), 1e-12);
    ExpectNear(*r->OrbitCylinder(Vector3D(1, 2, 3), 2, M_PI / 2, 5), Vector3D(1, 7, 5), 1e-9);
    EXPECT_FALSE(r->OrbitCylinder(std::nullopt, 2, 0, 5));
}

// ---- posing orders -----------------------------------------------------------------------------

TEST_F(RoboModelTest, MoveAllTurnsInTheGroundingsOrder)
{
    auto r = Make(10, false);
    // This robot has no hip yaw, so joints 5 and 23 are missing from the sequences.
    EXPECT_EQ(Record(*r, [&] { r->moveALL(false); }),
              Join({Range('T', 17, 6), Range('T', 4, 0), Range('T', 22, 18)}));
    r->ChangeGROUNDING(1, false);
    // Grounded on the right, the head joint is turned once ahead of the rest and again within 17
    // to 6, and the left leg runs from 0 up to 4 instead of down.
    EXPECT_EQ(Record(*r, [&] { r->moveALL(false); }),
              Join({"T10", Range('T', 17, 6), Range('T', 0, 4), Range('T', 22, 18)}));
    r->ChangeGROUNDING(2, false);
    // With true, the F calls all come before the first turn. Of the joints from 6 to 17 only 6, 7,
    // 8 and 12, 13, 14 get one.
    EXPECT_EQ(Record(*r, [&] { r->moveALL(true); }),
              Join({Range('F', 0, 4), Seq('F', {6, 7, 8, 12, 13, 14}), Range('F', 22, 18),
                    "T10", Range('T', 17, 6), Range('T', 18, 22), Range('T', 4, 0)}));
    // 7 is not a grounding, and the result is no joint call at all rather than a default order.
    r->mGrounding = 7;
    EXPECT_EQ(Record(*r, [&] { r->moveALL(true); }), QString());
}

TEST_F(RoboModelTest, HipYawLegWalksThroughTheJointOrder)
{
    auto r = Make(-1, true);
    // The leg is walked by place, not by joint number. Places 5, 4, 3 hold joints 4, 5, 3 because
    // of the swap in the order table, so the calls read T4 T5 T3 and then on down to T0.
    EXPECT_EQ(Record(*r, [&] { r->MotorOrientationLeft(2); }), Seq('T', {4, 5, 3, 2, 1, 0}));
    EXPECT_EQ(Record(*r, [&] { r->MotorOrientationRight(1); }), Seq('T', {18, 19, 20, 21, 23, 22}));
    auto plain = Make(-1, false);
    EXPECT_EQ(Record(*plain, [&] { plain->MotorOrientationLeft(2); }), Seq('T', {4, 3, 2, 1, 0}));
}

TEST_F(RoboModelTest, LimbPosingOrders)
{
    auto r = Make();
    r->ChangeGROUNDING(1, false);
    // In the four moves up to the arm call with -2, the turns are the resets in exact reverse:
    // joints are undone in one direction and built up again in the other.
    EXPECT_EQ(Record(*r, [&] { r->moveFOOT(18, r->mRightLegMax, 0, true); }),
              Join({Range('R', 18, 22), Range('T', 22, 18)}));
    // The left leg hangs from the grounded right one, so moving it also resets and turns joints 18
    // to 22.
    EXPECT_EQ(Record(*r, [&] { r->moveFOOT(0, r->mLeftLegMax, 0, true); }),
              Join({Range('R', 18, 22), Range('R', 4, 0), Range('T', 0, 4), Range('T', 22, 18)}));
    r->ChangeGROUNDING(2, false);
    EXPECT_EQ(Record(*r, [&] { r->moveARM(11, 6, 0, true); }),
              Join({Range('R', 0, 4), Range('R', 6, 11), Range('T', 11, 6), Range('T', 4, 0)}));
    // A negative start names no arm joint, so only the grounded leg is reset and turned.
    EXPECT_EQ(Record(*r, [&] { r->moveARM(-2, 6, 1, true); }),
              Join({Range('R', 0, 4), Range('T', 4, 0)}));
    r->ChangeGROUNDING(0, false);
    EXPECT_EQ(Record(*r, [&] { r->resetFOOT(0, 5, 1); }), Range('R', 5, 1));
    // The start of -5 leads to no call below joint 0, and no joint is turned after the resets.
    EXPECT_EQ(Record(*r, [&] { r->moveFOOT(-5, 5, 1, true); }), Range('R', 5, 0));
}

TEST_F(RoboModelTest, MoveSetsOneServoAndRedrawsWhenAsked)
{
    auto r = Make();
    int updates = mScene.UpdateCount();
    r->MOVE(3, 120, false);
    EXPECT_DOUBLE_EQ(r->mMotor[3]->GetAngle(), 120);
    EXPECT_EQ(mScene.UpdateCount(), updates);
    // An angle of -1 keeps the servo where it is, but the redraw asked for still happens.
    r->MOVE(3, -1, true);
    EXPECT_DOUBLE_EQ(r->mMotor[3]->GetAngle(), 120);
    EXPECT_EQ(mScene.UpdateCount(), updates + 1);
    // Joint 30 does not exist, so the call changes nothing and skips even the redraw it was asked
    // for.
    r->MOVE(30, 100, true);
    EXPECT_EQ(mScene.UpdateCount(), updates + 1);
    r->MOTOR(30, 100);
    r->MOTOR(3, 130);
    EXPECT_DOUBLE_EQ(r->mMotor[3]->GetAngle(), 130);
}

// ---- pose text ---------------------------------------------------------------------------------

TEST_F(RoboModelTest, PoseTextRoundTripsInEveryForm)
{
    auto r = Make();
    auto other = Make();
    // The fixed seed gives the same poses on each run, so a failure can be repeated.
    QRandomGenerator rng(7);
    for (int round = 0; round < 5; ++round) {
        for (int i = 0; i < 24; ++i)
            r->MOTOR(i, 10 + rng.bounded(181));
        for (int form : {0, 1}) {
            const QString text = r->GetMOVE(form);
            other->MOVE(text);
            EXPECT_EQ(other->GetMOVE(0), r->GetMOVE(0)) << form;
            EXPECT_EQ(other->GetMOVE(255), r->GetMOVE(255));
        }
    }
    // The comma after G24 plus the 23 between the values makes 24.
    EXPECT_EQ(r->GetMOVE(0).count(','), 24);
    EXPECT_EQ(r->GetMOVE(1).split("\r\n").size(), 4);
    // Two hex digits for each of the 24 servos.
    EXPECT_EQ(r->GetMOVE(255).size(), 48);
    EXPECT_EQ(r->GetMOVE(2), QString());

    // The standard pose of the default type, written as one line.
    for (int i = 0; i < 24; ++i)
        r->MOTOR(i, robo3D::gDefaultPose[0][i]);
    EXPECT_EQ(r->GetMOVE(0), QStringLiteral("MOVE G24,100,76,145,93,100,100,100,30,80,100,100,100,"
                                            "100,30,80,100,100,100,100,76,145,93,100,100"));
    // Servo 0 stands at 100, hex 64, and servo 1 at 10, which needs its leading zero: 0A.
    r->MOTOR(1, 10);
    EXPECT_TRUE(r->GetMOVE(255).startsWith(QStringLiteral("640A")));
    // A form 255 text holds no MOVE line and changes nothing.
    const QString before = r->GetMOVE(0);
    r->MOVE(r->GetMOVE(255));
    EXPECT_EQ(r->GetMOVE(0), before);
}

TEST_F(RoboModelTest, PoseTextFormsHaveTheirExactText)
{
    auto r = Make();
    for (int i = 0; i < 24; ++i)
        r->MOTOR(i, 100 + i);
    r->mMotor[0]->SetAngle(99.5);   // a fraction left by playback: "###" rounds it
    r->mMotor[1]->SetAngle(10.49);
    EXPECT_EQ(r->GetMOVE(0), QStringLiteral("MOVE G24,100,10,102,103,104,105,106,107,108,109,110,111,"
                                            "112,113,114,115,116,117,118,119,120,121,122,123"));
    EXPECT_EQ(r->GetMOVE(1), QStringLiteral("MOVE G6A,100,10,102,103,104,105\r\n"
                                            "MOVE G6B,106,107,108,109,110,111\r\n"
                                            "MOVE G6C,112,113,114,115,116,117\r\n"
                                            "MOVE G6D,118,119,120,121,122,123"));
    EXPECT_EQ(r->GetMOVE(255), QStringLiteral("640A666768696A6B6C6D6E6F707172737475767778797A7B"));
}

TEST_F(RoboModelTest, PoseTextLines)
{
    auto r = Make();
    for (int i = 0; i < 24; ++i)
        r->MOTOR(i, 100);
    struct Case { const char* text; int servo; int value; };
    // The cases run in order on one robot and build on each other. G6E names no group, so servo 0
    // keeps 111 from the first case. G7X is accepted but sets no start of its own, so it reuses
    // servo 12 from the G6C line before it and overwrites 40 with 70.
    const Case cases[] = {
        {"MOVE24 111,112,113,114,115,116,117,118,119,120,121,122,123,124,125,126,127,128,129,130,131,132,133,134", 23, 134},
        {"move g6b,60,61,62,63,64,65", 11, 65},
        {"MOVE G8B,50,51,52,53,54,55,56,57", 15, 57},
        {"MOVE G6E,20,20,20,20,20,20", 0, 111},
        {"MOVE G6C,40,41,42,43,44,45\r\nMOVE G7X,70,71,72,73,74,75", 12, 70},
        {"  MOVE G6A,100, 0 ,145", 0, 100},
    };
    for (const Case& c : cases) {
        r->MOVE(QString::fromLatin1(c.text));
        EXPECT_DOUBLE_EQ(r->mMotor[c.servo]->GetAngle(), c.value) << c.text;
    }
    EXPECT_DOUBLE_EQ(r->mMotor[1]->GetAngle(), 112) << "0 keeps the angle";
    EXPECT_DOUBLE_EQ(r->mMotor[2]->GetAngle(), 145);
    EXPECT_DOUBLE_EQ(r->mMotor[3]->GetAngle(), 114) << "a missing value keeps the angle";

    // Values no servo can take are ignored, from any text.
    r->MOVE(QStringLiteral("MOVE G6A,5,250,-20,abc,190,10"));
    EXPECT_DOUBLE_EQ(r->mMotor[0]->GetAngle(), 100);
    EXPECT_DOUBLE_EQ(r->mMotor[1]->GetAngle(), 112);
    EXPECT_DOUBLE_EQ(r->mMotor[2]->GetAngle(), 145);
    EXPECT_DOUBLE_EQ(r->mMotor[4]->GetAngle(), 190);
    EXPECT_DOUBLE_EQ(r->mMotor[5]->GetAngle(), 10);

    // The start is preset to 3 so the G7X call can show that it leaves it alone.
    int32_t start = 3, count = 0, last = 0;
    EXPECT_EQ(r->analizeMOVE("MOVE G7X,1", start, count, last), QStringLiteral("G7X,1"));
    EXPECT_EQ(start, 3);
    EXPECT_EQ(count, 6);
    EXPECT_EQ(last, 24);
    EXPECT_EQ(r->analizeMOVE("MOVE G6D,1", start, count, last), QStringLiteral("G6D,1"));
    EXPECT_EQ(start, 18);
    EXPECT_EQ(last, 22);
    EXPECT_EQ(r->analizeMOVE("SPEED 5", start, count, last), QString());
    // G8 groups hold eight servos, G8B being 8 to 15, so G8D would start at 24, past the last
    // servo.
    EXPECT_EQ(r->analizeMOVE("MOVE G8D,1", start, count, last), QString());

    const int updates = mScene.UpdateCount();
    r->MOVE(QStringLiteral("' nothing here"));
    // Text without a pose line still causes one redraw.
    EXPECT_EQ(mScene.UpdateCount(), updates + 1);
}

// ---- grounding, body, LED ----------------------------------------------------------------------

TEST_F(RoboModelTest, GroundingTextAndBodyMoves)
{
    auto r = Make();
    r->mGrounding = -1;
    EXPECT_EQ(r->GroundingGet(), QString());
    r->GroundingSet("right");
    EXPECT_EQ(r->mGrounding, 1);
    EXPECT_EQ(r->GroundingGet(), QStringLiteral("RIGHT"));
    // A word that is not a known grounding sets 0, free, rather than keeping the old value.
    r->GroundingSet("sideways");
    EXPECT_EQ(r->mGrounding, 0);

    const int updates = mScene.UpdateCount();
    // The text holds x, y, z and then three angles in degrees, stored in radians: 90 becomes
    // 1.57075. The root is placed at once even though no redraw is asked for.
    r->BODYMOVE(QStringLiteral("10,0,-5,0,90,0"), false);
    EXPECT_EQ(*r->mBodyPos, Vector3D(10, 0, -5));
    EXPECT_NEAR(r->mBodyAngle.Y, 1.57075, 1e-12);
    EXPECT_EQ(mScene.UpdateCount(), updates);
    EXPECT_EQ(*r->ROBOT()->Position(), Vector3D(10, 0, -5));
    // Missing values count as 0 here, so the earlier angle is cleared; in pose text a missing
    // value keeps the old angle.
    r->BODYMOVE(QStringLiteral("1,2"), true);
    EXPECT_EQ(*r->mBodyPos, Vector3D(1, 2, 0));
    EXPECT_EQ(r->mBodyAngle, Vector3D());
    EXPECT_EQ(mScene.UpdateCount(), updates + 1);

    // BODYPOSITION then BODYRESET gives the root back its assembly placement.
    const scene3d::Quaternion rest = *r->ROBOT()->Orientation();
    r->mBodyAngle = Vector3D(0.1, 0.2, 0.3);
    r->BODYPOSITION();
    EXPECT_EQ(r->mBodyReset, Vector3D(0.1, 0.2, 0.3));
    // The turns are multiplied in the order X, Y, Z; quaternion products do not commute, so
    // another order would give another orientation.
    const scene3d::Quaternion expected = rest.Times(scene3d::Quaternion::FromAxisAngle(1, 0, 0, 0.1))
                                             .Times(scene3d::Quaternion::FromAxisAngle(0, 1, 0, 0.2))
                                             .Times(scene3d::Quaternion::FromAxisAngle(0, 0, 1, 0.3));
    EXPECT_NEAR(r->ROBOT()->Orientation()->X, expected.X, 1e-12);
    r->BODYRESET();
    EXPECT_EQ(*r->ROBOT()->Position(), Vector3D());
    EXPECT_EQ(*r->ROBOT()->Orientation(), rest);
}

TEST_F(RoboModelTest, LedRebuildsOnlyOnAChange)
{
    auto r = Make();
    r->MOTOR(7, 55);
    r->MOVE(false);
    // The root is fetched anew on each call because a colour change rebuilds the robot, and a part
    // held from before would show the old colour.
    auto goggle = [&] {
        auto o = std::dynamic_pointer_cast<scene3d::Object3D>(r->ROBOT()->Item(3));
        return o->MeshAt(0)->material.DiffuseColor;
    };
    r->SetLED(true);
    EXPECT_EQ(goggle(), roboMODEL::kLEDOn);
    // The rebuild must carry the servo angles over, so 55 survives it.
    EXPECT_DOUBLE_EQ(r->mMotor[7]->GetAngle(), 55);
    const scene3d::GroupPtr root = r->ROBOT();
    r->SetLED(true);
    EXPECT_EQ(r->ROBOT(), root) << "same colour: nothing rebuilt";
    r->SetLED(false);
    EXPECT_EQ(goggle(), roboMODEL::kLEDOff);
}

TEST_F(RoboModelTest, SetFloorReplacesItemZero)
{
    auto r = Make();
    // The scale is set after the robot is built, so only SetFloor can bring it in.
    robo3D::gFloorScale = robo3D::FloorScale{2, 1, 3};
    r->mFloorVisible = false;
    r->SetFloor(true);
    EXPECT_EQ(mScene.Objects()->Item(0), r->mFloor);
    EXPECT_FALSE(r->mFloor->Visible());
    EXPECT_EQ(*r->mFloor->ScaleVector(), Vector3D(2, 1, 3));
    // Floor and robot: the new plate takes the old one's place instead of being added.
    EXPECT_EQ(mScene.Objects()->Count(), 2);
}

TEST_F(RoboModelTest, ActionReportsAGroundingChange)
{
    auto r = Make();
    std::array<double, 24> pose{};
    // The half degree shows that Action keeps fractions: servo 2 goes to 145 + 0.5.
    for (int i = 0; i < 24; ++i)
        pose[i] = robo3D::gDefaultPose[0][i] + 0.5;
    const Vector3D body = *r->mBodyPos;
    EXPECT_FALSE(r->Action(pose, 0));
    EXPECT_DOUBLE_EQ(r->mMotor[2]->GetAngle(), 145.5);
    EXPECT_TRUE(r->Action(pose, 2));
    EXPECT_EQ(*r->mBodyPos, body);
    struct Frame { std::array<double, 24> mRobo; int32_t mGrounding; };
    // Any type with these two members can be passed. The false result also shows that the call
    // before it only reported the change to 2 and left the model's grounding at 0.
    EXPECT_FALSE(r->Action(Frame{pose, 0}));
}

// ---- the joint invariant -----------------------------------------------------------------------

namespace {

// Every turning joint's pivot lies on the same world point seen from the group it hangs in and
// from its own group.
void ExpectJointed(const roboMODEL& r)
{
    for (int j = 0; j < 24; ++j) {
        const MotorInfoClass& m = *r.mMotor[j];
        // A joint without a model, a pivot or a parent group has nothing to compare. Joint 5
        // without hip yaw is such a case.
        if (!m.mModel || !m.mMotorAxis || !m.mModel->Parent())
            continue;
        // A turn about a pivot leaves the pivot itself in place, so the group and its parent must
        // carry the same coordinates to the same world point. A gap means the group was moved by
        // something other than a turn about its joint.
        const Vector3D viaChild = m.mModel->WorldTransform().TransformPoint(*m.mMotorAxis);
        const Vector3D viaParent = m.mModel->Parent()->WorldTransform().TransformPoint(*m.mMotorAxis);
        EXPECT_LT((viaChild - viaParent).Length(), 1e-9) << "joint " << j;
    }
}

Matrix4 WorldOf(const scene3d::ElementPtr& e) { return e->WorldTransform(); }

} // namespace

TEST_F(RoboModelTest, RobotStaysJointedAndTheGroundedSoleStaysPut)
{
    QRandomGenerator rng(42);
    for (bool hipYaw : {false, true}) {
        auto r = Make(10, hipYaw);
        r->BODYMOVE(QStringLiteral("2,1,-3,10,20,5"), false);
        for (int grounding : {0, 1, 2}) {
            r->ChangeGROUNDING(grounding, false);
            // The sole of a grounded foot is the root's foot cover (item 1).
            const scene3d::ElementPtr sole = grounding ? r->ROBOT()->Item(1) : nullptr;
            // Taken after ChangeGROUNDING, which may itself set the foot down elsewhere. From here
            // on only poses change, so the sole must not move.
            const Matrix4 soleBefore = sole ? WorldOf(sole) : Matrix4();
            for (int pose = 0; pose < 20; ++pose) {
                for (int i = 0; i < 24; ++i)
                    r->MOTOR(i, 10 + rng.bounded(181));
                // MOTOR gives each servo its angle, and this one call then poses the whole robot
                // without a redraw.
                r->MOVE(-1, -1, false);
                ExpectJointed(*r);
                if (sole) {
                    const Matrix4 now = WorldOf(sole);
                    // Three rows of four hold the rotation and the translation, so a sole that
                    // turns in place is caught too.
                    for (int a = 0; a < 3; ++a)
                        for (int b = 0; b < 4; ++b)
                            EXPECT_NEAR(now.m[a][b], soleBefore.m[a][b], 1e-9);
                }
            }
        }
    }
}

TEST_F(RoboModelTest, ChangingTheGroundingMovesTheRobotOnlyAsAWhole)
{
    // Going free leaves every part where it stands; grounding a foot may set its sole down flat
    // on the floor, which carries the whole robot along rigidly.
    QRandomGenerator rng(3);
    auto r = Make(-1, true);
    r->BODYMOVE(QStringLiteral("1,0.5,2,5,30,-4"), false);
    // Starting from free, this walks through all six changes between the three groundings.
    const int sequence[] = {1, 2, 0, 2, 1, 0, 1};
    // A point off the origin with three different coordinates, so a part that is only turned shows
    // up as moved.
    const Vector3D probe(0.3, 0.2, 0.1);
    for (int g : sequence) {
        for (int i = 0; i < 24; ++i)
            r->MOTOR(i, 60 + rng.bounded(81));
        r->MOVE(false);
        // World placement of every part before the change, and of the foot that will carry it.
        QStringList names;
        // Runs in step with names: a part's index in one is its index in the other.
        std::vector<Matrix4> placements;
        for (int j = 0; j < 26; ++j)
            if (r->mMotor[j]->mModel)
                for (const auto& item : r->mMotor[j]->mModel->Items())
                    if (!item->IsGroup()) {
                        names << modeltest::PartName(item.get());
                        placements.push_back(item->WorldTransform());
                    }
        // The part that leads the motion: the cover of the foot being grounded, or the body
        // bracket when going free.
        const QString carrier = g == 1 ? "RightFootCoverN" : g == 2 ? "LeftFootCoverN" : "BodyBracket";
        const Matrix4 carrierBefore = placements[size_t(names.indexOf(carrier))];
        r->ChangeGROUNDING(g, false);
        // The one rigid motion the robot made: that of the carrying part.
        Matrix4 inverse;
        ASSERT_TRUE(carrierBefore.Invert(inverse));
        Matrix4 carrierAfter;
        for (int j = 0; j < 26; ++j)
            if (r->mMotor[j]->mModel)
                for (const auto& item : r->mMotor[j]->mModel->Items())
                    if (!item->IsGroup() && modeltest::PartName(item.get()) == carrier)
                        carrierAfter = item->WorldTransform();
        // The placement after times the inverse of the one before maps old world points to new
        // ones. If the carrier only dropped by 1, this is a shift of -1 in Y, and the other parts
        // must show the same shift.
        const Matrix4 motion = carrierAfter * inverse;
        if (g == 0) {
            for (int a = 0; a < 3; ++a)
                for (int b = 0; b < 4; ++b)
                    EXPECT_NEAR(motion.m[a][b], a == b ? 1 : 0, 1e-9) << "going free moved the robot";
        }
        for (int j = 0; j < 26; ++j)
            if (r->mMotor[j]->mModel)
                for (const auto& item : r->mMotor[j]->mModel->Items())
                    if (!item->IsGroup()) {
                        // Parts are matched by name because a change of grounding may hang them in
                        // other groups and so change their order. The first match is taken, so
                        // part names have to be unique.
                        const qsizetype k = names.indexOf(modeltest::PartName(item.get()));
                        ASSERT_GE(k, 0);
                        const Vector3D now = item->WorldTransform().TransformPoint(probe);
                        // The probe is placed where the part stood before and then carried along
                        // by the common motion; it must land where the part is now.
                        const Vector3D moved = motion.TransformPoint(placements[size_t(k)].TransformPoint(probe));
                        EXPECT_LT((now - moved).Length(), 1e-9)
                            << "grounding " << g << " part " << names[k].toStdString();
                    }
        ExpectJointed(*r);
    }
}
