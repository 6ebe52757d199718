/*
 * Holds the settings of the robot types as globals and fills them with defaults. Init sets the
 * single values and then calls InitDir, InitLimit, InitName, InitAngle and InitAcc for each type;
 * each of these can also reset the row of one type alone. Init does not compute the acceleration
 * slopes, so AccCalcSlop has to run after it and after a change of the points. gSpeedUnit and
 * gTimeUnitMicro are derived values: SetTimeUnit and SetAngleUnit keep them in step, while a
 * direct write to a unit needs UpdateDerivedUnits.
 */
#include "model/robo3D.h"

#include "model/Robo3DSupport.h"

namespace robo3D {

double gTimeUnit = 0;
double gAngleUnit = 0;
double gPowerUnit = 0;
double gHighSpeed = 0;
double gSpeedUnit = 0;
double gTimeUnitMicro = 0;

bool gHasBracketColor = false;
QColor gBracketColor;
QString gFloorName;
QByteArray gFloor3D;
FloorScale gFloorScale;

int32_t gUboundRoboType = 0;
int32_t gDefaultRoboType = 0;
QString gPreferRobo3D;
std::shared_ptr<JointOrder> gMPO = std::make_shared<JointOrder>();

TypeTable<QString> gRoboName;
TypeTable<bool> gHeadMotorUse{};
TypeTable<int32_t> gHeadMotorNum{};
TypeTable<int32_t> gHeadMotorAngle{};
TypeTable<bool> gHeadMotorReverse{};
TypeTable<bool> gHipYawUse{};
TypeTable<bool> gLimitBeep{};
TypeTable<bool> gLimitFixValue{};

ServoTable<bool> gDefaultDir{};
ServoTable<int32_t> gDefaultReverse{};
ServoTable<int32_t> gDefaultPose{};
ServoTable<int32_t> gDefaultLimitMin{};
ServoTable<int32_t> gDefaultLimitMax{};
ServoTable<QString> gDefaultName;

AccTable gAccPitch{};
AccTable gAccRoll{};
SlopeTable gAccPitchSlop{};
SlopeTable gAccRollSlop{};

namespace {

// Direction flags of robot type 0, servo 0..23.
constexpr std::array<bool, kServoCount> kDirFlags = {
    true,  false, false, true,  false, false,  // G6A left leg
    true,  true,  true,  true,  true,  true,   // G6B left arm
    false, false, false, false, false, false,  // G6C right arm
    false, true,  true,  false, true,  false,  // G6D right leg
};

// The two legs (first and last row) hold equal values, and so do the two arms.
constexpr std::array<int32_t, kServoCount> kStandardPose = {
    100, 76, 145, 93, 100, 100,
    100, 30, 80, 100, 100, 100,
    100, 30, 80, 100, 100, 100,
    100, 76, 145, 93, 100, 100,
};

// AccCalcSlop uses points 1 to 3 only; point 0 has no part in the slopes.
constexpr std::array<int32_t, kAccPointCount> kAccPitchPoints = {6, 48, 64, 78};
constexpr std::array<int32_t, kAccPointCount> kAccRollPoints = {5, 48, 64, 78};

// The range for servos that have no case in DefaultLimitOf.
constexpr int32_t kNoLimitMin = 10;
constexpr int32_t kNoLimitMax = 190;

// Throws for a type that has no row in the tables.
size_t TypeIndex(int32_t robotType)
{
    // The test comes before the cast, which would turn -1 into a huge index. The per-type Init
    // functions call this before they write, so a bad type leaves the tables unchanged.
    if (robotType < 0 || robotType >= kRoboTypeCount)
        throw std::out_of_range("robot type outside 0..3");
    return static_cast<size_t>(robotType);
}

} // namespace

int32_t MPO(int k)
{
    // The result 0 is also a servo number, so a caller that must tell the two apart has to check k
    // itself.
    if (!gMPO || k < 0 || k >= kServoCount)
        return 0;
    return (*gMPO)[static_cast<size_t>(k)];
}

void Init()
{
    // The highest type number, not the number of types: a loop up to it must include 3.
    gUboundRoboType = 3;
    for (int t = 0; t < kRoboTypeCount; ++t) {
        gHeadMotorNum[t] = 10;
        gHeadMotorAngle[t] = 100;
        gHeadMotorUse[t] = false;
        gHeadMotorReverse[t] = false;
        gLimitBeep[t] = false;
        gLimitFixValue[t] = false;
        // DefaultDirOf, DefaultReverseOf and InitName test for the same two types on their own, so
        // a change here has to be made there as well.
        gHipYawUse[t] = (t == 1 || t == 3);
    }
    gTimeUnit = 0.03;
    gAngleUnit = 20;
    gPowerUnit = 1;
    gHighSpeed = 30;
    gBracketColor = QColor(0xE8, 0x53, 0x66);

    gFloorScale = FloorScale{1, 1, 1};
    gFloorName = QStringLiteral("Green Rect 20x20x1");
    gFloor3D = detail::FloorPlateText(0);

    // Needs gTimeUnit and gAngleUnit from above: 20 * 0.03 gives a speed unit of 0.6, and 0.03
    // gives 30000 in gTimeUnitMicro.
    UpdateDerivedUnits();

    gRoboName = {QStringLiteral("Default Type"), QStringLiteral("Custom Type 1"),
                 QStringLiteral("Custom Type 2"), QStringLiteral("Custom Type 3")};
    for (int t = 0; t < kRoboTypeCount; ++t) {
        InitDir(t);
        InitLimit(t);
        InitName(t);
        InitAngle(t);
        InitAcc(t);
    }
}

namespace detail {

// Types 1 and 3 swap the flags of servos 4 and 22, and DefaultReverseOf gives the same servos -1.
// In a MotorInfoClass the two cancel out: for servo 4, type 0 has flag false (direction 1) and
// reverse 1, type 1 has flag true (direction -1) and reverse -1, and the product is 1 both times.
// Change them together. The servo must be 0..23, as it is not checked.
bool DefaultDirOf(int32_t robotType, int servo)
{
    const bool typeHipYaw = (robotType == 1 || robotType == 3);
    if (typeHipYaw && servo == 4)
        return true;
    if (typeHipYaw && servo == 22)
        return false;
    return kDirFlags[static_cast<size_t>(servo)];
}

int32_t DefaultReverseOf(int32_t robotType, int servo)
{
    const bool typeHipYaw = (robotType == 1 || robotType == 3);
    return (typeHipYaw && (servo == 4 || servo == 22)) ? -1 : 1;
}

// Returns the lowest and the highest servo value. Both sides of the body share a case, and only
// servos 9 and 15 depend on the type. The standard pose lies inside these ranges: servo 2 stands
// at 145 within 20..180.
std::pair<int32_t, int32_t> DefaultLimitOf(int32_t robotType, int servo)
{
    switch (servo) {
    case 0: case 18: return {52, 120};
    case 1: case 19: return {10, 170};
    case 2: case 20: return {20, 180};
    case 3: case 21: return {10, 165};
    case 4: case 22: return {76, 190};
    case 9: case 15: return robotType == 2 ? std::pair<int32_t, int32_t>{60, 145}
                                           : std::pair<int32_t, int32_t>{10, 140};
    default: return {kNoLimitMin, kNoLimitMax};
    }
}

} // namespace detail

void InitDir(int32_t robotType)
{
    const size_t t = TypeIndex(robotType);
    for (int s = 0; s < kServoCount; ++s) {
        gDefaultDir[t][s] = detail::DefaultDirOf(robotType, s);
        gDefaultReverse[t][s] = detail::DefaultReverseOf(robotType, s);
    }
}

void InitLimit(int32_t robotType)
{
    const size_t t = TypeIndex(robotType);
    for (int s = 0; s < kServoCount; ++s) {
        const auto [lo, hi] = detail::DefaultLimitOf(robotType, s);
        gDefaultLimitMin[t][s] = lo;
        gDefaultLimitMax[t][s] = hi;
    }
}

// The names are put together from the localized words at the time of the call, so they stay as
// they are until InitName runs again. All 24 entries are written, which leaves no name from an
// earlier call.
void InitName(int32_t robotType)
{
    const size_t t = TypeIndex(robotType);
    using detail::Word;
    const QString left = Word(detail::BodyWord::Left);
    const QString right = Word(detail::BodyWord::Right);
    const QString ankle = Word(detail::BodyWord::Ankle);
    const QString knee = Word(detail::BodyWord::Knee);
    const QString hip = Word(detail::BodyWord::Hip);
    const QString shoulder = Word(detail::BodyWord::Shoulder);
    const QString elbow = Word(detail::BodyWord::Elbow);
    const QString hand = Word(detail::BodyWord::Hand);
    const QString head = Word(detail::BodyWord::Head);
    const QString abdAdd = Word(detail::BodyWord::AbdAdd);
    const QString flexExt = Word(detail::BodyWord::FlexExt);
    const QString rotate = Word(detail::BodyWord::Rotate);
    const QString sp = Word(detail::BodyWord::Space);
    auto name = [&](const QString& side, const QString& part, const QString& motion) {
        return side + sp + part + sp + motion;
    };

    auto& n = gDefaultName[t];
    n[0] = name(left, ankle, abdAdd);
    n[1] = name(left, ankle, flexExt);
    n[2] = name(left, knee, flexExt);
    n[3] = name(left, hip, flexExt);
    n[4] = name(left, hip, abdAdd);
    // Empty for a servo without a name in this type. A MotorInfoClass that is given the empty name
    // calls itself "SERVO #5".
    n[5] = QString();
    n[6] = name(left, shoulder, flexExt);
    n[7] = name(left, shoulder, abdAdd);
    n[8] = name(left, elbow, flexExt);
    n[9] = n[10] = n[11] = QString();
    n[12] = name(right, shoulder, flexExt);
    n[13] = name(right, shoulder, abdAdd);
    n[14] = name(right, elbow, flexExt);
    n[15] = n[16] = n[17] = QString();
    n[18] = name(right, ankle, abdAdd);
    n[19] = name(right, ankle, flexExt);
    n[20] = name(right, knee, flexExt);
    n[21] = name(right, hip, flexExt);
    n[22] = name(right, hip, abdAdd);
    n[23] = QString();

    // Fills in the servos left empty above. Type 0 takes neither branch and keeps them empty.
    if (robotType == 1 || robotType == 3) {
        n[5] = name(left, hip, rotate);
        n[9] = name(left, hand, flexExt);
        n[23] = name(right, hip, rotate);
        n[15] = name(right, hand, flexExt);
    } else if (robotType == 2) {
        n[9] = name(left, hand, flexExt);
        // The head has no side, so the name helper does not fit. Servo 10 is also the number that
        // Init puts into gHeadMotorNum.
        n[10] = head + sp + rotate;
        n[15] = name(right, hand, flexExt);
    }
}

void InitAngle(int32_t robotType)
{
    // Copies the whole row of 24 values; the pose is the same for each type.
    gDefaultPose[TypeIndex(robotType)] = kStandardPose;
}

void InitAcc(int32_t robotType)
{
    const size_t t = TypeIndex(robotType);
    gAccPitch[t] = kAccPitchPoints;
    gAccRoll[t] = kAccRollPoints;
}

void AccCalcSlop()
{
    for (size_t t = 0; t < kRoboTypeCount; ++t) {
        // The points are read into doubles so that the division keeps its fraction. The default
        // pitch points 48, 64 and 78 give 16 / 90 = 0.178 and 14 / 90 = 0.156; in whole numbers
        // both would be 0.
        const double p1 = gAccPitch[t][1], p2 = gAccPitch[t][2], p3 = gAccPitch[t][3];
        gAccPitchSlop[t][0] = (p2 - p1) / 90;
        gAccPitchSlop[t][1] = (p3 - p2) / 90;
        const double r1 = gAccRoll[t][1], r2 = gAccRoll[t][2], r3 = gAccRoll[t][3];
        gAccRollSlop[t][0] = (r2 - r1) / 90;
        gAccRollSlop[t][1] = (r3 - r2) / 90;
    }
}

void UpdateDerivedUnits()
{
    gSpeedUnit = gAngleUnit * gTimeUnit;
    gTimeUnitMicro = gTimeUnit * 1000000;
}

void SetTimeUnit(double seconds)
{
    gTimeUnit = seconds;
    UpdateDerivedUnits();
}

void SetAngleUnit(double units)
{
    gAngleUnit = units;
    UpdateDerivedUnits();
}

double getDegree(double x)
{
    // Uses the same 3.1415 as getRadian, so an angle converted there and back returns to its value
    // up to rounding. Changing the constant in one function alone would break that.
    return x * 180 / 3.1415;
}

double getRadian(double x)
{
    return x * 3.1415 / 180;
}

bool StrToBool(const QString& text)
{
    // "TRUE" and "YES" count in any letter case. Other text is false, including an empty text and
    // " 1" with its space, as nothing is trimmed. Both results of BoolToStr read back correctly.
    return text.compare(QLatin1String("TRUE"), Qt::CaseInsensitive) == 0
        || text == QLatin1String("1")
        || text.compare(QLatin1String("YES"), Qt::CaseInsensitive) == 0;
}

QString BoolToStr(bool value)
{
    return value ? QStringLiteral("TRUE") : QStringLiteral("FALSE");
}

} // namespace robo3D
