// The palette's window, its loading from the robot, the rows and the robot list.
#include "PaletteTestSupport.h"

#include "palette/BodyRowTable.h"
#include "platform/UpDownArrows.h"
#include "platform/ShapeControl.h"
#include "widgets/MyPicBtnClass.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSlider>
#include <QWheelEvent>

namespace {

// Checks the palette's layout, the loading of a robot's body into its rows, the writing of rows
// back into the robot, the resets and the robot list. Sliders hold tenths, and rows 0, 2 and 5
// show the robot's value negated, so expected numbers change sign there. To prove that an action
// left a robot alone, a test copies it into a Body with Snapshot and compares a second copy
// through ExpectSame. UpdateCount read just before an action tells how often the scene was updated
// by it. Layout tests build a bare palette, while the others open one from a main window.
struct Body {
    scene3d::Vector3D pos, angle, reset;
    QString name;
    bool visible, hasBracket;
    QRgb bracket;
    int32_t grounding;
};

// The values are filled in by position, so their order must match the members of Body. A new
// member has to be added there, here and in ExpectSame, or it is not compared. The position is
// dereferenced to copy its numbers; a copied pointer would follow later changes and hide them.
Body Snapshot(const roboMODEL& r)
{
    return {*r.mBodyPos, r.mBodyAngle, r.mBodyReset, r.mName, r.mVisible, r.mHasBracketColor,
            r.mBracketColor.rgb(), r.mGrounding};
}

// Compares exactly, without a tolerance, because a robot that nobody wrote to keeps its very same
// numbers. The checks do not stop at the first difference, so one run reports all fields that
// changed.
void ExpectSame(const Body& a, const Body& b)
{
    EXPECT_EQ(a.pos, b.pos);
    EXPECT_EQ(a.angle, b.angle);
    EXPECT_EQ(a.reset, b.reset);
    EXPECT_EQ(a.name, b.name);
    EXPECT_EQ(a.visible, b.visible);
    EXPECT_EQ(a.hasBracket, b.hasBracket);
    EXPECT_EQ(a.bracket, b.bracket);
    EXPECT_EQ(a.grounding, b.grounding);
}

// Takes degrees and stores radians, as the robot does. The grounding call comes after the
// assignment so that it works with the new angles, and it passes the robot's present number so
// that the grounding stays as it was.
void Turn(roboMODEL& r, double x, double y, double z)
{
    r.mBodyAngle = scene3d::Vector3D(robo3D::getRadian(x), robo3D::getRadian(y), robo3D::getRadian(z));
    r.ChangeGROUNDING(r.mGrounding, false);
}

using PositionWindowLayoutTest = PaletteTest;

TEST_F(PositionWindowLayoutTest, ANewPaletteStartsFromItsLayout)
{
    // Built directly, with no main window and no robot, so what is checked here comes from the
    // layout and not from a load.
    PositionWindow palette;
    EXPECT_EQ(palette.windowTitle(), QStringLiteral("Body Setting..."));
    EXPECT_EQ(palette.size(), QSize(170, 480));
    EXPECT_TRUE(palette.autoFillBackground());
    EXPECT_EQ(palette.palette().color(QPalette::Window), QColor(0xE0, 0xE0, 0xE0));
    EXPECT_TRUE(palette.windowFlags() & Qt::Tool);
    for (int row = 0; row < 9; ++row) {
        EXPECT_EQ(palette.PosST(row)->text(), QStringLiteral("0"));
        EXPECT_EQ(palette.PosSLD(row)->value(), 0);
        EXPECT_EQ(palette.PosOV(row)->toolTip(), QStringLiteral("Reset..."));
    }
    for (auto* dot : {palette.PositionResetOV(), palette.AngleResetOV(), palette.InitialDataReadOV()})
        EXPECT_EQ(dot->toolTip(), QStringLiteral("Reset..."));
    EXPECT_TRUE(palette.RoboVisCB()->isChecked());
    EXPECT_TRUE(palette.InitAllCB()->isChecked());
    EXPECT_FALSE(palette.HasBracketCB()->isChecked());
    EXPECT_EQ(palette.BracketRT()->FillColor(), QColor(0xBE, 0x11, 0x11));
    EXPECT_TRUE(palette.RoboNameEF()->text().isEmpty());
    EXPECT_EQ(palette.RoboPM()->count(), 0);
    EXPECT_EQ(palette.RoboPM()->currentIndex(), -1);
    EXPECT_EQ(palette.CloseBtn()->text(), QStringLiteral("Close"));
    EXPECT_EQ(palette.InitAllCB()->text(), QStringLiteral("All Robots"));
    EXPECT_EQ(palette.HasBracketCB()->text(), QStringLiteral("Bracket Color"));
}

TEST_F(PositionWindowLayoutTest, RowsStandWhereTheTableSaysAndTheSlidersHaveTheirRanges)
{
    PositionWindow palette;
    // Rows 0 to 2 are the position, 3 to 5 the angles and 6 to 8 the camera. The camera rows start
    // at x 503, far outside a palette 170 pixels wide.
    const int tops[9] = {60, 106, 152, 227, 273, 319, -5, 49, 103};
    // The ranges are in tenths: 1000 is 100.0, 3600 is 360.0 degrees and 100 is 10.0.
    const int ranges[9] = {1000, 1000, 1000, 3600, 3600, 3600, 100, 100, 100};
    for (int row = 0; row < 9; ++row) {
        SCOPED_TRACE(row);
        const int left = row < 6 ? 20 : 503;
        EXPECT_EQ(palette.NamePosST(row)->geometry(), QRect(left, tops[row], 100, 20));
        EXPECT_EQ(palette.PosST(row)->geometry(), QRect(left + 106, tops[row] + 1, 40, 18));
        EXPECT_EQ(palette.PosSLD(row)->geometry(), QRect(left, tops[row] + 19, 100, 23));
        EXPECT_EQ(palette.PosLA(row)->geometry(), QRect(left + 107, tops[row] + 19, 13, 23));
        EXPECT_EQ(palette.PosOV(row)->geometry(), QRect(left + 126, tops[row] + 23, 10, 10));
        EXPECT_EQ(palette.PosSLD(row)->minimum(), -ranges[row]);
        EXPECT_EQ(palette.PosSLD(row)->maximum(), ranges[row]);
        EXPECT_EQ(palette.PosSLD(row)->pageStep(), 20);
        EXPECT_EQ(palette.PosSLD(row)->singleStep(), 1);
    }
    // The ovals stand 17 pixels apart: the last one starts at 30 + 85 = 115 and is 12 wide, so it
    // still fits into the 170 pixels.
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(palette.ColorOval(i)->geometry(), QRect(30 + 17 * i, 403, 12, 12));
}

TEST_F(PositionWindowLayoutTest, ControlsOutsideTheVisibleAreaNeverShowNorTakeTheFocus)
{
    PositionWindow palette;
    const QRect content(0, 0, PositionWindow::kWidth, PositionWindow::kHeight);
    int outside = 0;
    // Walks the table itself rather than a list of names, so a control added to the layout is
    // checked as well. If it lies outside the visible area, the count below has to grow with it.
    for (const platform::ControlSpec& control : PositionWindow::ControlsTable()) {
        QWidget* w = palette.Controls().Find(control.name, control.index);
        ASSERT_NE(w, nullptr) << control.name.toStdString();
        // A control that overlaps the visible area even partly counts as visible and is skipped.
        if (content.intersects(w->geometry()))
            continue;
        ++outside;
        // Without this the Tab key could move the focus to a control that the user cannot see.
        EXPECT_EQ(w->focusPolicy(), Qt::NoFocus) << w->objectName().toStdString();
    }
    // Each camera row has five controls: name, value, slider, arrows and dot. With the three
    // single ones that makes 18.
    EXPECT_EQ(outside, 3 * 5 + 3); // rows 6..8, CloseBtn, StaticText3, PopupMenu1
    for (int row = 0; row < 9; ++row)
        EXPECT_EQ(palette.PosLA(row)->focusPolicy(), Qt::NoFocus);
    EXPECT_EQ(palette.PosBtn()->focusPolicy(), Qt::NoFocus);
}

TEST_F(PositionWindowLayoutTest, TheGroundingButtonLiesOverItsRowsNameAndShapesShowAPointingFinger)
{
    PositionWindow palette;
    // childAt returns the topmost child, so the button must be stacked above the name label. The
    // label covers x 20 to 119 and y 106 to 125, so the point lies inside both.
    EXPECT_EQ(palette.childAt(95, 110), palette.BodyGroundingBtn());
    EXPECT_TRUE(palette.NamePosST(1)->geometry().contains(95, 110));
    for (QWidget* shape : {static_cast<QWidget*>(palette.PosOV(0)), static_cast<QWidget*>(palette.BracketRT()),
                           static_cast<QWidget*>(palette.ColorOval(5)), static_cast<QWidget*>(palette.InitialDataReadOV())})
        EXPECT_EQ(shape->cursor().shape(), Qt::PointingHandCursor);
}

TEST_F(PositionWindowLayoutTest, TextsFitTheirLabels)
{
    PositionWindow palette;
    // Measures with the widget's own font, since a label may use another one than the palette.
    auto fits = [](QWidget* w, const QString& text) {
        const QFontMetrics m(w->font());
        EXPECT_LE(m.horizontalAdvance(text), w->width()) << text.toStdString();
    };
    for (int row = 0; row < 9; ++row) {
        fits(palette.NamePosST(row), palette.NamePosST(row)->text());
        // The negative end of the range gives the longest text: -3600 becomes -360.0 and -100
        // becomes -10.0. In rows 1 to 3 of the position group, -100.0 has as many characters as
        // -360.0.
        fits(palette.PosST(row), BodyRowTable::LabelText(row < 6 ? -3600 : -100));
    }
    for (const char* name : {"StaticText1", "StaticText2", "StaticText4"}) {
        auto* label = qobject_cast<QLabel*>(palette.Controls().Find(QLatin1String(name)));
        fits(label, label->text());
    }
    EXPECT_EQ(palette.PosBtn()->toolTip(), PositionWindow::kPositionInfoHelpTag());
    EXPECT_EQ(palette.RotBtn()->toolTip(), PositionWindow::kRotationInfoHelpTag());
    EXPECT_EQ(palette.BraBtn()->toolTip(), PositionWindow::kBracketColorInfoHelpTag());
    EXPECT_EQ(palette.InitialBtn()->toolTip(), QStringLiteral("Write as the initial state of the robot..."));
    EXPECT_EQ(palette.BodyGroundingBtn()->toolTip(), QStringLiteral("Body Grounding"));
    EXPECT_EQ(palette.InitAllCB()->toolTip(), QStringLiteral("Target all robots..."));
    // A check box needs room for its box as well as its text, so the size hint is compared instead
    // of the text width.
    for (QWidget* box : {static_cast<QWidget*>(palette.HasBracketCB()), static_cast<QWidget*>(palette.InitAllCB())})
        EXPECT_LE(box->sizeHint().width(), box->width()) << box->objectName().toStdString();
}

// ---- loading --------------------------------------------------------------------------------

TEST_F(PaletteTest, LoadingShowsTheRobotsBodyWithThePalettesSigns)
{
    FakeMainWindow* w = NewWindow();
    roboMODEL& r = *w->mRobo;
    r.mBodyPos->SetValues(2.5, 1, -3);
    // Set before the palette opens, so that opening it is what loads these values.
    Turn(r, 12.3, -45.6, 30);
    PositionWindow* palette = Open(w);
    // X 2.5 becomes -25, Y 1 stays positive as 10 and Z -3 becomes 30. The angles follow in tenths
    // of a degree, with the last one negated: 30 becomes -300.
    const int32_t expected[6] = {-25, 10, 30, 123, -456, -300};
    for (int row = 0; row < 6; ++row)
        EXPECT_EQ(palette->PosSLD(row)->value(), expected[row]) << row;
    EXPECT_EQ(palette->PosST(5)->text(), QStringLiteral("-30.0"));
    EXPECT_EQ(palette->RoboNameEF()->text(), QStringLiteral("ROBOT#1"));
    EXPECT_EQ(w->mRobo->mName, QStringLiteral("ROBOT#1"));
}

TEST_F(PaletteTest, LoadingNeverChangesTheRobot)
{
    FakeMainWindow* w = NewWindow(2);
    PositionWindow* palette = Open(w);
    roboMODEL& r = *w->mRobots[1];
    // 1.25 is 12.5 tenths, which an integer slider cannot hold. If loading wrote the slider back,
    // the robot would lose the half tenth and the comparison would show it.
    r.mBodyPos->SetValues(-1.25, 0.5, 7);
    Turn(r, 10, 20, -30);
    r.mVisible = false;
    r.mHasBracketColor = true; // the box changes state while loading
    r.mBracketColor = QColor(0x12, 0x34, 0x56);
    // Taken after the robot is prepared and before it becomes the target, so the comparison covers
    // the load alone.
    const Body before = Snapshot(r);
    const int updates = w->mScene.UpdateCount();
    w->DoChangeTargetRobo(1);
    ExpectSame(Snapshot(r), before);
    EXPECT_EQ(w->mScene.UpdateCount(), updates);
    EXPECT_TRUE(palette->HasBracketCB()->isChecked());
    EXPECT_FALSE(palette->RoboVisCB()->isChecked());
    EXPECT_EQ(palette->BracketRT()->FillColor(), QColor(0x12, 0x34, 0x56));
}

TEST_F(PaletteTest, ARowWrittenLoadsBackUnchangedAtEveryRebind)
{
    FakeMainWindow* w = NewWindow();
    PositionWindow* palette = Open(w);
    palette->PosSLD(3)->setValue(123);
    // The angle goes from tenths of a degree to radians and back at each load. Repeating it shows
    // a conversion that cuts off instead of rounding, which could lose a tenth per pass.
    for (int i = 0; i < 5; ++i)
        w->Activate();
    EXPECT_EQ(palette->PosSLD(3)->value(), 123);
    EXPECT_EQ(palette->PosST(3)->text(), QStringLiteral("12.3"));
}

TEST_F(PaletteTest, CameraRowsKeepTheirValuesAcrossLoads)
{
    FakeMainWindow* w = NewWindow();
    PositionWindow* palette = Open(w);
    // A camera row has no field in the robot's body behind it, so the slider is what keeps its
    // value, and a load must not put it back to zero.
    palette->PosSLD(7)->setValue(42);
    w->Activate();
    EXPECT_EQ(palette->PosSLD(7)->value(), 42);
}

// ---- rows -----------------------------------------------------------------------------------

TEST_F(PaletteTest, ARowWritesItsFieldAndReposesOnceWithoutChangingTheGrounding)
{
    struct Case {
        int row;
        int32_t value;
        QString label;
        // Names the component to read, while the next member tells whether it belongs to the angle
        // or the position.
        double scene3d::Vector3D::*field;
        bool angle;
        double expected;
    };
    // 3600 tenths are stored as 6.283, so a degree is 3.1415 / 180 radians here: 45 degrees give
    // 0.785375 and 90 give 1.57075. With the tolerance of 1e-12, a more exact pi would fail these
    // cases.
    const Case cases[] = {
        {0, 125, QStringLiteral("12.5"), &scene3d::Vector3D::X, false, -12.5},
        {1, -7, QStringLiteral("-0.7"), &scene3d::Vector3D::Y, false, -0.7},
        {2, 30, QStringLiteral("3.0"), &scene3d::Vector3D::Z, false, -3.0},
        {3, 3600, QStringLiteral("360.0"), &scene3d::Vector3D::X, true, 6.283},
        {4, -450, QStringLiteral("-45.0"), &scene3d::Vector3D::Y, true, -0.785375},
        {5, 900, QStringLiteral("90.0"), &scene3d::Vector3D::Z, true, -1.57075},
    };
    FakeMainWindow* w = NewWindow();
    w->mRobo->ChangeGROUNDING(1, false);
    PositionWindow* palette = Open(w);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.row);
        const int updates = w->mScene.UpdateCount();
        // The row stands at 0 and each value differs from it, so the slider reports one change,
        // which must cause one update.
        palette->PosSLD(c.row)->setValue(c.value);
        EXPECT_EQ(palette->PosST(c.row)->text(), c.label);
        const scene3d::Vector3D& v = c.angle ? w->mRobo->mBodyAngle : *w->mRobo->mBodyPos;
        EXPECT_NEAR(v.*c.field, c.expected, 1e-12);
        EXPECT_EQ(w->mScene.UpdateCount(), updates + 1);
        EXPECT_EQ(w->mRobo->mGrounding, 1);
        // Position rows leave the angle as it was, so this comparison says something new for the
        // angle rows only.
        if (c.angle)
            EXPECT_EQ(w->mRobo->mBodyReset, w->mRobo->mBodyAngle); // re-posed with the new angle
    }
}

TEST_F(PaletteTest, WhileSettingARowOnlyRelabels)
{
    FakeMainWindow* w = NewWindow();
    PositionWindow* palette = Open(w);
    const Body before = Snapshot(*w->mRobo);
    const int updates = w->mScene.UpdateCount();
    // With this flag set, a moving slider refreshes its label but writes nothing to the robot. It
    // has to be cleared afterwards, or later moves by the user would be ignored in the same way.
    palette->mSetting = true;
    palette->PosSLD(0)->setValue(55);
    palette->mSetting = false;
    EXPECT_EQ(palette->PosST(0)->text(), QStringLiteral("5.5"));
    ExpectSame(Snapshot(*w->mRobo), before);
    EXPECT_EQ(w->mScene.UpdateCount(), updates);
}

TEST_F(PaletteTest, ArrowsStepByOneAndDoNothingAtTheEnds)
{
    FakeMainWindow* w = NewWindow();
    PositionWindow* palette = Open(w);
    QSlider* slider = palette->PosSLD(1);
    palette->PosLA(1)->PressUp();
    EXPECT_EQ(slider->value(), 1);
    palette->PosLA(1)->PressDown();
    palette->PosLA(1)->PressDown();
    EXPECT_EQ(slider->value(), -1);

    slider->setValue(1000);
    int changes = 0;
    QObject::connect(slider, &QSlider::valueChanged, [&] { ++changes; });
    // Read with the slider already at its upper end. The press upwards adds nothing, so the single
    // update counted at the end comes from the jump to -1000.
    const int updates = w->mScene.UpdateCount();
    palette->PosLA(1)->PressUp();
    slider->setValue(-1000);
    // The jump to -1000 was itself a change, so the counter starts again before the press that
    // must do nothing.
    changes = 0;
    palette->PosLA(1)->PressDown();
    EXPECT_EQ(changes, 0);
    EXPECT_EQ(slider->value(), -1000);
    EXPECT_EQ(w->mScene.UpdateCount(), updates + 1); // only the move to -1000
}

TEST_F(PaletteTest, TheWheelStepsWithinTheRangeAndIgnoresAZeroVerticalStep)
{
    FakeMainWindow* w = NewWindow();
    PositionWindow* palette = Open(w);
    QSlider* slider = palette->PosSLD(4);
    // Sends the event straight to the slider and returns after it was handled, so the value can be
    // checked on the next line. A vertical angle of 120 is one notch of a usual wheel.
    auto wheel = [&](QPoint angle) {
        QWheelEvent event(QPointF(5, 5), QPointF(5, 5), QPoint(), angle, Qt::NoButton, Qt::NoModifier,
                          Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(slider, &event);
    };
    // Turning towards the user raises the value, so the two notches away from the user below go
    // from 1 through 0 to -1.
    wheel(QPoint(0, -120)); // towards the user
    EXPECT_EQ(slider->value(), 1);
    wheel(QPoint(0, 120));
    wheel(QPoint(0, 120));
    EXPECT_EQ(slider->value(), -1);
    wheel(QPoint(120, 0)); // purely horizontal
    EXPECT_EQ(slider->value(), -1);
    // A zero vertical step still counts as handled, but it moves nothing.
    EXPECT_TRUE(palette->PosSLD_MouseWheel(4, 1, 0));
    EXPECT_EQ(slider->value(), -1);
    slider->setValue(3600);
    // One step up from 3600 would leave the range, so the value stays.
    palette->PosSLD_MouseWheel(4, 0, 1);
    EXPECT_EQ(slider->value(), 3600);
}

TEST_F(PaletteTest, ADotOnARowAtZeroAppliesTheZeroAgain)
{
    FakeMainWindow* w = NewWindow();
    PositionWindow* palette = Open(w);
    // The slider still stands at 0 while the robot holds 4. Setting a slider to the value it
    // already has reports no change, so the dot has to apply the zero itself, or X would stay at
    // 4.
    w->mRobo->mBodyPos->X = 4; // changed elsewhere, not yet loaded
    const int updates = w->mScene.UpdateCount();
    palette->PosOV_MouseDown(0);
    EXPECT_EQ(w->mRobo->mBodyPos->X, 0.0);
    EXPECT_EQ(w->mScene.UpdateCount(), updates + 1);
    EXPECT_EQ(palette->PosSLD(0)->value(), 0);

    palette->PosSLD(2)->setValue(-80);
    // Goes through the dot rather than calling the handler, so the connection between the two is
    // covered as well.
    palette->PosOV(2)->pressed();
    EXPECT_EQ(palette->PosSLD(2)->value(), 0);
    EXPECT_EQ(w->mRobo->mBodyPos->Z, 0.0);
}

TEST_F(PaletteTest, AGroupDotReposesOncePerRowThatMoves)
{
    FakeMainWindow* w = NewWindow();
    PositionWindow* palette = Open(w);
    int updates = w->mScene.UpdateCount();
    // Unlike the dot of a single row, the group's dot does not apply a zero again to rows that
    // already stand there.
    palette->PositionResetOV_MouseDown();
    EXPECT_EQ(w->mScene.UpdateCount(), updates); // all at zero: nothing

    palette->PosSLD(1)->setValue(30);
    updates = w->mScene.UpdateCount();
    palette->PositionResetOV_MouseDown();
    EXPECT_EQ(w->mScene.UpdateCount(), updates + 1);
    EXPECT_EQ(w->mRobo->mBodyPos->Y, 0.0);

    palette->PosSLD(3)->setValue(10);
    palette->PosSLD(5)->setValue(-10);
    updates = w->mScene.UpdateCount();
    palette->AngleResetOV_MouseDown();
    // Rows 3 and 5 move back to zero and cost one update each; row 4 was at zero and costs none.
    EXPECT_EQ(w->mScene.UpdateCount(), updates + 2);
    EXPECT_EQ(w->mRobo->mBodyAngle, scene3d::Vector3D());
}

TEST_F(PaletteTest, CameraRowsReaimRobotZeroAndChangeNoRobot)
{
    FakeMainWindow* w = NewWindow(3);
    // The target is robot 2, so a camera change that wrongly went to the target instead of robot 0
    // would show.
    w->DoChangeTargetRobo(2);
    PositionWindow* palette = Open(w);
    w->mRobots[0]->mCameraPOI = scene3d::Vector3D(1, 2, 3);
    std::vector<Body> before;
    for (const auto& r : w->mRobots)
        before.push_back(Snapshot(*r));
    const int updates = w->mScene.UpdateCount();
    palette->PosSLD(6)->setValue(-100);
    EXPECT_EQ(palette->PosST(6)->text(), QStringLiteral("-10.0"));
    EXPECT_EQ(w->mScene.UpdateCount(), updates + 1);
    // The camera point is not part of Body, so it needs a check of its own.
    EXPECT_EQ(w->mRobots[0]->mCameraPOI, scene3d::Vector3D(1, 2, 3));
    for (size_t i = 0; i < w->mRobots.size(); ++i)
        ExpectSame(Snapshot(*w->mRobots[i]), before[i]);
}

TEST_F(PaletteTest, ValuesBeyondTheRangeStopTheSliderAtItsEnd)
{
    FakeMainWindow* w = NewWindow();
    w->mRobo->mBodyPos->X = -250; // row 0 would show 2500
    PositionWindow* palette = Open(w);
    EXPECT_EQ(palette->PosSLD(0)->value(), 1000);
    // A write back from the stopped slider would have made this -100.
    EXPECT_EQ(w->mRobo->mBodyPos->X, -250.0); // loading leaves the robot alone
}

// ---- no target robot ---------------------------------------------------------------------

TEST_F(PaletteTest, AWindowWithoutATargetRobotChangesNothing)
{
    FakeMainWindow* w = NewWindow(1);
    // The robot stays in the window's list and just stops being the target, so a handler that fell
    // back to the first robot would be caught below.
    w->mRobo = nullptr;
    PositionWindow* palette = Open(w);
    ASSERT_NE(palette, nullptr);
    const Body before = Snapshot(*w->mRobots[0]);
    palette->PosSLD(0)->setValue(50);
    palette->PosOV_MouseDown(1);
    palette->PositionResetOV_MouseDown();
    palette->PosBtn_Action();
    palette->RotBtn_Action();
    palette->BraBtn_Action();
    palette->BodyGroundingBtn_Action();
    palette->RoboNameEF()->setText(QStringLiteral("x"));
    palette->RoboVisCB()->setChecked(false);
    palette->HasBracketCB()->setChecked(true);
    palette->ColorOval_MouseDown(2);
    // InitAllCB starts checked, so this round runs for all robots. The box is cleared further down
    // and both actions run again for the single robot.
    palette->InitialBtn_Action();
    palette->InitialDataReadOV_MouseDown();
    palette->InitAllCB()->setChecked(false);
    palette->InitialBtn_Action();
    palette->InitialDataReadOV_MouseDown();
    ExpectSame(Snapshot(*w->mRobots[0]), before);
    EXPECT_TRUE(w->mWritten.isEmpty());
    EXPECT_TRUE(w->mInserted.isEmpty());
    EXPECT_TRUE(w->mApplied.isEmpty());
    // Typing a name into the palette must not rename the row in the main window either.
    EXPECT_EQ(w->mRows.value(0), QStringLiteral("ROBOT#1"));
}

// ---- robot list ----------------------------------------------------------------------------

TEST_F(PaletteTest, TheListNamesEveryRobotWithNoRowSelected)
{
    FakeMainWindow* w = NewWindow(3);
    w->mRobots[1]->mName = QStringLiteral("Taro");
    PositionWindow* palette = Open(w);
    QComboBox* list = palette->RoboPM();
    ASSERT_EQ(list->count(), 3);
    EXPECT_EQ(list->itemText(0), QStringLiteral("ROBOT#1"));
    EXPECT_EQ(list->itemText(1), QStringLiteral("Taro"));
    EXPECT_EQ(list->itemText(2), QStringLiteral("ROBOT#3"));
    // With no row selected, choosing any robot is a change of index, even the one that is already
    // the target. A combo box reports nothing when the same index is set again.
    EXPECT_EQ(list->currentIndex(), -1);
}

TEST_F(PaletteTest, ChoosingARobotMakesItTheTargetAndReloads)
{
    FakeMainWindow* w = NewWindow(2);
    w->mRobots[1]->mBodyPos->SetValues(1, 2, 3);
    w->mRobots[1]->mName = QStringLiteral("Second");
    PositionWindow* palette = Open(w);
    // Changing the index in code sends the same change signal as a choice by the user.
    palette->RoboPM()->setCurrentIndex(1);
    EXPECT_EQ(w->mRobo, w->mRobots[1]);
    // The caption counts robots by position, so it says ROBOT#2 although this one is named Second.
    EXPECT_EQ(w->mCaption, QStringLiteral("ROBOT#2"));
    EXPECT_EQ(palette->mRobo, w->mRobots[1]);
    EXPECT_EQ(palette->RoboNameEF()->text(), QStringLiteral("Second"));
    EXPECT_EQ(palette->PosSLD(1)->value(), 20);
    EXPECT_EQ(palette->RoboPM()->currentIndex(), -1);
    EXPECT_EQ(palette->RoboPM()->count(), 2);
}

TEST_F(PaletteTest, ARowWhoseRobotIsGoneIsIgnored)
{
    FakeMainWindow* w = NewWindow(3);
    PositionWindow* palette = Open(w);
    // The list still offers three entries while one robot is left, so index 2 has to be checked
    // against the robots before it is used.
    w->mRobots.resize(1); // the robots were rebuilt after the list was filled
    palette->RoboPM()->setCurrentIndex(2);
    EXPECT_EQ(w->mRobo, w->mRobots[0]);
    EXPECT_EQ(palette->RoboPM()->currentIndex(), -1);
    EXPECT_EQ(Palette(), palette);
}

} // namespace
