/*
 * Converts one robot's state to and from the text of its section in the block, and copies it from
 * a robot model. The getters and setters work in pairs that must change together: positions flip
 * the sign of X and Z both ways, and angles go through getDegree when written and getRadian when
 * read. GetInitialState joins the getters' texts into lines, while the keyword form of
 * SetInitialState takes one value at a time, so a section can arrive in any order and be
 * incomplete.
 */
#include "mainwindow/program/RobotStateClass.h"

#include "mainwindow/program/StateBlockText.h"
#include "model/MotorInfoClass.h"
#include "model/robo3D.h"
#include "model/roboMODEL.h"
#include "platform/NilObjectError.h"
#include "platform/OneLine.h"
#include "shared/NumberFormat.h"

#include <QStringList>

#include <algorithm>
#include <cmath>

namespace {

using StateBlockText::Field;
using StateBlockText::Is;
using StateBlockText::kEnd;

QString Body(double value)
{
    return ZylAction::FormatNumber(value, QString::fromLatin1(ZylAction::kPatternBody));
}

const QString kTab = QStringLiteral("\t");

} // namespace

QString RobotStateClass::Grounding() const
{
    switch (mGrounding) {
    case 0: return QStringLiteral("FREE");
    case 1: return QStringLiteral("RIGHT");
    case 2: return QStringLiteral("LEFT");
    // Any other number gives an empty text, which SetGrounding reads back as 0, the FREE state.
    default: return QString();
    }
}

void RobotStateClass::SetGrounding(const QString& text)
{
    // FREE has no test of its own: whatever is neither RIGHT nor LEFT becomes 0.
    mGrounding = Is(text, "RIGHT") ? 1 : Is(text, "LEFT") ? 2 : 0;
}

QString RobotStateClass::BracketColor() const
{
    return QStringLiteral("%1,%2,%3").arg(mBracketColor.red()).arg(mBracketColor.green()).arg(mBracketColor.blue());
}

void RobotStateClass::SetBracketColor(const QString& text)
{
    const QStringList fields = text.split(QLatin1Char(','));
    // QColor becomes invalid when a component lies outside 0 to 255, so 300 is stored as 255 and
    // -5 as 0.
    auto component = [&fields](int i) { return std::clamp(ZylAction::ReadInt32(Field(fields, i)), 0, 255); };
    mBracketColor = QColor(component(0), component(1), component(2));
}

QString RobotStateClass::Pos() const
{
    // X and Z have opposite signs in text and in memory: an mPos of (10, 5, -3) is written as -10,
    // 5 and 3. SetPos negates the same two, so a position survives the round trip.
    return Body(-mPos.X) + QLatin1Char(',') + Body(mPos.Y) + QLatin1Char(',') + Body(-mPos.Z);
}

void RobotStateClass::SetPos(const QString& text)
{
    const QStringList fields = text.split(QLatin1Char(','));
    mPos = scene3d::Vector3D(-ZylAction::ReadNumber(Field(fields, 0)), ZylAction::ReadNumber(Field(fields, 1)),
                             -ZylAction::ReadNumber(Field(fields, 2)));
}

QString RobotStateClass::Rot() const
{
    return Body(robo3D::getDegree(mRot.X)) + QLatin1Char(',') + Body(robo3D::getDegree(mRot.Y)) + QLatin1Char(',') +
           Body(robo3D::getDegree(mRot.Z));
}

void RobotStateClass::SetRot(const QString& text)
{
    const QStringList fields = text.split(QLatin1Char(','));
    mRot = scene3d::Vector3D(robo3D::getRadian(ZylAction::ReadNumber(Field(fields, 0))),
                             robo3D::getRadian(ZylAction::ReadNumber(Field(fields, 1))),
                             robo3D::getRadian(ZylAction::ReadNumber(Field(fields, 2))));
}

QString RobotStateClass::mVisibleS() const
{
    return mVisible ? QStringLiteral("ON") : QStringLiteral("OFF");
}

void RobotStateClass::SetVisibleS(const QString& text)
{
    // Only these words hide the robot; an unknown or misspelt value shows it.
    mVisible = !(Is(text, "OFF") || Is(text, "FALSE") || Is(text, "HIDE") || Is(text, "0") || Is(text, "NO"));
}

QString RobotStateClass::Move() const
{
    QString out = QStringLiteral("G24");
    for (int32_t value : mMove)
        out += QLatin1Char(',') + QString::number(value);
    return out;
}

void RobotStateClass::SetMove(const QString& text)
{
    const QStringList fields = text.split(QLatin1Char(','));
    // Field 0 is the head that Move writes as "G24", so servo i is field i + 1. The values are
    // stored as read, without a range limit.
    for (int i = 0; i < 24; ++i)
        mMove[i] = ZylAction::ReadInt32(Field(fields, i + 1));
}

QString RobotStateClass::GetInitialState() const
{
    const QString in2 = QStringLiteral("'\t\t<--");
    QString out = QStringLiteral("'\t<--ROBOT ") + mGlobalID + QStringLiteral("-->") + kEnd;
    // A name is one comment line: a line break in it would leave the rest of the name as a bare
    // program line, which the board rejects.
    out += in2 + QStringLiteral("NAME ") + platform::OneLine(mName) + QStringLiteral("-->") + kEnd;
    // Written only for a hidden robot. A state read from a section without this line keeps the
    // mVisible it had before.
    if (!mVisible)
        out += in2 + QStringLiteral("VISIBLE OFF-->") + kEnd;
    out += in2 + QStringLiteral("BODY_POS ") + Pos() + QStringLiteral("-->") + kEnd;
    out += in2 + QStringLiteral("BODY_ANGLE ") + Rot() + QStringLiteral("-->") + kEnd;
    // The presence of the line carries the flag: reading a BRACKET line turns mHasBracketColor on,
    // and a section without one does not turn it off.
    if (mHasBracketColor)
        out += in2 + QStringLiteral("BRACKET ") + BracketColor() + QStringLiteral("-->") + kEnd;
    out += in2 + QStringLiteral("FOOTGROUNDING ") + Grounding() + QStringLiteral("-->") + kEnd;
    out += in2 + QStringLiteral("MOVE ") + Move() + QStringLiteral("-->") + kEnd;
    out += QStringLiteral("'\t<--/ROBOT-->") + kEnd;
    return out;
}

// A keyword that matches no branch is ignored without an error, so unknown lines do not stop the
// read of a block. Where two names share a branch, the second call for the same member replaces
// the first value.
void RobotStateClass::SetInitialState(const QString& keyword, const QString& value)
{
    if (Is(keyword, "BODY_POS") || Is(keyword, "POSITION")) {
        SetPos(value);
    } else if (Is(keyword, "BODY_ANGLE") || Is(keyword, "ROTATION")) {
        SetRot(value);
    } else if (Is(keyword, "BRACKET")) {
        mHasBracketColor = true;
        SetBracketColor(value);
    } else if (Is(keyword, "NAME")) {
        mName = platform::OneLine(value); // the line ends a file may hold besides CR and LF
    } else if (Is(keyword, "VISIBLE")) {
        SetVisibleS(value);
    } else if (Is(keyword, "MOVE") || Is(keyword, "PAUSE")) {
        SetMove(value);
    } else if (Is(keyword, "FOOT_GROUNDING") || Is(keyword, "FOOTGROUNDING")) {
        SetGrounding(value);
    }
}

// mGlobalID is not taken from the model and keeps its value. The members are copied one after
// another, so when a missing body position or joint throws, those already copied stay changed.
void RobotStateClass::SetRobotState(const roboMODEL& robot)
{
    mName = robot.mName;
    mVisible = robot.mVisible;
    if (!robot.mBodyPos)
        throw platform::NilObjectError("RobotStateClass.SetRobotState: the robot has no body position");
    // The position is copied by value, so moving the model later does not change this state.
    mPos = *robot.mBodyPos;
    mRot = robot.mBodyAngle;
    mHasBracketColor = robot.mHasBracketColor;
    mBracketColor = robot.mBracketColor;
    mGrounding = robot.mGrounding;
    for (int i = 0; i < 24; ++i) {
        // All 24 joints must exist; a single missing one ends the copy.
        if (!robot.mMotor[i])
            throw platform::NilObjectError("RobotStateClass.SetRobotState: the robot lacks a servo joint");
        // Rounded: a joint posed to a whole servo value may report it a hair below.
        mMove[i] = ZylAction::ToInt32(std::round(robot.mMotor[i]->GetAngle()));
    }
}
