// The value editor: loading a row, the arrows, the three-decimal check and the delayed apply.
#include "PaletteTestSupport.h"

#include "model/roboMODEL.h"
#include "palette/BodyMarkerLines.h"
#include "palette/BodyRowTable.h"
#include "palette/PositionEditWindow.h"
#include "shared/NumberFormat.h"
#include "platform/UpDownArrows.h"
#include "platform/Timer.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSlider>
#include <QtTest/QTest>

namespace {

// Drives the value editor against a palette opened on a main window with one robot. A test picks a
// row through Edit and changes the number field by arrow, text or keys, and the waiting change
// goes in when the update timer is fired by hand, the editor is retargeted or it closes. The
// outcome is read from the robot's position or angle, the palette's slider and label for that row,
// and the scene's update count. SetUp has to open the palette before Edit can run, because ShowMe
// takes it.
class EditorTest : public PaletteTest {
protected:
    void SetUp() override
    {
        PaletteTest::SetUp();
        mWindow = NewWindow();
        mRobot = mWindow->mRobo.get();
        mPalette = Open(mWindow);
    }
    // All rows share one editor, so a second call retargets the window that is already open.
    // Closing it ends that instance, so a pointer from before a close must be replaced by calling
    // this again.
    PositionEditWindow* Edit(int row)
    {
        PositionEditWindow* editor = PositionEditWindow::Instance();
        editor->ShowMe(mPalette, row);
        return editor;
    }
    // Single mode means that a change is waiting to be applied. Firing the timer or entering an
    // unusable text leaves this mode.
    static bool Armed(PositionEditWindow* e) { return e->UpdateTimer()->GetMode() == platform::Timer::Mode::Single; }
    FakeMainWindow* mWindow = nullptr;
    // Borrowed from the window's mRobo, so it is usable only while something still owns that
    // robot.
    roboMODEL* mRobot = nullptr;
    PositionWindow* mPalette = nullptr;
};

TEST_F(EditorTest, TheEditorIsASmallToolWindowThatLeavesThePaletteUsable)
{
    PositionEditWindow* editor = Edit(0);
    EXPECT_EQ(editor->windowTitle(), QStringLiteral("Value Edit"));
    EXPECT_EQ(editor->size(), QSize(160, 64));
    EXPECT_TRUE(editor->windowFlags() & Qt::Tool);
    EXPECT_FALSE(editor->isModal());
    EXPECT_EQ(editor->UpdateTimer()->Period(), 500);
    EXPECT_EQ(editor->ClosePB()->text(), QStringLiteral("Close"));
    // Without a focus policy a click on an arrow leaves the keyboard focus where it was, for
    // instance in the number field.
    for (int k = 0; k < 4; ++k)
        EXPECT_EQ(editor->uda(k)->focusPolicy(), Qt::NoFocus);
}

TEST_F(EditorTest, AStepUpIsAppliedWhenTheTimerFires)
{
    // The palette was loaded in SetUp, before this assignment, so the 2.500 below cannot come from
    // a value loaded earlier.
    mRobot->mBodyPos->Y = 2.5;
    PositionEditWindow* editor = Edit(1);
    EXPECT_EQ(editor->NumEF()->text(), QStringLiteral("2.500"));
    EXPECT_FALSE(Armed(editor)); // loading arms nothing
    editor->uda(1)->PressUp();
    EXPECT_EQ(editor->NumEF()->text(), QStringLiteral("2.600"));
    EXPECT_TRUE(Armed(editor));
    EXPECT_EQ(mRobot->mBodyPos->Y, 2.5); // not yet
    // Counted after the arrow press, so the one extra update belongs to the apply alone, even
    // though that also moves the slider and its label.
    const int updates = mWindow->mScene.UpdateCount();
    editor->UpdateTimer()->Fire();
    EXPECT_NEAR(mRobot->mBodyPos->Y, 2.6, 1e-12);
    // Sliders hold tenths, so 2.6 stands at 26.
    EXPECT_EQ(mPalette->PosSLD(1)->value(), 26);
    EXPECT_EQ(mPalette->PosST(1)->text(), QStringLiteral("2.6"));
    EXPECT_EQ(mWindow->mScene.UpdateCount(), updates + 1);
    EXPECT_FALSE(Armed(editor));
}

TEST_F(EditorTest, TypedValuesGoIntoTheRobotUnroundedAndTheSliderFollows)
{
    struct Case {
        int row;
        QString text;
        double model;
        int32_t slider;
        QString label;
    };
    // Rows 0 and 2 show the robot's value negated, so 2.5 is stored as -2.5. Row 3 is typed in
    // radians and shown in degrees: 1.571 is about 90.01 degrees, which is 900 tenths. In row 2,
    // -0.125 is -1.25 tenths and the slider takes -1. In row 1, 250 would need 2500 tenths and the
    // slider stops at 1000.
    const Case cases[] = {
        {0, QStringLiteral("2.5"), -2.5, 25, QStringLiteral("2.5")},
        {3, QStringLiteral("1.571"), 1.571, 900, QStringLiteral("90.0")},
        {2, QStringLiteral("-0.125"), 0.125, -1, QStringLiteral("-0.1")},
        {1, QStringLiteral("250"), 250, 1000, QStringLiteral("100.0")}, // beyond the range: the model takes it
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        PositionEditWindow* editor = Edit(c.row);
        editor->NumEF()->setText(c.text);
        EXPECT_EQ(editor->NumEF()->text(), c.text);
        editor->UpdateTimer()->Fire();
        // Row 3 is the one angle row in the table, so the last branch reads X alone. A case for
        // row 4 or 5 needs its own field here.
        const double stored = c.row < 3 ? (c.row == 0 ? mRobot->mBodyPos->X : c.row == 1 ? mRobot->mBodyPos->Y : mRobot->mBodyPos->Z)
                                        : mRobot->mBodyAngle.X;
        // Exact equality shows that the value did not pass through the slider: 900 tenths turned
        // back into radians would give 1.57075, not 1.571.
        EXPECT_EQ(stored, c.model);
        EXPECT_EQ(mPalette->PosSLD(c.row)->value(), c.slider);
        EXPECT_EQ(mPalette->PosST(c.row)->text(), c.label);
    }
}

// Each of the six rows shows one value with one sign: its label, Value Edit (three decimals, the
// angles in radians) and what the body marker lines write. A value typed into Value Edit in the
// row's sign goes into the model converted and comes back the same in the label and the lines.
TEST_F(EditorTest, EachRowsValueHasOneSignInItsLabelValueEditAndTheProgram)
{
    struct Case {
        int row;
        double model;       // the robot's own value
        const char* label;  // the row's label
        const char* field;  // Value Edit on opening
        const char* typed;  // typed into Value Edit
        double typedModel;  // what the model then holds
        const char* typedLabel;
        int lineField;      // 0..2: BODY_POS x, y, z; 3..5: BODY_ANGLE x, y, z
        const char* typedLine; // that field of its marker line after the typing
    };
    // Labels round to one decimal, in degrees for the angles: -12.346 in row 0 is negated and
    // shown as 12.3, and 0.785 radians is about 44.98 degrees, shown as 45.0.
    const Case cases[] = {
        {0, -12.346, "12.3", "12.346", "5", -5.0, "5.0", 0, "5.0"},
        {1, 2.5, "2.5", "2.500", "-3.2", -3.2, "-3.2", 1, "-3.2"},
        {2, 4.125, "-4.1", "-4.125", "1.5", -1.5, "1.5", 2, "1.5"},
        {3, 0.5236, "30.0", "0.524", "-0.785", -0.785, "-45.0", 3, "-45.0"},
        {4, -0.5236, "-30.0", "-0.524", "0.262", 0.262, "15.0", 4, "15.0"},
        {5, 0.5236, "-30.0", "-0.524", "0.785", -0.785, "45.0", 5, "-45.0"}, // the angle line keeps the stored sign
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.row);
        // Each case starts from a zero body, so nothing typed for an earlier row can be mistaken
        // for this row's value.
        mRobot->mBodyPos->SetValues(0, 0, 0);
        mRobot->mBodyAngle = scene3d::Vector3D(0, 0, 0);
        BodyRowTable::SetWrittenField(*mRobot, c.row, c.model);
        mRobot->ChangeGROUNDING(mRobot->mGrounding, false);
        // The robot was changed behind the palette's back, so it has to load again before its
        // label can be compared.
        mPalette->DoShow(mWindow, false);
        EXPECT_EQ(mPalette->PosST(c.row)->text().toStdString(), c.label);
        PositionEditWindow* editor = Edit(c.row);
        EXPECT_EQ(editor->NumEF()->text().toStdString(), c.field);

        editor->NumEF()->setText(QString::fromLatin1(c.typed));
        editor->UpdateTimer()->Fire();
        EXPECT_NEAR(BodyRowTable::WrittenField(*mRobot, c.row), c.typedModel, 1e-12);
        EXPECT_EQ(mPalette->PosST(c.row)->text().toStdString(), c.typedLabel);
        const QString line = c.lineField < 3 ? BodyMarkerLines::BodyPosLine(*mRobot) : BodyMarkerLines::BodyAngleLine(*mRobot);
        // Cuts off the marker word before the first space and the closing arrow, which leaves
        // three values separated by commas. The remainder by 3 then picks one: lineField 5 is
        // index 2 of the angle line.
        const QString values = line.section(QLatin1Char(' '), 1).section(QStringLiteral("-->"), 0, 0);
        EXPECT_EQ(values.section(QLatin1Char(','), c.lineField % 3, c.lineField % 3).toStdString(), c.typedLine)
            << line.toStdString();
        // Opened again, Value Edit shows what was typed.
        editor = Edit(c.row);
        // Compared as numbers because the field opens with three decimals: a typed 5 comes back as
        // 5.000.
        EXPECT_EQ(ZylAction::ReadNumber(editor->NumEF()->text()), ZylAction::ReadNumber(QString::fromLatin1(c.typed)))
            << editor->NumEF()->text().toStdString();
        editor->close();
    }
}

TEST_F(EditorTest, MoreThanThreeDecimalsAreRoundedToThree)
{
    PositionEditWindow* editor = Edit(4);
    // The fifth decimal never reaches the robot: the field itself is rewritten, and the timer
    // later applies the rewritten 1.235.
    editor->NumEF()->setText(QStringLiteral("1.23456"));
    EXPECT_EQ(editor->NumEF()->text(), QStringLiteral("1.235"));
    EXPECT_TRUE(Armed(editor));
    editor->UpdateTimer()->Fire();
    EXPECT_EQ(mRobot->mBodyAngle.Y, 1.235);

    editor->NumEF()->setText(QStringLiteral("1.5"));
    EXPECT_EQ(editor->NumEF()->text(), QStringLiteral("1.5"));
    // The keys pass through 1.5000 on the way. Had that already been cut to 1.5, the last key
    // would have made 1.51, so the zeros must survive until a digit really exceeds three decimals.
    QTest::keyClicks(editor->NumEF(), QStringLiteral("0001")); // 1.50001: back to three at once
    EXPECT_EQ(editor->NumEF()->text(), QStringLiteral("1.5"));
}

TEST_F(EditorTest, ATextThatIsNotWhollyANumberIsNotApplied)
{
    mRobot->mBodyPos->X = 3;
    PositionEditWindow* editor = Edit(0);
    for (const QString& text : {QString(), QStringLiteral("-"), QStringLiteral("."), QStringLiteral("2x")}) {
        SCOPED_TRACE(text.toStdString());
        // A valid number first puts a change in waiting, so the bad text has to take it back.
        // Starting from an idle timer, the check below would pass without proving that.
        editor->NumEF()->setText(QStringLiteral("1"));
        editor->NumEF()->setText(text);
        EXPECT_FALSE(Armed(editor));
        editor->UpdateTimer()->Fire();
        EXPECT_EQ(mRobot->mBodyPos->X, 3.0);
    }
    // A missing leading zero and surrounding spaces still count as a whole number.
    EXPECT_TRUE(PositionEditWindow::IsWholeNumber(QStringLiteral("-.5")));
    EXPECT_TRUE(PositionEditWindow::IsWholeNumber(QStringLiteral(" 12 ")));
}

TEST_F(EditorTest, AWaitingChangeIsAppliedBeforeARetargetAndBeforeClosing)
{
    PositionEditWindow* editor = Edit(1);
    editor->NumEF()->setText(QStringLiteral("0.7"));
    // The waiting 0.7 belongs to row 1 and must be applied before the index changes. Applied
    // afterwards it would land in Z, as -0.7.
    mPalette->PosST_MouseDown(2); // another row
    EXPECT_EQ(editor->mIdx, 2);
    EXPECT_NEAR(mRobot->mBodyPos->Y, 0.7, 1e-12);
    EXPECT_EQ(mRobot->mBodyPos->Z, 0.0);
    EXPECT_EQ(editor->NumEF()->text(), QStringLiteral("0.000"));

    editor->NumEF()->setText(QStringLiteral("-1.25"));
    editor->ClosePB()->click();
    EXPECT_EQ(mRobot->mBodyPos->Z, 1.25); // the row shows Z negated
    EXPECT_EQ(PositionEditWindow::Existing(), nullptr);
}

TEST_F(EditorTest, OpenedAndClosedWithoutAChangeLeavesEverythingAlone)
{
    // Three different values make a write to the wrong field or with the wrong sign visible.
    mRobot->mBodyPos->SetValues(1, 2, 3);
    PositionEditWindow* editor = Edit(0);
    const int updates = mWindow->mScene.UpdateCount();
    editor->close();
    EXPECT_EQ(*mRobot->mBodyPos, scene3d::Vector3D(1, 2, 3));
    EXPECT_EQ(mWindow->mScene.UpdateCount(), updates);
}

TEST_F(EditorTest, TheEditorStandsAgainstThePalettesRightEdgeLevelWithTheRow)
{
    mPalette->move(100, 100); // room on the right of the 800-pixel screen
    PositionEditWindow* editor = Edit(4);
    const QRect p = mPalette->geometry();
    // The left edge is the first pixel past the palette: x 100 and width 170 give 270. Row 4's
    // value label begins at 274, and the editor starts 20 pixels above it.
    EXPECT_EQ(editor->geometry().topLeft(), QPoint(p.x() + p.width(), p.y() + 274 - 20));
}

TEST_F(EditorTest, WithoutRoomOnTheRightTheEditorStandsAgainstThePalettesLeftEdgeWholeOnScreen)
{
    const QRect screen = mPalette->screen()->availableGeometry();
    // QRect's right() is the last pixel inside the rectangle, hence the 1. On a screen from 0 to
    // 799, a frame 170 wide goes to 630.
    mPalette->move(screen.right() + 1 - mPalette->frameGeometry().width(), 100); // at the screen's right edge
    PositionEditWindow* editor = Edit(4);
    const QRect p = mPalette->geometry();
    const QRect e = editor->frameGeometry();
    EXPECT_EQ(e.right() + 1, mPalette->frameGeometry().left()); // frame against frame
    EXPECT_EQ(editor->geometry().top(), p.y() + 274 - 20);
    EXPECT_TRUE(screen.contains(e)) << e.x() << "," << e.y() << " " << e.width() << "x" << e.height();
}

TEST_F(EditorTest, ClicksAndKeysOnARowOpenTheEditorForThatRow)
{
    QTest::mouseClick(mPalette->PosST(3), Qt::LeftButton);
    ASSERT_NE(PositionEditWindow::Existing(), nullptr);
    EXPECT_EQ(PositionEditWindow::Existing()->mIdx, 3);
    // The editor is already open here, so the key on another row has to retarget it.
    QTest::keyClick(mPalette->NamePosST(5), Qt::Key_A);
    EXPECT_EQ(PositionEditWindow::Existing()->mIdx, 5);
}

TEST_F(EditorTest, TheEditorClosesWithItsPaletteAfterApplyingAWaitingChange)
{
    PositionEditWindow* editor = Edit(5);
    editor->NumEF()->setText(QStringLiteral("0.5"));
    // The button that opened the palette closes it when pressed again. Neither mPalette nor editor
    // may be used after this line; the robot still can be.
    mWindow->BodyPosBtn_Action();
    EXPECT_EQ(PositionEditWindow::Existing(), nullptr);
    EXPECT_EQ(mRobot->mBodyAngle.Z, -0.5); // the row shows Z negated
}

} // namespace
