/*
 * Maps palette rows to robot fields through one constant table, so that kind, axis and sign are
 * decided in a single place. A slider value passes through Shown on its way to a model value and
 * comes back through a rounding step. The field accessors choose the vector by kind and the
 * component by axis. They go through BodyRow, which throws for camera rows, so after that check a
 * row that is not an angle is a position.
 */
#include "palette/BodyRowTable.h"

#include "model/robo3D.h"
#include "model/roboMODEL.h"
#include "shared/NumberFormat.h"

#include <array>
#include <cmath>
#include <stdexcept>

namespace BodyRowTable {

namespace {

// The index is the row number, so the order must agree with kBodyRowCount, kFirstAngleRow and
// kFirstCameraRow. Limits are in tenths: 1000 is 100.0 units, 3600 is 360.0 degrees.
const std::array<Row, kRowCount> kRows = {{
    {RowKind::Position, 0, -1, -1000, 1000, "Body Pos.X"},
    {RowKind::Position, 1, +1, -1000, 1000, "Body Pos.Y"},
    {RowKind::Position, 2, -1, -1000, 1000, "Body Pos.Z"},
    {RowKind::Angle, 0, +1, -3600, 3600, "Body Angle.X"},
    {RowKind::Angle, 1, +1, -3600, 3600, "Body Angle.Y"},
    {RowKind::Angle, 2, -1, -3600, 3600, "Body Angle.Z"},
    {RowKind::Camera, 0, +1, -100, 100, "Camera POI.X"},
    {RowKind::Camera, 1, +1, -100, 100, "Camera POI.Y"},
    {RowKind::Camera, 2, +1, -100, 100, "Camera POI.Z"},
}};

double Component(const scene3d::Vector3D& v, int axis)
{
    return axis == 0 ? v.X : axis == 1 ? v.Y : v.Z;
}

void SetComponent(scene3d::Vector3D& v, int axis, double value)
{
    (axis == 0 ? v.X : axis == 1 ? v.Y : v.Z) = value;
}

const Row& BodyRow(int row)
{
    if (!IsBodyRow(row))
        throw std::out_of_range("not a body row");
    return kRows[static_cast<size_t>(row)];
}

} // namespace

const Row& RowAt(int row)
{
    if (row < 0 || row >= kRowCount)
        throw std::out_of_range("palette row outside 0..8");
    return kRows[static_cast<size_t>(row)];
}

bool IsBodyRow(int row)
{
    return row >= 0 && row < kBodyRowCount;
}

int32_t RoundToInt32(double value)
{
    return ZylAction::ToInt32(std::round(value));
}

double Shown(int32_t sliderValue)
{
    return sliderValue * 0.1;
}

QString LabelText(int32_t sliderValue)
{
    return ZylAction::FormatNumber(Shown(sliderValue), QString::fromLatin1(ZylAction::kPatternBody));
}

double ModelValueOfSlider(int row, int32_t sliderValue)
{
    const Row& r = BodyRow(row);
    // Row 0 at slider 250 shows 25.0 and gives -25.0; row 5 at 900 shows 90.0 and gives minus 90
    // degrees, in radians.
    const double shown = r.sign * Shown(sliderValue);
    return r.kind == RowKind::Angle ? robo3D::getRadian(shown) : shown;
}

int32_t SliderOfModelValue(int row, double modelValue)
{
    const Row& r = BodyRow(row);
    const double shown = r.kind == RowKind::Angle ? robo3D::getDegree(modelValue) : modelValue;
    // Row 2 with a stored -12.34 gives 123.4, rounded to 123. The result is not clamped to the
    // row's slider range here.
    return RoundToInt32(r.sign * shown * 10.0);
}

double SignedField(const roboMODEL& robot, int row)
{
    return BodyRow(row).sign * WrittenField(robot, row);
}

void SetSignedField(roboMODEL& robot, int row, double value)
{
    SetWrittenField(robot, row, BodyRow(row).sign * value);
}

int32_t SliderOfSignedValue(int row, double signedValue)
{
    // SliderOfModelValue applies the sign a second time, and as it is +1 or -1 the two cancel out.
    return SliderOfModelValue(row, BodyRow(row).sign * signedValue);
}

double WrittenField(const roboMODEL& robot, int row)
{
    const Row& r = BodyRow(row);
    if (r.kind == RowKind::Angle)
        return Component(robot.mBodyAngle, r.axis);
    return robot.mBodyPos ? Component(*robot.mBodyPos, r.axis) : 0.0;
}

void SetWrittenField(roboMODEL& robot, int row, double value)
{
    const Row& r = BodyRow(row);
    if (r.kind == RowKind::Angle) {
        SetComponent(robot.mBodyAngle, r.axis, value);
        return;
    }
    // The position may be absent, which reads as 0.0; the first write creates it. An existing
    // vector is changed in place, so other holders of the same pointer see the new value.
    if (!robot.mBodyPos)
        robot.mBodyPos = std::make_shared<scene3d::Vector3D>();
    SetComponent(*robot.mBodyPos, r.axis, value);
}

double LoadedField(const roboMODEL& robot, int row)
{
    const Row& r = BodyRow(row);
    if (r.kind == RowKind::Angle)
        return Component(robot.mBodyReset, r.axis);
    return robot.mBodyPos ? Component(*robot.mBodyPos, r.axis) : 0.0;
}

} // namespace BodyRowTable
