// roboMODEL: construction, the joint table, the factory and the body placement pair.
#include "model/roboMODEL.h"

#include "model/Robo3DSupport.h"
#include "model/roboMODELInternal.h"

#include <QDateTime>

using robo3D::detail::PoseStop;
using scene3d::Quaternion;
using scene3d::Vector3D;

namespace {

// Rest angle, axis code and pivot of the joints of the left side; the right twin is the joint
// plus 6 (arms) or 18 (legs) with the pivot's X negated.
struct JointRow {
    int32_t joint;
    double rest;
    int32_t axis;
    Vector3D pivot;
};

constexpr JointRow kLeftJoints[] = {
    {0, 100, 4, {1.6, -6.8, 0}},
    {1, 73, 1, {0, -4.6, 0.1}},
    {2, 145, 1, {0, -2.35, 1.05}},
    {3, 93, 1, {0, 0.52, 0.27}},
    {4, 100, 4, {1.60259, 2.69133, 0}},
    {5, 100, 2, {1.60259, 0, 0}},
    {6, 100, 1, {0, 6.27, 0.27}},
    {7, 18, 4, {4.0772, 6.3078, 0}},
    {8, 94, 4, {4.5, 3.9, 0}},
};

int64_t Ticks()
{
    return QDateTime::currentMSecsSinceEpoch() * 60 / 1000;
}

} // namespace

roboMODEL::roboMODEL(scene3d::SceneView* v, std::shared_ptr<Vector3D> p, int32_t h, int32_t a,
                     bool r, bool y)
{
    mMPO = std::make_shared<robo3D::JointOrder>();
    for (int i = 0; i < robo3D::kServoCount; ++i)
        (*mMPO)[static_cast<size_t>(i)] = i;
    mCva = Vector3D(0, 0.52, 0.2);
    mCvb = Vector3D(0, 0.6, 0);
    mCvc = Vector3D(0, 0.6, 0.05);
    mCvd = Vector3D(0, 0.6, 0.05);
    mCve = Vector3D(0, 0.63, 0.1);
    mGlobalID = QString::number(Ticks());
    mLEDColor = MyDiffuseColor(kLEDOff);
    mHeadMotor = h;
    mHeadAngle = a;
    mHeadReverse = r ? -1 : 1;
    mHipYawUse = y;
    using robo3D::detail::PartModel;
    using robo3D::detail::PartText;
    if (!y) {
        mLeftHipBracketMaxA = PartText(PartModel::LeftHipBracket);
        mRightHipBracketMaxA = PartText(PartModel::RightHipBracket);
    } else {
        std::swap((*mMPO)[4], (*mMPO)[5]);
        std::swap((*mMPO)[22], (*mMPO)[23]);
        mLeftHipBracketMaxA = PartText(PartModel::LeftHipBracketA);
        mRightHipBracketMaxA = PartText(PartModel::RightHipBracketA);
    }
    mLeftLegMax = (*mMPO)[4];
    mRightLegMax = (*mMPO)[22];
    robo3D::gMPO = mMPO;
    mSpace = v;
    mCameraPos = -30;
    mVisible = true;
    mFloorVisible = true;
    mZeroVec = Vector3D();
    mBodyPos = p ? std::move(p) : std::make_shared<Vector3D>();
    mBodyAngle = Vector3D();
    mBodyReset = Vector3D();
    mCameraPOI = Vector3D();
    mHasBracketColor = robo3D::gHasBracketColor;
    mBracketColor = robo3D::gBracketColor;
    InitROBOT();
    InitMOTOR();
}

roboMODEL::~roboMODEL() = default;

void roboMODEL::InitROBOT()
{
    for (int i = 0; i < robo3D::kJointCount; ++i)
        mMotor[static_cast<size_t>(i)] = std::make_unique<MotorInfoClass>(i, QString());
    if (!mSpace)
        return;
    const bool firstRobot = mSpace->Objects()->Count() < 1;
    if (firstRobot) {
        mFloor = std::make_shared<scene3d::Object3D>();
        mFloor->AddShapeFromString(robo3D::gFloor3D, -1);
        mFloor->Orientation()->SetRotateAboutAxis(1, 0, 0, kRootTurn);
        mFloor->Position()->Y = kFloorTop;
        mFloor->SetScaleVector(Vector3D(robo3D::gFloorScale.X, robo3D::gFloorScale.Y,
                                        robo3D::gFloorScale.Z));
        mSpace->Objects()->Append(mFloor);
    }
    SetROBOT(-1, true);
    if (firstRobot)
        SetUpScene();
}

void roboMODEL::SetUpScene()
{
    const scene3d::ObjectPtr& camera = mSpace->Camera();
    camera->Position()->Z = -30;
    camera->Yaw(kRootTurn);
    mCamera = camera;  // the handle shares the camera's own position and orientation
    mSpace->SetAmbientLight(50);
    // Face the scene at once: an unturned camera looks along +Z, so the turn above alone
    // would leave it looking away from the robot until the first camera placement.
    PanTiltCamera(false);
}

void roboMODEL::InitMOTOR()
{
    try {
        // Order of the joint table: left leg, left arm, right arm, right leg.
        auto init = [&](const JointRow& row, bool right) {
            if (row.joint % 18 == 5 && !mHipYawUse)
                return;
            const int32_t joint = right ? row.joint + (row.joint >= 6 ? 6 : 18) : row.joint;
            const Vector3D pivot = right ? Vector3D(-row.pivot.X, row.pivot.Y, row.pivot.Z) : row.pivot;
            Joint(joint).Init(row.rest, row.axis, pivot);
        };
        for (const JointRow& row : kLeftJoints)
            init(row, false);
        for (const JointRow& row : kLeftJoints)
            if (row.joint >= 6)
                init(row, true);
        for (const JointRow& row : kLeftJoints)
            if (row.joint < 6)
                init(row, true);
        for (int32_t i : {9, 10, 11, 15, 16, 17}) {
            MotorInfoClass& j = Joint(i);
            if (i == mHeadMotor) {
                j.mHeadMotor = i;
                j.Init(mHeadAngle, 2, Vector3D(0, 0, 0));
                j.SetReverse(static_cast<double>(mHeadReverse));
            } else {
                // No servo turns here: it rests at the neutral value, as the panel shows it.
                j.Init(100, 0, std::nullopt);
            }
        }
        for (int i = 0; i < robo3D::kServoCount; ++i) {
            MotorInfoClass& j = Joint(i);
            if (!j.mModel)
                continue;
            j.mInitialOrientation = *j.mModel->Orientation();
            j.mInitialPosition = *j.mModel->Position();
        }
        BODYRESET();
        moveALL(true);
        BODYPOSITION();
    } catch (const PoseStop&) {
    }
}

MotorInfoClass& roboMODEL::Joint(int32_t j) const
{
    if (j < 0 || j >= robo3D::kJointCount || !mMotor[static_cast<size_t>(j)])
        throw PoseStop();
    return *mMotor[static_cast<size_t>(j)];
}

MotorInfoClass& roboMODEL::JointAt(int32_t position) const
{
    if (position < 0 || position >= robo3D::kServoCount || !mMPO)
        throw PoseStop();
    return Joint((*mMPO)[static_cast<size_t>(position)]);
}

scene3d::GroupPtr roboMODEL::ROBOT() const
{
    return Joint(24).mModel;
}

void roboMODEL::MOTOR(int32_t s, int32_t a)
{
    if (s < 0 || s >= robo3D::kJointCount || !mMotor[static_cast<size_t>(s)])
        return;
    mMotor[static_cast<size_t>(s)]->SetAngle(a);
}

void roboMODEL::Update()
{
    if (mSpace)
        mSpace->Update();
}

void roboMODEL::BODYPOSITION()
{
    try {
        const scene3d::GroupPtr root = ROBOT();
        if (!root || !mBodyPos)
            return;
        root->Pitch(mBodyAngle.X);
        root->Yaw(mBodyAngle.Y);
        root->Roll(mBodyAngle.Z);
        mBodyReset = mBodyAngle;
        mPlacedPos = *mBodyPos;
        root->SetPosition(*mBodyPos);
        root->UpdateBounds();
    } catch (const PoseStop&) {
    }
}

void roboMODEL::BODYRESET()
{
    try {
        const scene3d::GroupPtr root = ROBOT();
        if (!root)
            return;
        root->SetPosition(0, 0, 0);
        // Takes off the turn of BODYPOSITION (Pitch, Yaw, Roll by mBodyReset) by putting the
        // root's assembly orientation back exactly, so long playback leaves no drift.
        root->SetOrientation(mRootRest);
        root->UpdateBounds();
    } catch (const PoseStop&) {
    }
}

namespace robo3D {

std::shared_ptr<roboMODEL> NewRoboMODEL(scene3d::SceneView* view, int32_t robotType,
                                        std::shared_ptr<scene3d::Vector3D> position)
{
    if (robotType < 0 || robotType >= kRoboTypeCount)
        throw std::out_of_range("robot type outside 0..3");
    const size_t t = static_cast<size_t>(robotType);
    std::shared_ptr<roboMODEL> model;
    if (gHeadMotorUse[t] || gHipYawUse[t]) {
        model = std::make_shared<roboMODEL>(view, std::move(position),
                                            gHeadMotorUse[t] ? gHeadMotorNum[t] : -1,
                                            gHeadMotorAngle[t], gHeadMotorReverse[t], gHipYawUse[t]);
    } else {
        model = std::make_shared<roboMODEL>(view, std::move(position), -1, 100, false, false);
    }
    return ApplyRoboDefault(model, robotType);
}

std::shared_ptr<roboMODEL> ApplyRoboDefault(std::shared_ptr<roboMODEL> model, int32_t robotType)
{
    if (robotType < 0 || robotType >= kRoboTypeCount)
        throw std::out_of_range("robot type outside 0..3");
    if (!model)
        throw std::invalid_argument("no robot model");
    const size_t t = static_cast<size_t>(robotType);
    for (int s = 0; s < kServoCount; ++s) {
        MotorInfoClass* joint = model->mMotor[static_cast<size_t>(s)].get();
        if (!joint)
            continue;
        joint->SetDirection(gDefaultDir[t][static_cast<size_t>(s)]);
        // The head joint keeps the type's head reverse flag, which the constructor gave it. A
        // head motor number that names no head joint gave no joint that flag.
        if (s == model->mHeadMotor && detail::IsHeadJoint(s))
            continue;
        joint->SetReverse(static_cast<double>(gDefaultReverse[t][static_cast<size_t>(s)]));
    }
    return model;
}

} // namespace robo3D
