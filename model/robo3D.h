#pragma once
// Module robo3D: what every robot model and every simulation run share.
//
// The time and speed units, the floor and bracket settings and, for each of the four robot
// types, the per-servo tables (direction flag, reverse factor, standard pose, limits, name),
// the head-motor and hip-yaw settings and the tilt-sensor points. The globals live for the
// whole run; Init gives them their start values and the 3D settings file ("ZylRobo3D.prf")
// then replaces most of them.
//
// Units: read gTimeUnit, gAngleUnit, gSpeedUnit, gTimeUnitMicro directly; write gTimeUnit and
// gAngleUnit through SetTimeUnit / SetAngleUnit so that the derived units follow at once.

#include <QByteArray>
#include <QColor>
#include <QString>

#include <array>
#include <cstdint>
#include <memory>

namespace robo3D {

inline constexpr int kRoboTypeCount = 4;   // robot types 0..3
inline constexpr int kServoCount = 24;     // servos 0..23, in MOVE G24 order
inline constexpr int kAccPointCount = 4;   // tilt-sensor points 0..3
inline constexpr int kJointCount = 26;     // joints 0..23 servos, 24 body, 25 spare root

template <class T> using TypeTable = std::array<T, kRoboTypeCount>;
template <class T> using ServoTable = std::array<std::array<T, kServoCount>, kRoboTypeCount>;
using AccTable = std::array<std::array<int32_t, kAccPointCount>, kRoboTypeCount>;
using SlopeTable = std::array<std::array<double, 2>, kRoboTypeCount>;
using JointOrder = std::array<int32_t, kServoCount>;

/// Scale of the floor model along X, Y, Z.
struct FloorScale {
    double X = 1;
    double Y = 1;
    double Z = 1;
};

// ---- units -------------------------------------------------------------------------------
extern double gTimeUnit;       ///< seconds per animation frame (0.03)
extern double gAngleUnit;      ///< angle units per SPEED step (20; within its bounds once read)
extern double gPowerUnit;      ///< exponent applied to the SPEED value (1)
extern double gHighSpeed;      ///< the SPEED of "HIGHSPEED SETON" (30; within its bounds once read)
extern double gSpeedUnit;      ///< derived: gAngleUnit * gTimeUnit
extern double gTimeUnitMicro;  ///< derived: gTimeUnit * 1,000,000, microseconds per frame

// ---- scene settings ----------------------------------------------------------------------
extern bool gHasBracketColor;  ///< new robot models tint their brackets
extern QColor gBracketColor;   ///< bracket tint, &hE85366
extern QString gFloorName;     ///< name of the floor model ("Green Rect 20x20x1")
extern QByteArray gFloor3D;    ///< 3DMF text of the floor model the robot models place
extern FloorScale gFloorScale; ///< scale of the floor model

// ---- bounds of the settings the user gives ---------------------------------------------------
// The speed unit and the high speed run from their floor up to the largest whole number the
// speed fields, their arrows and the simulation's SPEED hold (Int32). A floor scale runs from
// 1/100 to 1000 on each axis, a range that still draws: at 1/100 the 20x20 plate still shows in
// the start view (at 1/1000 it no longer does), at 1000 it covers the ground out to the far
// plane (near the largest double nothing is drawn at all). The preferences dialog refuses values
// outside these bounds; the 3D settings reader holds them to it (a scale of 0 or less becomes 1).
inline constexpr double kMinAngleUnit = 4;
inline constexpr double kMaxAngleUnit = 2147483647;
inline constexpr double kMinHighSpeed = 10;
inline constexpr double kMaxHighSpeed = 2147483647;
inline constexpr double kMinFloorScale = 0.01;
inline constexpr double kMaxFloorScale = 1000;

// ---- robot types -------------------------------------------------------------------------
extern int32_t gUboundRoboType;   ///< highest robot type index (3)
extern int32_t gDefaultRoboType;  ///< robot type of new main windows (0)
extern QString gPreferRobo3D;     ///< path of "ZylRobo3D.prf" once read or written; empty before

/// Joint order of the robot model built last (entry k names the joint at chain position k).
/// The newest model shares its own array through this pointer; all 0 until a model is built.
extern std::shared_ptr<JointOrder> gMPO;
/// Entry k of gMPO (0 when k is outside 0..23).
int32_t MPO(int k);

extern TypeTable<QString> gRoboName;
extern TypeTable<bool> gHeadMotorUse;
extern TypeTable<int32_t> gHeadMotorNum;
extern TypeTable<int32_t> gHeadMotorAngle;
extern TypeTable<bool> gHeadMotorReverse;
extern TypeTable<bool> gHipYawUse;
extern TypeTable<bool> gLimitBeep;
extern TypeTable<bool> gLimitFixValue;

extern ServoTable<bool> gDefaultDir;        ///< rotation-direction flag (MotorInfoClass::SetDirection)
extern ServoTable<int32_t> gDefaultReverse; ///< +1 or -1
extern ServoTable<int32_t> gDefaultPose;    ///< standard pose (servo values)
extern ServoTable<int32_t> gDefaultLimitMin;
extern ServoTable<int32_t> gDefaultLimitMax;
extern ServoTable<QString> gDefaultName;

extern AccTable gAccPitch;         ///< tilt-sensor pitch points; element 0 is stored only
extern AccTable gAccRoll;          ///< tilt-sensor roll points; element 0 is stored only
extern SlopeTable gAccPitchSlop;   ///< reading change per degree between points 1-2 and 2-3
extern SlopeTable gAccRollSlop;

// ---- operations --------------------------------------------------------------------------
/// Gives every global its start value. Called once at start-up before the settings are read.
void Init();
void InitDir(int32_t robotType);
void InitLimit(int32_t robotType);
void InitName(int32_t robotType);
void InitAngle(int32_t robotType);
void InitAcc(int32_t robotType);
/// Recomputes both slope tables for all four types.
void AccCalcSlop();

/// Recomputes gSpeedUnit and gTimeUnitMicro from gAngleUnit and gTimeUnit.
void UpdateDerivedUnits();
void SetTimeUnit(double seconds);
void SetAngleUnit(double units);

/// x radians in degrees, with pi taken as 3.1415.
double getDegree(double x);
/// x degrees in radians, with pi taken as 3.1415 (180 degrees are 3.1415 radians).
double getRadian(double x);

/// True for "TRUE", "1" and "YES" in any case.
bool StrToBool(const QString& text);
QString BoolToStr(bool value);

/// Reads "ZylRobo3D.prf" (writing it with the current values when there is none), loads the
/// floor model text once, for the last floor name of the file however many it holds, checks every entry (a bad one keeps its current value, a unit out of range
/// takes its floor or default) and recomputes the slopes and the derived units. Without a maker
/// folder nothing changes.
void ReadModel3DPrefer();
/// The corrections the reader makes, on the globals as they are: a floor scale that is not
/// above 0 becomes 1, the scales, the speed unit and the high speed are held to their bounds,
/// non-positive time and power units and an unknown default robot type take their defaults.
void CorrectSettings();
/// Chooses gFloor3D for gFloorName: one of the four plates, else the user floor model in
/// Model3DFolder(); a user floor that is missing gives "Green Rect 20x20x1". So does one that
/// cannot be opened, read or drawn (the 3DMF reader's message, or nothing to draw), and then the
/// user is told once, through the message service, which file failed and why. ReadModel3DPrefer
/// does the same for the name it reads, telling at its end.
void LoadFloorModel();
/// Why the floor model file at path cannot be drawn (not a regular file, too large, not opened
/// or read, the 3DMF reader's message, or "It holds nothing to draw."); empty when it can, and
/// then bytes (when given) hold its text. Only a regular file is read, as the opened file says
/// (a link to a device or a pipe is refused), and never more than the 3DMF reader takes.
/// LoadFloorModel and the floor import of the preferences both ask here.
QString FloorModelFault(const QString& path, QByteArray* bytes = nullptr);
/// Writes "ZylRobo3D.prf" from the globals, atomically (a failed write keeps the old file), and
/// recomputes the slopes. Returns false when the file could not be written.
bool WriteModel3DPrefer();

/// Name of the folder (inside the maker folder) of the settings file and the user floor model.
inline constexpr const char* kFolderName = "ZylRobo3D";
inline constexpr const char* kPreferFileName = "ZylRobo3D.prf";
inline constexpr const char* kUserFloorFileName = "ZylActionFloor.3dmf";
/// Full path of the folder "ZylRobo3D" in the maker folder, created when missing; empty when
/// there is no maker folder. The preferences dialog copies an imported floor model here.
QString Model3DFolder();

/// Hands ReadModel3DPrefer / WriteModel3DPrefer to the preferences file of the shared module.
void InstallPreferHooks();

} // namespace robo3D
