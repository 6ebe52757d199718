// robo3D: start values, robot-type tables, names, angle conversions and derived units.
#include "model/robo3D.h"

#include <gtest/gtest.h>

using namespace robo3D;

// The values under test are globals shared by the tests, so `Init` resets them before each one. It
// does not reset the slopes, which keep what an earlier test left in them.
class Robo3DTest : public ::testing::Test {
protected:
    void SetUp() override { Init(); }
};

// The shortened pi is part of the expected results: 180 degrees must give 3.1415, and a more exact
// pi would fail `EXPECT_DOUBLE_EQ`. The round trip allows 1e-9 for rounding in the two
// conversions.
TEST_F(Robo3DTest, AngleConversionsTakePiAs3_1415)
{
    EXPECT_DOUBLE_EQ(getRadian(180), 3.1415);
    EXPECT_DOUBLE_EQ(getDegree(3.1415), 180);
    EXPECT_DOUBLE_EQ(getRadian(90), 1.57075);
    for (double d : {-270.0, -1.0, 0.0, 33.3, 720.0})
        EXPECT_NEAR(getDegree(getRadian(d)), d, 1e-9);
}

TEST_F(Robo3DTest, UnitsAfterInit)
{
    EXPECT_DOUBLE_EQ(gTimeUnit, 0.03);
    EXPECT_DOUBLE_EQ(gAngleUnit, 20);
    EXPECT_DOUBLE_EQ(gPowerUnit, 1);
    EXPECT_DOUBLE_EQ(gHighSpeed, 30);
    // Derived as angle unit times time unit: 20 * 0.03.
    EXPECT_DOUBLE_EQ(gSpeedUnit, 0.6);
    // The time unit times 1,000,000.
    EXPECT_DOUBLE_EQ(gTimeUnitMicro, 30000);
    // This is the highest valid type index, not the number of types.
    EXPECT_EQ(gUboundRoboType, 3);
    EXPECT_EQ(gBracketColor, QColor(232, 83, 102));
    EXPECT_EQ(gFloorName, QStringLiteral("Green Rect 20x20x1"));
    EXPECT_DOUBLE_EQ(gFloorScale.X, 1);
}

// Each setter recalculates the speed unit with the other input as it stands: 10 * 0.03 gives 0.3,
// then 10 * 0.05 gives 0.5. The second result also shows that the angle unit of 10 was kept.
TEST_F(Robo3DTest, DerivedUnitsFollowTheirInputs)
{
    SetAngleUnit(10);
    EXPECT_DOUBLE_EQ(gSpeedUnit, 0.3);
    SetTimeUnit(0.05);
    EXPECT_DOUBLE_EQ(gSpeedUnit, 0.5);
    EXPECT_DOUBLE_EQ(gTimeUnitMicro, 50000);
}

// The loop checks slots named alike in every type, and the lines after it check slots that depend
// on the type. An unused name is an empty string, but its slot stays in the table so that the
// servo indices do not shift.
TEST_F(Robo3DTest, ServoNamesFromTheEnglishWords)
{
    for (int t = 0; t < kRoboTypeCount; ++t) {
        EXPECT_EQ(gDefaultName[t][0], QStringLiteral("LeftAnkleAbd/Add")) << t;
        EXPECT_EQ(gDefaultName[t][11], QString()) << t;
        EXPECT_EQ(gDefaultName[t][21], QStringLiteral("RightHipFlex/Ext")) << t;
    }
    EXPECT_EQ(gDefaultName[2][10], QStringLiteral("HeadRotate"));
    EXPECT_EQ(gDefaultName[0][10], QString());
    EXPECT_EQ(gDefaultName[1][5], QStringLiteral("LeftHipRotate"));
    EXPECT_EQ(gDefaultName[3][23], QStringLiteral("RightHipRotate"));
    EXPECT_EQ(gDefaultName[0][5], QString());
    EXPECT_EQ(gDefaultName[2][15], QStringLiteral("RightHandFlex/Ext"));
    EXPECT_EQ(gDefaultName[0][9], QString());
}

TEST_F(Robo3DTest, TablesThatDifferByType)
{
    // Direction and reverse are separate settings: type 0 has reverse 1 with both directions.
    // `min9` and `max9` serve servo 15 as well as servo 9, and type 2 differs from type 0 in these
    // limits alone.
    struct Row { int type; bool dir4; int rev4; bool dir22; int rev22; int min9; int max9; bool hipYaw; };
    const Row rows[] = {
        {0, false, 1, true, 1, 10, 140, false},
        {1, true, -1, false, -1, 10, 140, true},
        {2, false, 1, true, 1, 60, 145, false},
        {3, true, -1, false, -1, 10, 140, true},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.type);
        EXPECT_EQ(gDefaultDir[r.type][4], r.dir4);
        EXPECT_EQ(gDefaultReverse[r.type][4], r.rev4);
        EXPECT_EQ(gDefaultDir[r.type][22], r.dir22);
        EXPECT_EQ(gDefaultReverse[r.type][22], r.rev22);
        EXPECT_EQ(gDefaultLimitMin[r.type][9], r.min9);
        EXPECT_EQ(gDefaultLimitMax[r.type][9], r.max9);
        EXPECT_EQ(gDefaultLimitMin[r.type][15], r.min9);
        EXPECT_EQ(gDefaultLimitMax[r.type][15], r.max9);
        EXPECT_EQ(gHipYawUse[r.type], r.hipYaw);
        // Left and right leg limits are the same numbers, not mirrored.
        EXPECT_EQ(gDefaultLimitMin[r.type][0], 52);
        EXPECT_EQ(gDefaultLimitMax[r.type][18], 120);
        EXPECT_EQ(gDefaultPose[r.type][1], 76);
        EXPECT_EQ(gDefaultPose[r.type][20], 145);
        // The number is 10 for type 0 as well, although that type has no name in slot 10.
        EXPECT_EQ(gHeadMotorNum[r.type], 10);
        EXPECT_EQ(gHeadMotorAngle[r.type], 100);
    }
    // 4 and -1 lie just outside the valid types 0 to 3, so both ends of the range check are
    // covered.
    EXPECT_THROW(InitDir(4), std::out_of_range);
    EXPECT_THROW(InitLimit(-1), std::out_of_range);
}

TEST_F(Robo3DTest, SlopesChangeOnlyWhenCalculatedFromTheSensorPoints)
{
    // Init leaves the slopes as they are: only AccCalcSlop (run by the settings file's reader
    // and writer) sets them.
    gAccPitchSlop[1][0] = -7;
    // No calculation has run yet, so these marks survive only if `Init` leaves the slopes
    // untouched.
    gAccRollSlop[2][1] = -8;
    Init();
    EXPECT_EQ(gAccPitchSlop[1][0], -7);
    EXPECT_EQ(gAccRollSlop[2][1], -8);

    // Points of every type set apart; the slopes the test expects are worked out here.
    for (int t = 0; t < kRoboTypeCount; ++t) {
        // A slope is the difference of neighbouring points divided by 90, beginning with points 1
        // and 2. For type 1 the pitch points 11, 43 and 95 give 32/90 and 52/90. The large values
        // in point 0 would show up if it were used.
        gAccPitch[t] = {999, 10 + t, 40 + 3 * t, 100 - 5 * t};
        gAccRoll[t] = {-999, -20 * t, 7, 7 + 9 * t};
    }
    AccCalcSlop();
    for (int t = 0; t < kRoboTypeCount; ++t) {
        EXPECT_DOUBLE_EQ(gAccPitchSlop[t][0], (30.0 + 2 * t) / 90) << t;
        EXPECT_DOUBLE_EQ(gAccPitchSlop[t][1], (60.0 - 8 * t) / 90) << t;
        EXPECT_DOUBLE_EQ(gAccRollSlop[t][0], (7.0 + 20 * t) / 90) << t;
        EXPECT_DOUBLE_EQ(gAccRollSlop[t][1], (9.0 * t) / 90) << t;
    }
    // Point 0 takes no part.
    gAccPitch[2][0] = 0;
    // Type 2 still gives (46 - 12) / 90 after its point 0 has changed from 999 to 0.
    AccCalcSlop();
    EXPECT_DOUBLE_EQ(gAccPitchSlop[2][0], 34.0 / 90);

    // With the points of Init: 16/90 and 14/90 for every type.
    Init();
    // `Init` has restored the points but not the slopes, so without this call the values of the
    // previous step would be compared.
    AccCalcSlop();
    for (int t = 0; t < kRoboTypeCount; ++t) {
        EXPECT_DOUBLE_EQ(gAccPitchSlop[t][0], 16.0 / 90);
        EXPECT_DOUBLE_EQ(gAccRollSlop[t][1], 14.0 / 90);
    }
}

// Case is ignored but blanks are not trimmed, and any text other than TRUE, YES or 1 counts as
// false, the empty one included. `BoolToStr` must keep writing a word that `StrToBool` accepts, or
// stored flags would read back as false.
TEST_F(Robo3DTest, StrToBoolAndBoolToStr)
{
    for (const char* yes : {"TRUE", "true", "True", "1", "YES", "yes", "yEs"})
        EXPECT_TRUE(StrToBool(QLatin1String(yes))) << yes;
    for (const char* no : {"T", "0", "", " TRUE", "FALSE", "no", "2"})
        EXPECT_FALSE(StrToBool(QLatin1String(no))) << no;
    EXPECT_EQ(BoolToStr(true), QStringLiteral("TRUE"));
    EXPECT_EQ(BoolToStr(false), QStringLiteral("FALSE"));
}
