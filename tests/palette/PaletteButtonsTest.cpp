// The marker-line buttons, the body grounding and the initial-state button and dot.
#include "PaletteTestSupport.h"

#include "palette/BodyGrounding.h"
#include "widgets/MyPicBtnClass.h"

#include <QCheckBox>
#include <QLabel>
#include <QSlider>

namespace {

// Each button passes one line to the window, which appends it to mWritten, so comparing the whole
// list also checks the order and that nothing else was written. The robot gets its values before
// the palette opens, because binding is what loads them into the rows.
TEST_F(PaletteTest, MarkerButtonsWriteTheirLinesIntoTheBoundWindow)
{
    FakeMainWindow* w = NewWindow();
    roboMODEL& r = *w->mRobo;
    r.mBodyPos->SetValues(1.5, 3, -2);
    r.mBodyAngle = scene3d::Vector3D(robo3D::getRadian(30), robo3D::getRadian(10), robo3D::getRadian(-45));
    r.ChangeGROUNDING(r.mGrounding, false);
    r.mBracketColor = QColor(0xE8, 0x53, 0x66);
    r.mHasBracketColor = false;
    PositionWindow* palette = Open(w);
    palette->PosBtn()->action();
    palette->RotBtn()->action();
    palette->BraBtn()->action();
    EXPECT_EQ(w->mWritten, QStringList({QStringLiteral("'<--BODY_POS -1.5,3.0,2.0-->"),
                                        QStringLiteral("'<--BODY_ANGLE 30.0,10.0,-45.0-->"),
                                        QStringLiteral("'<--BRACKET 232,83,102-->")}));
    // The position line carries what the rows show; the angle row Z shows the angle negated.
    EXPECT_EQ(palette->PosST(0)->text(), QStringLiteral("-1.5"));
    EXPECT_EQ(palette->PosST(5)->text(), QStringLiteral("45.0"));
}

// A fixture whose target robot stands a chosen gap above the floor of robot 0.
class GroundingTest : public PaletteTest {
protected:
    // Moves the body by the difference between the wanted and the present gap: from 0.2 to 1.25, Y
    // grows by 1.05. robot0 must have a floor, since the optional is dereferenced without a check.
    // A failed ASSERT leaves this helper but not the test that called it.
    void Raise(roboMODEL& robot, roboMODEL& robot0, double gap)
    {
        const double now = *BodyGrounding::Gap(robot, robot0);
        robot.mBodyPos->Y += gap - now;
        robot.ChangeGROUNDING(robot.mGrounding, false);
        ASSERT_NEAR(*BodyGrounding::Gap(robot, robot0), gap, 1e-9);
    }
    void SetRowY(PositionWindow* palette, int value)
    {
        // With mSetting raised, the row takes the value while the robot stays where Raise put it.
        // The tests need the two to be independent: the gap must still be the chosen one when the
        // button is pressed.
        palette->mSetting = true;
        palette->PosSLD(1)->setValue(value);
        palette->mSetting = false;
    }
};

// The body moves by the exact gap while the row moves in whole tenths. With a gap of 0.37 the
// slider goes from 20 to 16, the rounded 16.3, and the label reads 1.6, yet Y falls by 0.37 and
// not by 0.4. Writing the rounded row value back into the model would leave the robot off the
// floor.
TEST_F(GroundingTest, TheBodyComesToRestOnTheFloorAndTheRowFollows)
{
    struct Case {
        double gap;
        int32_t slider;
        QString label;
    };
    const Case cases[] = {{0.5, 15, QStringLiteral("1.5")}, {0.37, 16, QStringLiteral("1.6")}, {-0.3, 23, QStringLiteral("2.3")}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.gap);
        FakeMainWindow* w = NewWindow();
        roboMODEL& r = *w->mRobo;
        Raise(r, r, c.gap);
        PositionWindow* palette = Open(w);
        SetRowY(palette, 20);
        const double y = r.mBodyPos->Y;
        const int updates = w->mScene.UpdateCount();
        palette->BodyGroundingBtn()->action();
        EXPECT_EQ(palette->PosSLD(1)->value(), c.slider);
        EXPECT_EQ(palette->PosST(1)->text(), c.label);
        EXPECT_NEAR(r.mBodyPos->Y, y - c.gap, 1e-12);
        EXPECT_NEAR(*BodyGrounding::Gap(r, r), 0.0, 1e-9);
        // Slider, label and body all change, but the scene is redrawn once: the slider's own
        // change must not add a second update.
        EXPECT_EQ(w->mScene.UpdateCount(), updates + 1);
        w->BodyPosBtn_Action(); // closed for the next case
    }
}

TEST_F(GroundingTest, AZeroGapChangesNothing)
{
    FakeMainWindow* w = NewWindow();
    roboMODEL& r = *w->mRobo;
    PositionWindow* palette = Open(w);
    palette->BodyGroundingBtn()->action(); // now exactly on the floor, or as near as rounding lets it
    const double gap = *BodyGrounding::Gap(r, r);
    // The first grounding can leave a tiny remainder. It is taken off here, because the case under
    // test needs a gap of exactly 0.0; if floating point does not allow that, the test is skipped
    // instead of failing.
    r.mBodyPos->Y -= gap;
    r.ChangeGROUNDING(r.mGrounding, false);
    if (*BodyGrounding::Gap(r, r) != 0.0)
        GTEST_SKIP() << "the floor and the robot cannot meet exactly here";
    SetRowY(palette, 20);
    const double y = r.mBodyPos->Y;
    const int updates = w->mScene.UpdateCount();
    palette->BodyGroundingBtn_Action();
    EXPECT_EQ(palette->PosSLD(1)->value(), 20);
    // Compared exactly, not with a tolerance: with no gap the body's height must not be written at
    // all.
    EXPECT_EQ(r.mBodyPos->Y, y);
    EXPECT_EQ(w->mScene.UpdateCount(), updates);
}

// Robot 2 has no floor of its own, so its gap is taken against the floor of robot 0. Its height
// drops by the full 1.25, and robot 0, which merely lends the floor, must not move.
TEST_F(GroundingTest, AnotherTargetIsMeasuredAgainstRobotZerosFloor)
{
    FakeMainWindow* w = NewWindow(3);
    w->DoChangeTargetRobo(2);
    roboMODEL& r0 = *w->mRobots[0];
    roboMODEL& r2 = *w->mRobots[2];
    Raise(r2, r0, 1.25);
    PositionWindow* palette = Open(w);
    const double y0 = r0.mBodyPos->Y;
    const double y2 = r2.mBodyPos->Y;
    palette->BodyGroundingBtn_Action();
    EXPECT_NEAR(r2.mBodyPos->Y, y2 - 1.25, 1e-12);
    EXPECT_EQ(r0.mBodyPos->Y, y0);
}

TEST_F(GroundingTest, WithoutAFloorNothingHappens)
{
    FakeMainWindow* w = NewWindow();
    roboMODEL& r = *w->mRobo;
    Raise(r, r, 0.5);
    PositionWindow* palette = Open(w);
    // Removed after Raise and Open, because Raise dereferences the gap and there is none without a
    // floor.
    r.mFloor = nullptr;
    const double y = r.mBodyPos->Y;
    const int slider = palette->PosSLD(1)->value();
    const int updates = w->mScene.UpdateCount();
    palette->BodyGroundingBtn_Action();
    EXPECT_EQ(r.mBodyPos->Y, y);
    EXPECT_EQ(palette->PosSLD(1)->value(), slider);
    EXPECT_EQ(w->mScene.UpdateCount(), updates);
    // The flag must be down after the early way out too, or later changes to the rows would still
    // be taken for the palette's own.
    EXPECT_FALSE(palette->mSetting);
}

// The window receives -1 for all robots, or the target's index, here 1, once the check box is
// cleared. Button and dot are each used twice, so each list must hold exactly -1 and then 1, and
// neither control may end up in the other's list.
TEST_F(PaletteTest, InitialStateActsOnAllRobotsOrOnTheTarget)
{
    FakeMainWindow* w = NewWindow(3);
    w->DoChangeTargetRobo(1);
    PositionWindow* palette = Open(w);
    palette->InitialBtn()->action();
    palette->InitialDataReadOV_MouseDown();
    palette->InitAllCB()->setChecked(false);
    palette->InitialBtn()->action();
    palette->InitialDataReadOV()->pressed();
    EXPECT_EQ(w->mInserted, QList<int32_t>({-1, 1}));
    EXPECT_EQ(w->mApplied, QList<int32_t>({-1, 1}));
}

// The change of target inside the apply reloads the palette too early, before the new position and
// name are set. The rows are right in the end only if the palette loads once more after the apply
// has returned.
TEST_F(PaletteTest, TheReadDotShowsTheValuesTheApplyLeft)
{
    FakeMainWindow* w = NewWindow(2);
    PositionWindow* palette = Open(w);
    palette->InitAllCB()->setChecked(false);
    // As the window's apply does: the robot becomes the target (the palette reloads), then takes
    // its new body values.
    w->mOnApply = [w](int32_t robot) {
        w->DoChangeTargetRobo(robot);
        w->mRobots[static_cast<size_t>(robot)]->mBodyPos->SetValues(-4, 2, 0);
        w->mRobots[static_cast<size_t>(robot)]->mName = QStringLiteral("Applied");
    };
    palette->InitialDataReadOV_MouseDown();
    // Row 0 is negated and counts in tenths, so X = -4 shows as 40; row 1 keeps the sign, so Y = 2
    // shows as 20.
    EXPECT_EQ(palette->PosSLD(0)->value(), 40);
    EXPECT_EQ(palette->PosSLD(1)->value(), 20);
    EXPECT_EQ(palette->RoboNameEF()->text(), QStringLiteral("Applied"));
    EXPECT_EQ(w->mRows.value(0), QStringLiteral("ROBOT#1")); // reloading renames nothing
}

} // namespace
