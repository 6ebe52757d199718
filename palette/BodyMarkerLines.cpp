/*
 * Builds comment lines from a robot's current state: each public function turns three values into
 * text, and one helper joins them with commas between an opening tag and the shared end.
 */
#include "palette/BodyMarkerLines.h"

#include "model/robo3D.h"
#include "palette/BodyRowTable.h"
#include "model/roboMODEL.h"
#include "shared/NumberFormat.h"

#include <QStringList>

namespace BodyMarkerLines {

namespace {

QString Body(double value)
{
    return ZylAction::FormatNumber(value, QString::fromLatin1(ZylAction::kPatternBody));
}

QString Line(const char* tag, const QStringList& numbers)
{
    // Black gives '<--BRACKET 0,0,0-->, without a line break.
    return QString::fromLatin1(tag) + numbers.join(QLatin1Char(',')) + QString::fromLatin1(kEnd);
}

} // namespace

QString BodyPosLine(const roboMODEL& robot)
{
    // As the position rows show it (the rows' own signs).
    return Line(kBodyPos, {Body(BodyRowTable::SignedField(robot, 0)), Body(BodyRowTable::SignedField(robot, 1)),
                           Body(BodyRowTable::SignedField(robot, 2))});
}

QString BodyAngleLine(const roboMODEL& robot)
{
    // Angles bypass SignedField, so angle Z is written with its stored sign although its palette
    // row shows it negated.
    const scene3d::Vector3D& a = robot.mBodyAngle;
    return Line(kBodyAngle, {Body(robo3D::getDegree(a.X)), Body(robo3D::getDegree(a.Y)),
                             Body(robo3D::getDegree(a.Z))});
}

QString BracketLine(const roboMODEL& robot)
{
    const QColor& c = robot.mBracketColor;
    return Line(kBracket, {QString::number(c.red()), QString::number(c.green()), QString::number(c.blue())});
}

} // namespace BodyMarkerLines
