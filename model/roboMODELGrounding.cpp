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

namespace {

// One solution of R = Rx(ax) · Ry(ay) · Rz(az) for the rotation m; of the two that exist, the
// one with the smaller turns about X and Z, so a frame turned about Y alone reads as a yaw.
Vector3D PitchYawRoll(const double m[3][3])
{
    const double ay = std::asin(std::clamp(m[0][2], -1.0, 1.0));
    if (std::abs(m[0][2]) > 1 - 1e-12)  // gimbal lock: put the whole turn into X
        return Vector3D(std::atan2(m[2][1], m[1][1]), ay, 0);
    const double ax = std::atan2(-m[1][2], m[2][2]);
    const double az = std::atan2(-m[0][1], m[0][0]);
    auto wrap = [](double a) { return a > M_PI ? a - 2 * M_PI : (a < -M_PI ? a + 2 * M_PI : a); };
    const double ax2 = wrap(ax + M_PI);
    const double az2 = wrap(az + M_PI);
    const double ay2 = wrap(M_PI - ay);
    if (std::abs(ax2) + std::abs(az2) < std::abs(ax) + std::abs(az) - 1e-12)
        return Vector3D(ax2, ay2, az2);
    return Vector3D(ax, ay, az);
}

// The frame with its local Y turned upright by the smallest turn (so its heading stays) and
// moved so that the local point `sole` lies on the floor top above the same floor point.
Matrix4 SetDownFlat(const Matrix4& frame, const Vector3D& sole, double floorTop)
{
    Matrix4 turn = frame;
    for (int i = 0; i < 3; ++i)
        turn.m[i][3] = 0;
    const Vector3D up = turn.TransformVector(Vector3D(0, 1, 0)).Normalized();
    const Vector3D axis = up.Cross(Vector3D(0, 1, 0));
    const double s = axis.Length();
    Quaternion untilt;
    if (s > 1e-15)
        untilt = Quaternion::FromAxisAngle(axis / s, std::atan2(s, up.Y));
    else if (up.Y < 0)
        untilt = Quaternion::FromAxisAngle(1, 0, 0, M_PI);  // upside down: turned over about X
    const Matrix4 flat = Matrix4::Rotation(untilt) * turn;
    const Vector3D at = frame.TransformPoint(sole);
    const Vector3D target(at.X, floorTop, at.Z);
    return Matrix4::Translation(target - flat.TransformPoint(sole)) * flat;
}

} // namespace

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
    mBodyAngle = PitchYawRoll(m);
    const Vector3D origin = frame.TransformPoint(Vector3D());
    if (mBodyPos && origin.IsFinite())
        mBodyPos->SetValues(origin.X, origin.Y, origin.Z);
}

Vector3D roboMODEL::SoleOf(int32_t b) const
{
    // The foot cover is the first part of the foot's group while the leg hangs from the hip.
    const scene3d::GroupPtr& foot = Joint(b).mModel;
    if (foot && foot->Count() > 0 && !foot->Item(0)->IsGroup()) {
        const scene3d::Bounds3D box = foot->Item(0)->ComputeBounds(scene3d::kBoundsParent);
        if (!box.IsEmpty && box.Min.IsFinite() && box.Max.IsFinite())
            return Vector3D(box.Center().X, box.Min.Y, box.Center().Z);
    }
    // Without the part model: the sole of the rest pose, which stands on the floor top.
    return Vector3D(b == 0 ? 1.6 : -1.6, kFloorTop, 0.5);
}

void roboMODEL::ChangeGROUNDING(int32_t grounding, bool update)
{
    try {
        // A placement set since it was last applied is the new root's own placement: keep it.
        const bool placementSet = !mBodyPos || *mBodyPos != mPlacedPos || mBodyAngle != mBodyReset;
        // Otherwise keep the part that becomes the root where it stands in the current pose; a
        // newly grounded sole is set down flat on the floor top there, its heading kept (the
        // pose was reached under the old grounding, and its small tilts would add up step by
        // step over a walk).
        std::optional<Matrix4> anchor;
        if (grounding != mGrounding && mBody3D && !placementSet)
            anchor = RootFrameFor(grounding);
        if (anchor) {
            if (grounding == 1 || grounding == 2)
                anchor = SetDownFlat(*anchor, SoleOf(grounding == 1 ? 18 : 0), kFloorTop);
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
    mFloor->Position()->Y = kFloorTop;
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
