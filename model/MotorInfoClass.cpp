/*
 * Turns servo values into the pose of a joint's 3D group. Init stores the pivot, the axis and the
 * rest angle; Orientation then builds the pose from the rest orientation and rest position, which
 * are public fields filled from outside. The direction, reverse and grounding signs are applied
 * whenever an angle is stored or read, so direction and reverse must be set before SetAngle. Only
 * SetGrounding converts the stored angles when its sign changes.
 */
#include "model/MotorInfoClass.h"

#include "model/robo3D.h"

#include <cmath>

using scene3d::Quaternion;
using scene3d::Vector3D;

namespace {

// The direction that SetDirection(true) gives: -1 for the servos mounted the other way round.
double DirectionOfTrueFlag(int32_t servo)
{
    // The false flag gives the opposite sign: servo 3 gets -1 for true and 1 for false.
    switch (servo) {
    case 3: case 4: case 6: case 19: case 20: case 22: return -1;
    default: return 1;
    }
}

// The direction flags of robot type 0, which the constructor applies.
constexpr bool kConstructorFlags[robo3D::kServoCount] = {
    true,  false, false, true,  false, false,
    true,  true,  true,  true,  true,  true,
    false, false, false, false, false, false,
    false, true,  true,  false, true,  false,
};

// Orientation asks only whether the set is None; the other sets are all placed by the same
// formula.
enum class PivotSet { None, Pitch, Roll, Yaw, Head };

// The fixed numbers win over headMotor, which matters only for joints without a case of their own:
// with headMotor 10, joint 10 gets Head and joint 9 gets None.
PivotSet PivotSetOf(int32_t id, int32_t headMotor)
{
    switch (id) {
    case 1: case 2: case 3: case 6: case 12: case 19: case 20: case 21: return PivotSet::Pitch;
    case 0: case 4: case 7: case 8: case 13: case 14: case 18: case 22: return PivotSet::Roll;
    case 5: case 23: return PivotSet::Yaw;
    default: return id == headMotor ? PivotSet::Head : PivotSet::None;
    }
}

bool IsServo(int32_t id) { return id >= 0 && id < robo3D::kServoCount; }

} // namespace

MotorInfoClass::MotorInfoClass(int32_t number, const QString& name)
{
    // Must come before SetDirection, which looks up the sign by mID.
    mID = number;
    mGrounding = 1;
    mName = name.isEmpty() ? QStringLiteral("SERVO #") + QString::number(number) : name;
    mMotorON = true;
    mReverse = 1;
    // Stays 0 for a joint that is no servo. Its sign is then 0, so SetAngle stores 100 and
    // GetAngle returns 100 whatever the value.
    mDirection = 0;
    // A joint that is never initialised stands at the neutral servo value, whatever its signs.
    mAngle = 100;
    mInitialAngle = 100;
    if (IsServo(number))
        SetDirection(kConstructorFlags[number]);
    mModel = std::make_shared<scene3d::Group3D>();
}

void MotorInfoClass::Init(double angle, int32_t axisCode, const std::optional<Vector3D>& pivot)
{
    // A missing pivot counts as the origin, so mMotorAxis is set after every Init.
    const Vector3D p = pivot.value_or(Vector3D());
    mMotorAxis = p;
    // Each bit switches on one component: code 5 gives (1, 0, 1).
    if (axisCode >= 0 && axisCode <= 7)
        mAboutAxis = Vector3D((axisCode & 1) ? 1 : 0, (axisCode & 2) ? 1 : 0, (axisCode & 4) ? 1 : 0);
    // Stores the model angle, which the next line copies as the rest angle: with sign -1, servo
    // value 130 makes both 70.
    SetAngle(angle);
    mInitialAngle = mAngle;
    mLength = p.Length();
}

void MotorInfoClass::Orientation(double x)
{
    if (!mModel || !mAboutAxis || !mInitialOrientation)
        return;
    // Both angles are model angles, so the signs are already in them: x = 100 with a rest angle of
    // 70 is a turn of 30 degrees.
    const double turn = robo3D::getRadian(x - mInitialAngle);
    if (!std::isfinite(turn))
        return;
    const Quaternion q = Quaternion::FromAxisAngle(*mAboutAxis, turn);
    // The turn is combined with the rest orientation and not with the present one, so repeated
    // calls do not add up.
    const Quaternion orientation = q.Times(*mInitialOrientation);
    mModel->SetOrientation(orientation);

    // Joints of set None are turned but keep their position.
    if (PivotSetOf(mID, mHeadMotor) == PivotSet::None || !mMotorAxis)
        return;
    // Turning about the pivot: the pivot lands where it lay in the rest pose.
    const Vector3D& pivot = *mMotorAxis;
    const Vector3D rest = mInitialPosition.value_or(Vector3D());
    // Solves position + turned pivot = rest + pivot in the rest orientation. With rest at the
    // origin, a turn that carries the pivot from (10, 0, 0) to (0, 10, 0) gives the position (10,
    // -10, 0).
    mModel->SetPosition(rest + mInitialOrientation->Transform(pivot) - orientation.Transform(pivot));
}

void MotorInfoClass::Reset(bool force)
{
    // mAngle is kept, so after a Reset this test still sees the old difference and the next call
    // turns the group again.
    if (!force && mInitialAngle == mAngle)
        return;
    Orientation(mInitialAngle);
    if (mModel)
        mModel->UpdateBounds();
}

void MotorInfoClass::SetAngle(double angle)
{
    // Sign -1 mirrors the value about 100: 130 is stored as 70, and GetAngle turns 70 back into
    // 130.
    mAngle = Sign() * (angle - 100) + 100;
}

double MotorInfoClass::GetAngle() const
{
    return Sign() * (mAngle - 100) + 100;
}

void MotorInfoClass::SetInitialAngle(double angle)
{
    mInitialAngle = Sign() * (angle - 100) + 100;
}

double MotorInfoClass::GetInitialAngle() const
{
    return Sign() * (mInitialAngle - 100) + 100;
}

void MotorInfoClass::SetGrounding(bool grounded)
{
    // Both servo values must be read under the old sign. With direction and reverse 1, a value of
    // 130 is stored as 130 before grounding and as 70 after it, and GetAngle gives 130 both times.
    const double angle = GetAngle();
    const double initial = GetInitialAngle();
    mGrounding = grounded ? -1 : 1;
    SetAngle(angle);
    SetInitialAngle(initial);
}

void MotorInfoClass::SetDirection(bool flag)
{
    // Keeps the direction of a joint that is no servo at 0.
    if (!IsServo(mID))
        return;
    const double whenTrue = DirectionOfTrueFlag(mID);
    mDirection = flag ? whenTrue : -whenTrue;
}

void MotorInfoClass::SetDirection(bool flag, bool reversed)
{
    SetDirection(flag);
    SetReverse(reversed);
}

int32_t MotorInfoClass::GetDirection() const
{
    return static_cast<int32_t>(mDirection);
}

bool MotorInfoClass::GetDirCmd() const
{
    return IsServo(mID) && mDirection == DirectionOfTrueFlag(mID);
}

void MotorInfoClass::SetReverse(double factor)
{
    mReverse = factor;
}

void MotorInfoClass::SetReverse(bool reversed)
{
    mReverse = reversed ? -1 : 1;
}

int32_t MotorInfoClass::GetReverse() const
{
    // The cast cuts off the fraction, so a factor of 0.5 reads as 0.
    return static_cast<int32_t>(mReverse);
}

void MotorInfoClass::AppendObject(const scene3d::GroupPtr& group)
{
    if (!group)
        return;
    if (!mModel)
        mModel = std::make_shared<scene3d::Group3D>();
    mModel->Append(group);
}

void MotorInfoClass::AppendObject(const scene3d::ObjectPtr& object)
{
    if (!object)
        return;
    if (!mModel)
        mModel = std::make_shared<scene3d::Group3D>();
    mModel->Append(object);
}

void MotorInfoClass::AppendObject(MotorInfoClass& joint)
{
    // A joint without a group adds nothing, because the group overload skips a null pointer.
    AppendObject(joint.mModel);
}

void MotorInfoClass::AppendObject(const QByteArray& modelText, const MyDiffuseColor* color)
{
    auto object = std::make_shared<scene3d::Object3D>();
    object->AddShapeFromString(modelText, -1);
    AppendObject(object);
    if (color)
        SetDiffuseColor(object.get(), color->mDiffuseColor);
}

void MotorInfoClass::AppendObject(const QByteArray& modelText, const Vector3D* offset,
                                  const MyDiffuseColor* color)
{
    if (!offset)
        return;
    auto object = std::make_shared<scene3d::Object3D>();
    object->AddShapeFromString(modelText, -1);
    object->Move(*offset);
    AppendObject(object);
    if (color)
        SetDiffuseColor(object.get(), color->mDiffuseColor);
}

void MotorInfoClass::SetDiffuseColor(scene3d::Object3D* object, const QColor& color)
{
    if (object)
        object->SetDiffuseColor(color);
}
