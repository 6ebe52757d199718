#include "simulation/MoveCalcClass.h"

#include "shared/NumberFormat.h"

#include "platform/NilObjectError.h"
#include "simulation/RoboActionText.h"

#include <QStringList>

#include <algorithm>
#include <cmath>
#include <limits>

using namespace RoboActionText;

namespace {

constexpr int kServos = 24;
// The camera marker carries the camera position plus this offset (the third camera slider).
constexpr double kCameraSliderOffset = 110;

// Marker values are angles and distances; a value beyond any sensible one is held at this, so
// that the camera interpolation never meets an infinity.
constexpr double kLargestMarkerValue = 1e9;

// A value of a camera, body position or body angle marker: its leading number, held to plus or
// minus 1e9 (kLargestMarkerValue). Every marker value passes through here.
double MarkerNumber(const QString& text)
{
    return std::clamp(LeadingNumber(text), -kLargestMarkerValue, kLargestMarkerValue);
}

// A count of frames held as a Double made whole: cut, held within Int32, never below `lowest`.
int32_t WholeFrames(double frames, int32_t lowest)
{
    if (std::isnan(frames))
        return lowest;
    return std::max(lowest, ZylAction::ToInt32(std::floor(frames)));
}

} // namespace

MoveCalcClass::MoveCalcClass(int32_t line)
    : mSpeed(3)
    , mLine(line)
    , mMPO(robo3D::gMPO)
{
}

MoveCalcClass::MoveCalcClass(int32_t line, const MoveCalcClass* previous, int32_t speed)
    : mSpeed(speed)
    , mLine(line)
    , mMPO(robo3D::gMPO)
{
    SetStartAngle(previous);
}

MoveCalcClass::MoveCalcClass(int32_t line, const MoveCalcClass* previous, const QString& text, int32_t speed)
    : MoveCalcClass(line, previous, MoveLine(text), speed)
{
}

MoveCalcClass::MoveCalcClass(int32_t line, const MoveCalcClass* previous, const MoveLine& move, int32_t speed)
    : MoveCalcClass(line, previous, speed)
{
    SetEndAngle(move);
}

void MoveCalcClass::SetStartAngle(const RoboStartState& robot)
{
    for (int i = 0; i < kServos; ++i) {
        mRoboStart[i] = robot.mServo[i];
        mRoboEnd[i] = ZylAction::ToInt32(robot.mServo[i]);
    }
    mCamera[0] = robot.mCameraPan;
    mCamera[1] = robot.mCameraTilt;
    mCamera[2] = robot.mCameraPos;
    mHasCamera = true;
}

void MoveCalcClass::SetStartAngle(const roboMODEL* model)
{
    SetStartAngle(StartStateOf(model));
}

void MoveCalcClass::SetStartAngle(const MoveCalcClass* previous)
{
    platform::NotNil(previous, "no previous segment");
    for (int i = 0; i < kServos; ++i) {
        mRoboStart[i] = previous->mRoboEnd[i];
        mRoboEnd[i] = previous->mRoboEnd[i];
    }
}

void MoveCalcClass::SetEndAngle(const QString& text)
{
    SetEndAngle(MoveLine(text));
}

void MoveCalcClass::SetEndAngle(const MoveLine& move)
{
    for (int n = 0; n < move.mServoCount; ++n) {
        if (move.mValue[n] != 0)
            mRoboEnd[move.mFirstServo + n] = move.mValue[n];
    }
    for (int g = 0; g < move.mGroupCount; ++g)
        mGroup[move.mFirstGroup + g] = true;
}

bool MoveCalcClass::SetMove(const QString& text)
{
    return SetMove(MoveLine(text));
}

bool MoveCalcClass::SetMove(const MoveLine& move)
{
    if (mDelay > 0)
        return false;
    for (int g = 0; g < move.mGroupCount; ++g) {
        if (mGroup[move.mFirstGroup + g])
            return false; // a group of the line is given already
    }
    SetEndAngle(move);
    return true;
}

bool MoveCalcClass::CheckEnd() const
{
    return mGroup[0] || mGroup[1] || mGroup[2] || mGroup[3] || mDelay > 0;
}

int32_t MoveCalcClass::FrameCount() const
{
    if (mDelay > 0) {
        // One frame per full time unit of the pause; a pause may have none.
        const double frameMilliseconds = 1000.0 * robo3D::gTimeUnit;
        if (!(frameMilliseconds > 0))
            return 0;
        return WholeFrames(mDelay / frameMilliseconds, 0);
    }
    double largest = 0;
    for (int i = 0; i < kServos; ++i)
        largest = std::max(largest, std::fabs(mRoboEnd[i] - mRoboStart[i]));
    const double perFrame = std::pow(mSpeed, robo3D::gPowerUnit) * robo3D::gSpeedUnit;
    if (!(perFrame > 0) || !std::isfinite(perFrame))
        return 1; // units that make no sense: the motion takes one frame
    return WholeFrames(largest / perFrame, 1);
}

void MoveCalcClass::SetStepAngle()
{
    mCounter = FrameCount();
    if (mDelay > 0)
        return;
    for (int i = 0; i < kServos; ++i)
        mRoboStep[i] = (mRoboEnd[i] - mRoboStart[i]) / static_cast<double>(mCounter);
}

MoveValueClass MoveCalcClass::CalcMOVE(double k) const
{
    MoveValueClass frame(mLine);
    CalcMOVE(k, frame);
    return frame;
}

void MoveCalcClass::CalcMOVE(double k, MoveValueClass& frame) const
{
    if (k != mCounter) {
        for (int i = 0; i < kServos; ++i) {
            const double moved = k * mRoboStep[i];
            frame.mRobo[i] = mRoboStart[i] + moved;
        }
    } else {
        for (int i = 0; i < kServos; ++i)
            frame.mRobo[i] = mRoboEnd[i];
        frame.mKeyFrame = true;
    }
}

bool MoveCalcClass::SetCamera(const QString& text)
{
    if (mHasCamera || CheckEnd())
        return false;
    QString values = Word(text, 2).trimmed();
    const qsizetype end = values.indexOf(QLatin1String("-->"));
    if (end >= 0)
        values = values.left(end).trimmed();
    const QStringList fields = values.split(QLatin1Char(','));
    mCamera[0] = MarkerNumber(fields.value(0));
    mCamera[1] = MarkerNumber(fields.value(1));
    mCamera[2] = MarkerNumber(fields.value(2)) - kCameraSliderOffset;
    mCamera[3] = MarkerNumber(fields.value(3));
    mHasCamera = true;
    return true;
}

bool MoveCalcClass::SetBodyPosition(const QString& text)
{
    if (mPosChgX)
        return false;
    // The marker gives x and z with the opposite sign to the model's body coordinates.
    const QStringList fields = text.split(QLatin1Char(','));
    mPosition[0] = -MarkerNumber(fields.value(0));
    mPosition[1] = MarkerNumber(fields.value(1));
    mPosition[2] = -MarkerNumber(fields.value(2));
    mPosition[3] = MarkerNumber(fields.value(3));
    mPosChgX = true;
    return true;
}

bool MoveCalcClass::SetBodyAngle(const QString& text)
{
    if (mRotChgX)
        return false;
    const QStringList fields = text.split(QLatin1Char(','));
    for (int i = 0; i < 3; ++i)
        mRotation[i] = robo3D::getRadian(MarkerNumber(fields.value(i)));
    mRotation[3] = MarkerNumber(fields.value(3));
    mRotChgX = true;
    return true;
}
