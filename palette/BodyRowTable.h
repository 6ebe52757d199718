#pragma once
// The body rows of the palette as numbers, free of widgets: which field of the robot each row
// edits, with which sign, and the conversions between a row's slider value (tenths of the row's
// unit), the value the row shows and the robot's own value.
//
// Rows 0..2 are the body position (scene units), rows 3..5 the body angle (degrees on the
// palette, radians in the robot), rows 6..8 the camera's point of interest (they write nothing).
// Position X, position Z and angle Z are shown with the sign opposite to the stored value.

#include <QString>

#include <cstdint>

class roboMODEL;

namespace BodyRowTable {

inline constexpr int kRowCount = 9;
inline constexpr int kBodyRowCount = 6;    // rows 0..5 act on the robot
inline constexpr int kFirstAngleRow = 3;
inline constexpr int kFirstCameraRow = 6;

enum class RowKind { Position, Angle, Camera };

struct Row {
    RowKind kind;
    int axis;       // 0 X, 1 Y, 2 Z
    int sign;       // +1 shown as stored, -1 shown negated
    int minimum;    // slider range
    int maximum;
    const char* name;
};

// The row table; a row outside 0..8 raises std::out_of_range.
const Row& RowAt(int row);

bool IsBodyRow(int row);

// Real -> Int32 where the palette rounds: to the nearest whole number, half away from zero,
// saturating at the Int32 bounds (NaN gives 0).
int32_t RoundToInt32(double value);

// The value a row shows for a slider value: value x 0.1.
double Shown(int32_t sliderValue);
// The label text of a slider value ("-#.0": one decimal, minus for negatives).
QString LabelText(int32_t sliderValue);

// The robot value that a body row writes for a slider value (position in scene units, angle
// in radians converted with pi taken as 3.1415).
double ModelValueOfSlider(int row, int32_t sliderValue);
// The slider value that shows a robot value of a body row (the inverse, rounded).
int32_t SliderOfModelValue(int row, double modelValue);

// A body row's written field in the sign the row shows (the value editor's value: position in
// scene units, angle in radians), and the same set from such a value.
double SignedField(const roboMODEL& robot, int row);
void SetSignedField(roboMODEL& robot, int row, double value);
// The slider value that shows a value in the row's sign (the inverse of ModelValueOfSlider
// without the sign, rounded).
int32_t SliderOfSignedValue(int row, double signedValue);

// The robot field a body row writes: mBodyPos or mBodyAngle, one component.
double WrittenField(const roboMODEL& robot, int row);
void SetWrittenField(roboMODEL& robot, int row, double value);
// The robot field a body row loads from: mBodyPos, or for the angles mBodyReset (the rotation
// last applied to the 3D body).
double LoadedField(const roboMODEL& robot, int row);

} // namespace BodyRowTable
