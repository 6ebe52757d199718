// The window-free pieces of the palette: row signs and units, rounding, marker lines, the
// grounding step and the placement beside the main window.
#include "model/robo3D.h"
#include "model/roboMODEL.h"
#include "palette/BodyGrounding.h"
#include "palette/BodyMarkerLines.h"
#include "palette/BodyRowTable.h"
#include "palette/PalettePlacement.h"
#include "platform/ResourcesFolder.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using namespace BodyRowTable;

// Sliders count in tenths: rows 0 to 2 are positions, rows 3 to 5 are angles in tenths of a degree
// that the model keeps in radians. Rows 0, 2 and 5 change the sign, the others keep it. Row 5 at
// 900 is 90 degrees, negated to -1.57075; row 3 at 3600 gives 6.283, so the conversion takes pi as
// 3.1415 and std::numbers::pi would miss the 1e-12 tolerance.
TEST(BodyRowTableTest, SliderValuesWriteTheRobotsFieldsWithTheRowsSigns)
{
    struct Case {
        int row;
        int32_t slider;
        double model;
    };
    const Case cases[] = {
        {0, 125, -12.5}, {1, 125, 12.5}, {2, -30, 3.0},
        {3, 3600, 6.283}, {4, -450, -0.785375}, {5, 900, -1.57075},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.row);
        EXPECT_NEAR(ModelValueOfSlider(c.row, c.slider), c.model, 1e-12);
    }
}

// Loading undoes the same signs: 30 degrees becomes 300 in rows 3 and 4 but -300 in row 5. A model
// value finer than a tenth is rounded, so 0.04 loads as 0 while 0.05 loads as 1.
TEST(BodyRowTableTest, ModelValuesLoadWithTheInverseSignsRounded)
{
    struct Case {
        int row;
        double model;
        int32_t slider;
    };
    const Case cases[] = {
        {0, 2.5, -25}, {1, 1.0, 10}, {2, -3.0, 30},
        {3, robo3D::getRadian(30), 300}, {4, robo3D::getRadian(30), 300}, {5, robo3D::getRadian(30), -300},
        {1, 0.04, 0}, {1, 0.05, 1}, {1, -0.05, -1}, // half away from zero
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.row);
        EXPECT_EQ(SliderOfModelValue(c.row, c.model), c.slider);
    }
}

// Every value a row can write loads back as the same slider value: no drift at each rebind.
TEST(BodyRowTableTest, EveryWrittenValueLoadsBackUnchanged)
{
    for (int row = 0; row < kBodyRowCount; ++row) {
        const Row& r = RowAt(row);
        // Both limits belong to the row's range. ASSERT ends the test at the first value that
        // drifts, so a broken conversion does not print a failure for each step of the range.
        for (int32_t v = r.minimum; v <= r.maximum; ++v)
            ASSERT_EQ(SliderOfModelValue(row, ModelValueOfSlider(row, v)), v) << "row " << row;
    }
}

// The case of -5 matters most: its whole part is zero, so a label put together from -5 / 10 and a
// remainder would lose the minus sign.
TEST(BodyRowTableTest, LabelsHaveOneDecimalAndASignForNegatives)
{
    EXPECT_EQ(LabelText(125), QStringLiteral("12.5"));
    EXPECT_EQ(LabelText(-450), QStringLiteral("-45.0"));
    EXPECT_EQ(LabelText(0), QStringLiteral("0.0"));
    EXPECT_EQ(LabelText(-5), QStringLiteral("-0.5"));
}

// Values beyond the int32 range must be caught before the conversion, since casting such a double,
// or a NaN, to an integer is undefined in C++.
TEST(BodyRowTableTest, RoundingSaturatesAndTakesNaNAsZero)
{
    EXPECT_EQ(RoundToInt32(2.5), 3);
    EXPECT_EQ(RoundToInt32(-2.5), -3);
    EXPECT_EQ(RoundToInt32(1e12), INT32_MAX);
    EXPECT_EQ(RoundToInt32(-1e12), INT32_MIN);
    EXPECT_EQ(RoundToInt32(std::nan("")), 0);
    // Rows run from 0 to 5. An index past them throws, in the conversion as well as in the lookup,
    // instead of reading beyond the table.
    EXPECT_THROW(RowAt(9), std::out_of_range);
    EXPECT_THROW(ModelValueOfSlider(6, 1), std::out_of_range);
}

class RobotValuesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        platform::ResourcesFolder::SetOverride(QStringLiteral(ZYL_SOURCE_DIR "/resources/Resources"));
        robo3D::Init();
        mRobot = robo3D::NewRoboMODEL(&mScene, 0, nullptr);
    }
    // Declared before mRobot, so the fixture lets go of its robot before the scene is destroyed.
    scene3d::SceneView mScene;
    std::shared_ptr<roboMODEL> mRobot;
};

// The marker lines have signs of their own. Position X and Z are negated, so 1.5 and -2 become
// -1.5 and 2.0, as in rows 0 and 2. Angles are written in degrees without any change of sign,
// unlike row 5. The bracket line is written even though the custom colour is off.
TEST_F(RobotValuesTest, MarkerLinesAreExact)
{
    mRobot->mBodyPos->SetValues(1.5, 3, -2);
    mRobot->mBodyAngle = scene3d::Vector3D(robo3D::getRadian(30), robo3D::getRadian(10), robo3D::getRadian(-45));
    mRobot->mBracketColor = QColor(0xE8, 0x53, 0x66);
    mRobot->mHasBracketColor = false;
    EXPECT_EQ(BodyMarkerLines::BodyPosLine(*mRobot), QStringLiteral("'<--BODY_POS -1.5,3.0,2.0-->"));
    EXPECT_EQ(BodyMarkerLines::BodyAngleLine(*mRobot), QStringLiteral("'<--BODY_ANGLE 30.0,10.0,-45.0-->"));
    EXPECT_EQ(BodyMarkerLines::BracketLine(*mRobot), QStringLiteral("'<--BRACKET 232,83,102-->"));
}

// X is negated to -0.04 and rounds to zero, which must print as 0.0 without a minus sign. Z
// becomes -0.25, a tie that goes away from zero to -0.3.
TEST_F(RobotValuesTest, MarkerLinesRoundFinerValuesToOneDecimal)
{
    mRobot->mBodyPos->SetValues(0.04, -0.06, 0.25);
    EXPECT_EQ(BodyMarkerLines::BodyPosLine(*mRobot), QStringLiteral("'<--BODY_POS 0.0,-0.1,-0.3-->"));
}

// The first argument is the robot measured, the second the one whose floor is used. The starting
// gap depends on the model's shape, so the test checks the difference after a known lift instead
// of a fixed number.
TEST_F(RobotValuesTest, GapIsTheRobotsLowestPointAboveTheFloorTop)
{
    const std::optional<double> before = BodyGrounding::Gap(*mRobot, *mRobot);
    ASSERT_TRUE(before.has_value());
    mRobot->mBodyPos->Y += 0.5;
    mRobot->ChangeGROUNDING(mRobot->mGrounding, false);
    const std::optional<double> after = BodyGrounding::Gap(*mRobot, *mRobot);
    ASSERT_TRUE(after.has_value());
    EXPECT_NEAR(*after - *before, 0.5, 1e-9);

    auto second = robo3D::NewRoboMODEL(&mScene, 0, nullptr);
    EXPECT_FALSE(second->mFloor); // only the first robot of a scene carries the floor
    EXPECT_FALSE(BodyGrounding::Gap(*mRobot, *second).has_value());
}

// The rounding comes after the subtraction: 20 - 3.5 = 16.5 gives 17, whereas rounding 3.5 first
// would give 16. A negative gap, a body below the floor, moves the slider up. The result is not
// held at -1000, as -995 with a gap of 1.0 shows.
TEST(BodyGroundingTest, SliderMovesByTenTimesTheGapRounded)
{
    struct Case {
        int32_t slider;
        double gap;
        int32_t expected;
    };
    const Case cases[] = {{20, 0.5, 15}, {20, 0.37, 16}, {20, -0.3, 23}, {20, 0.35, 17}, {-995, 1.0, -1005}};
    for (const Case& c : cases)
        EXPECT_EQ(BodyGrounding::SliderAfterGap(c.slider, c.gap), c.expected) << c.gap;
}

// The palette, 170 pixels wide, is first placed at mainLeft + mainWidth - 10, so it overlaps the
// window's right side by 10 pixels: 20 + 400 - 10 = 410. If its right edge would pass the screen,
// it goes to 800 - 170 - 10 = 620 instead.
TEST(PalettePlacementTest, BesideTheMainWindowWithinTheMainScreen)
{
    struct Case {
        int mainLeft;
        int mainWidth;
        int expected;
    };
    const QRect screen(0, 0, 800, 600);
    const Case cases[] = {
        {100, 600, 620}, // 690 + 170 passes 800: pulled back to a 10-pixel margin
        {20, 400, 410},  // fits
        {30, 610, 630},  // right edge exactly on the screen's edge: stays, no margin
        {31, 610, 620},  // one pixel further: pulled back
    };
    for (const Case& c : cases)
        EXPECT_EQ(PalettePlacement::PaletteLeft(c.mainLeft, c.mainWidth, 170, screen), c.expected) << c.mainLeft;
}

// The limit is the monitor's left plus its width, 1024 + 1280 = 2304, one more than QRect::right()
// returns. 1600 + 600 - 10 = 2190 would end at 2360 and is pulled back. On the left monitor the
// limit is 0: -110 would end at 60, so the palette goes to -180.
TEST(PalettePlacementTest, OnASecondMonitorThePaletteKeepsToThatMonitorsEdge)
{
    const QRect second(1024, 0, 1280, 1024);
    EXPECT_EQ(PalettePlacement::PaletteLeft(1100, 600, 170, second), 1690);
    EXPECT_EQ(PalettePlacement::PaletteLeft(1600, 600, 170, second), 2304 - 170 - 10);
    const QRect left(-1280, 0, 1280, 1024);
    EXPECT_EQ(PalettePlacement::PaletteLeft(-700, 600, 170, left), -170 - 10);
}

} // namespace
