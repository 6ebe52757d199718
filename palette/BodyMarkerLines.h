#pragma once
// The three comment marker lines the palette writes into a program, made from a robot:
//   '<--BODY_POS x,y,z-->      the body position as the palette's rows show it (X and Z negated)
//   '<--BODY_ANGLE x,y,z-->    the body angles in degrees with the robot's own signs
//   '<--BRACKET r,g,b-->       the robot's bracket colour, 0..255 each
// Positions and angles are written with one decimal; the line end is the writer's.

#include <QString>

class roboMODEL;

namespace BodyMarkerLines {

inline constexpr const char* kBodyPos = "'<--BODY_POS ";
inline constexpr const char* kBodyAngle = "'<--BODY_ANGLE ";
inline constexpr const char* kBracket = "'<--BRACKET ";
inline constexpr const char* kEnd = "-->";

QString BodyPosLine(const roboMODEL& robot);
QString BodyAngleLine(const roboMODEL& robot);
QString BracketLine(const roboMODEL& robot);

} // namespace BodyMarkerLines
