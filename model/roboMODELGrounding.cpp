// roboMODEL: grounding, body placement, floor and the goggle LED.
#include "model/roboMODEL.h"

#include "model/Robo3DSupport.h"
#include "model/roboMODELInternal.h"

#include <QStringList>

#include <algorithm>
#include <cmath>

using robo3D::detail::PoseStop;
using scene3d::Matrix4;
using scene3d::Quaternion;
using scene3d::Vector3D;

std::optional<Matrix4> roboMODEL::RootFrameFor(int32_t g) const
{
    try {
        scene3d::GroupPtr frame;
        switch (g) {
        case 0: frame = (mGrounding == 1 || mGrounding == 2) ? Joint(25).mModel : Joint(24).mModel; break;
        case 1: frame = mGrounding == 1 ? Joint(24).mModel : Joint(18).mModel; break;
        case 2: frame = mGrounding == 2 ? Joint(24).mModel : Joint(0).mModel; break;
        default: break;
        }
        if (!frame || !frame->Parent())
            return std::nullopt;
        return frame->WorldTransform();
    } catch (const PoseStop&) {
        return std::nullopt;
    }
}

void roboMODEL::PlaceRootAt(const Matrix4& frame)
{
    // The root is placed at mBodyPos and turned by the assembly's yaw, then Pitch, Yaw and Roll
    // by mBodyAngle: R = R0 · Rx(ax) · Ry(ay) · Rz(az). Solve for the angles.
    const Matrix4 r0 = Matrix4::Rotation(Quaternion::FromAxisAngle(0, 1, 0, kRootTurn));
    double m[3][3];
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) {
            double sum = 0;
            for (int k = 0; k < 3; ++k)
                sum += r0.m[k][i] * frame.m[k][j];  // R0 transposed times the frame's rotation
            m[i][j] = sum;
        }
    const double ay = std::asin(std::clamp(m[0][2], -1.0, 1.0));
    double ax = std::atan2(-m[1][2], m[2][2]);
    double az = std::atan2(-m[0][1], m[0][0]);
    if (std::abs(m[0][2]) > 1 - 1e-12) {  // gimbal lock: put the whole turn into X
        ax = std::atan2(m[2][1], m[1][1]);
        az = 0;
    }
    mBodyAngle = Vector3D(ax, ay, az);
    const Vector3D origin = frame.TransformPoint(Vector3D());
    if (mBodyPos && origin.IsFinite())
        mBodyPos->SetValues(origin.X, origin.Y, origin.Z);
}

void roboMODEL::ChangeGROUNDING(int32_t grounding, bool update)
{
    try {
        // Keep the part that becomes the root where it stands in the current pose.
        std::optional<Matrix4> anchor;
        if (grounding != mGrounding && mBody3D)
            anchor = RootFrameFor(grounding);
        if (anchor) {
            BODYRESET();  // the placement is replaced as a whole
            PlaceRootAt(*anchor);
        }
        mGrounding = grounding;
        SetROBOT(grounding, update);
        MOVE(update);
    } catch (const PoseStop&) {
    }
}

QString roboMODEL::GroundingGet() const
{
    switch (mGrounding) {
    case 0: return QStringLiteral("FREE");
    case 1: return QStringLiteral("RIGHT");
    case 2: return QStringLiteral("LEFT");
    default: return QString();
    }
}

void roboMODEL::GroundingSet(const QString& text)
{
    if (text.compare(QLatin1String("RIGHT"), Qt::CaseInsensitive) == 0)
        mGrounding = 1;
    else if (text.compare(QLatin1String("LEFT"), Qt::CaseInsensitive) == 0)
        mGrounding = 2;
    else
        mGrounding = 0;
}

void roboMODEL::BODYMOVE(const QString& text, bool update)
{
    try {
        BODYRESET();
        const QStringList fields = text.split(QLatin1Char(','));
        auto field = [&](int n) {
            return n <= fields.size() ? robo3D::detail::ReadNumber(fields[n - 1].trimmed()) : 0.0;
        };
        if (!mBodyPos)
            throw PoseStop();
        mBodyPos->SetValues(field(1), field(2), field(3));
        mBodyAngle = Vector3D(robo3D::getRadian(field(4)), robo3D::getRadian(field(5)),
                              robo3D::getRadian(field(6)));
        BODYPOSITION();
        if (update)
            Update();
    } catch (const PoseStop&) {
    }
}

void roboMODEL::BODYMOVE(const std::vector<double>& values, bool update)
{
    try {
        BODYRESET();
        auto value = [&](size_t i) { return i < values.size() && std::isfinite(values[i]) ? values[i] : 0.0; };
        if (!mBodyPos)
            throw PoseStop();
        mBodyPos->SetValues(value(0), value(1), value(2));
        mBodyAngle = Vector3D(value(3), value(4), value(5));
        BODYPOSITION();
        if (update)
            Update();
    } catch (const PoseStop&) {
    }
}

void roboMODEL::SetFloor(bool replace)
{
    mFloor = std::make_shared<scene3d::Object3D>();
    mFloor->AddShapeFromString(robo3D::gFloor3D, -1);
    mFloor->Orientation()->SetRotateAboutAxis(1, 0, 0, kRootTurn);
    mFloor->Position()->Y = -8;
    mFloor->SetScaleVector(Vector3D(robo3D::gFloorScale.X, robo3D::gFloorScale.Y, robo3D::gFloorScale.Z));
    if (!mSpace)
        return;
    const bool placed = replace ? mSpace->Objects()->SetItem(0, mFloor)
                                : mSpace->Objects()->Append(mFloor);
    if (!placed)
        return;
    mFloor->SetVisible(mFloorVisible);
}

void roboMODEL::SetLED(bool on)
{
    const QColor c = on ? kLEDOn : kLEDOff;
    if (mLEDColor.mDiffuseColor == c)
        return;
    mLEDColor.mDiffuseColor = c;
    const QString pose = GetMOVE(0);
    SetROBOT(mGrounding, false);
    MOVE(pose);
    Update();
}
