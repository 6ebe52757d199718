// The main window's control layout in the real window, offscreen: the creation order and the
// boxes, spot values of the designer settings, what hiding a side box hides, the edge locks on
// resize, the bindings that carry a press to its handler and what a new window never shows.
#include "MainWindowFixture.h"

#include "catalogue/Pictures.h"
#include "model/robo3D.h"
#include "model/roboMODEL.h"
#include "mainwindow/definition/ControlEventBindings.h"
#include "mainwindow/definition/MoveAnaWheel.h"
#include "platform/BevelButton.h"
#include "platform/ResourcesFolder.h"
#include "platform/ShapeControl.h"
#include "platform/UpDownArrows.h"
#include "widgets/MyPicBtnClass.h"

#include <QCheckBox>
#include <QClipboard>
#include <QGuiApplication>
#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QWheelEvent>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QScrollBar>
#include <QSlider>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTemporaryDir>
#include <QTest>
#include <algorithm>

using mainwindowtest::MainWindowFixture;

namespace {

using ActionWindowLayoutTest = MainWindowFixture;

// Maps the control's own origin into the content area, so rectangles of controls at different
// nesting depths (a slider in an arm box in a side box) share one coordinate system and can be
// compared directly.
QRect InContent(ActionWindow* w, QWidget* c)
{
    return QRect(c->mapTo(w->ContentArea(), QPoint(0, 0)), c->size());
}

// Looks a control up by registry name and index; an index of -1 stands for a control that is not
// part of an array. A missing control is recorded as a failure here, without ending the test, and
// the null pointer goes back to the caller.
QWidget* Find(ActionWindow* w, const QString& name, int index = -1)
{
    QWidget* c = w->Controls().Find(name, index);
    EXPECT_NE(c, nullptr) << name.toStdString() << " " << index;
    return c;
}

// "Name(i)" or "Name" split into the registry's name and index.
QPair<QString, int> Split(const QString& objectName)
{
    const int open = objectName.indexOf('(');
    // A name without a parenthesis gets the index -1, the same value Find uses by default, so the
    // pair can go straight to the registry.
    if (open < 0)
        return {objectName, -1};
    // For "ServoSLD(12)" the parenthesis is at 8 and the size is 12, so mid(9, 2) gives "12". The
    // 2 taken off the length accounts for the two parentheses.
    return {objectName.left(open), objectName.mid(open + 1, objectName.size() - open - 2).toInt()};
}

} // namespace

// Compares the recorded creation order with a written-out list for the first 120 names, then pins
// only the total, the next three names and the last one. Adding, removing or reordering a control
// has to be reflected here.
TEST_F(ActionWindowLayoutTest, BatchesZeroToThreeAreCreatedInTheirDesignedOrder)
{
    ActionWindow* w = NewWindow();
    // The creation order of the first four batches, control by control.
    const QStringList expected = QStringLiteral(
        "RoboSpace MoveEF BodyGB RightGB RightArmGB ServoSLD(12) ServoSLD(13) ServoSLD(14) ServoST(13) ServoST(12) "
        "ServoST(14) ServoCB(12) ServoCB(13) ServoCB(14) RightArmST LRCopyCB(3) ServoLA(12) ServoLA(13) ServoDV(14) "
        "ServoDV(13) ServoDV(12) DefaultOV(3) ServoMoveOV(3) ServoOnOV(3) ServoOffOV(3) ReadServoOV(3) RightLegGB "
        "ServoSLD(22) ServoSLD(21) ServoSLD(20) "
        "ServoST(21) ServoST(22) ServoST(20) ServoSLD(19) ServoSLD(18) ServoST(19) ServoST(18) ServoCB(18) ServoCB(19) "
        "ServoCB(20) ServoCB(21) ServoCB(22) RightLegST LRCopyCB(5) ServoLA(22) ServoLA(21) ServoLA(20) ServoLA(19) "
        "ServoDV(22) ServoDV(21) ServoDV(20) ServoDV(19) ServoDV(18) DefaultOV(5) ServoMoveOV(4) ServoOnOV(4) "
        "ServoOffOV(4) ReadServoOV(4) RightST LRCopyCB(1) "
        "ServoLA(14) ServoLA(18) DefaultOV(1) LeftGB LeftArmGB ServoSLD(6) ServoSLD(7) ServoSLD(8) ServoST(7) "
        "ServoST(6) ServoST(8) ServoCB(6) ServoCB(7) ServoCB(8) LeftArmST LRCopyCB(4) ServoLA(6) ServoLA(7) ServoDV(6) "
        "ServoDV(7) ServoDV(8) DefaultOV(4) ServoMoveOV(2) ServoOnOV(2) ServoOffOV(2) ReadServoOV(2) LeftLegGB "
        "ServoSLD(4) ServoSLD(3) ServoSLD(2) "
        "ServoSLD(1) ServoSLD(0) ServoCB(0) ServoST(3) ServoST(4) ServoST(2) ServoST(1) ServoST(0) ServoCB(1) "
        "ServoCB(2) ServoCB(3) ServoCB(4) LeftLegST LRCopyCB(6) ServoLA(4) ServoLA(3) ServoLA(2) ServoLA(1) "
        "ServoDV(0) ServoDV(1) ServoDV(2) ServoDV(3) ServoDV(4) DefaultOV(6) ServoMoveOV(1) ServoOnOV(1) "
        "ServoOffOV(1) ReadServoOV(1) LeftST LRCopyCB(2)").split(' ');
    // Guards the literal itself: if a string piece lost its trailing space, two names would fuse
    // and the list would hold 119 entries. Stopping here keeps such a slip from showing up as a
    // wrong creation order.
    ASSERT_EQ(expected.size(), 120);
    EXPECT_EQ(w->CreationOrder().mid(0, 120), expected);
    // The total counts every recorded name, including the timers, for which the control registry
    // returns nothing.
    EXPECT_EQ(w->CreationOrder().size(), 249);
    // Entries 120 to 122 are the ones directly after the compared block, so a shift at the seam is
    // noticed.
    EXPECT_EQ(w->CreationOrder().mid(120, 3), (QStringList{"ServoLA(8)", "ServoLA(0)", "DefaultOV(2)"}));
    EXPECT_EQ(w->CreationOrder().last(), "SkyRT");
}

// Walks the whole creation order and checks each control whose direct parent is a group box.
// Nested boxes are covered as well, because an inner box is itself a control whose parent is the
// outer box.
TEST_F(ActionWindowLayoutTest, EveryControlLiesInsideItsBoxAndIsMadeAfterIt)
{
    ActionWindow* w = NewWindow();
    const QStringList order = w->CreationOrder();
    int inBoxes = 0;
    for (int i = 0; i < order.size(); ++i) {
        const auto [name, index] = Split(order[i]);
        QWidget* c = w->Controls().Find(name, index);
        if (!c) // a timer
            continue;
        // Only the direct parent counts. Controls that lie straight on the content area have no
        // group box as parent and are passed over.
        auto* box = qobject_cast<QGroupBox*>(c->parentWidget());
        if (!box)
            continue;
        ++inBoxes;
        // The position of the box in the creation order must be lower than the control's own
        // position.
        EXPECT_LT(order.indexOf(box->objectName()), i) << order[i].toStdString();
        // Both rectangles are in content coordinates. QRect::contains allows shared edges, so a
        // control may touch the border of its box but not cross it.
        EXPECT_TRUE(InContent(w, box).contains(InContent(w, c))) << order[i].toStdString();
    }
    // Keeps the loop from passing without having checked much: if controls lost their box as
    // parent, they would be skipped silently and only this count would tell. Moving a control into
    // or out of a box changes the number.
    EXPECT_EQ(inBoxes, 149);
}

TEST_F(ActionWindowLayoutTest, RightColumnRowsAreLevelWithTheLeftAndLimbDotsStand18Apart)
{
    ActionWindow* w = NewWindow();
    // Pairs of right and left servo numbers. In the arms the right number is the left plus 6 (12
    // and 6), in the legs the left plus 18 (22 and 4). Only the tops are compared, since the two
    // columns differ in their left edges.
    const QList<QPair<int, int>> facing{{12, 6}, {13, 7}, {14, 8}, {22, 4}, {21, 3}, {20, 2}, {19, 1}, {18, 0}};
    for (const auto& [right, left] : facing)
        for (const char* array : {"ServoCB", "ServoSLD", "ServoST", "ServoLA", "ServoDV"})
            EXPECT_EQ(InContent(w, Find(w, array, right)).top(), InContent(w, Find(w, array, left)).top())
                << array << " " << right << "/" << left;

    // The first family is the reference dot; the other four are measured from it.
    const char* families[] = {"DefaultOV", "ServoMoveOV", "ServoOnOV", "ServoOffOV", "ReadServoOV"};
    // DefaultOV is numbered differently from the other four families, so each limb needs two
    // indexes: DefaultOV(5), for example, shares its row with ServoMoveOV(4) to ReadServoOV(4).
    for (const auto& [reset, group] : QList<QPair<int, int>>{{3, 3}, {5, 4}, {4, 2}, {6, 1}})
        for (int i = 1; i < 5; ++i) {
            const QRect first = InContent(w, Find(w, "DefaultOV", reset));
            const QRect dot = InContent(w, Find(w, families[i], group));
            // Comparing the whole corner checks the row as well as the spacing: the second dot
            // stands 18 to the right of the first, the fifth 4 * 18 = 72.
            EXPECT_EQ(dot.topLeft(), first.topLeft() + QPoint(18 * i, 0)) << families[i] << group;
        }
}

// The table holds values of many types (numbers, texts, flags, points, rectangles) as QVariant, so
// one loop can compare them all. The window is never shown here, so the values must already hold
// after creation.
TEST_F(ActionWindowLayoutTest, DesignerSpotValues)
{
    ActionWindow* w = NewWindow();
    struct Spot {
        const char* what;
        QVariant actual;
        QVariant expected;
    };
    // Each actual value is read while this list is being built, before the first comparison. The
    // initial angles are cut to whole numbers by the cast, because slider and label hold integers;
    // a range is joined into one text such as "10..190" so that it fits one row.
    const QList<Spot> spots = {
        // The view's set-up has put the sliders to robot 0's initial angles.
        {"slider 13", w->ServoSLD(13)->value(), static_cast<int>(w->mRobo->mMotor[13]->GetInitialAngle())},
        {"label 13", w->ServoST(13)->text(), QString::number(static_cast<int>(w->mRobo->mMotor[13]->GetInitialAngle()))},
        {"slider 20", w->ServoSLD(20)->value(), static_cast<int>(w->mRobo->mMotor[20]->GetInitialAngle())},
        {"slider 20 range", QStringLiteral("%1..%2").arg(w->ServoSLD(20)->minimum()).arg(w->ServoSLD(20)->maximum()), "10..190"},
        {"box 22", w->ServoCB(22)->isChecked(), true},
        {"box 21", w->ServoCB(21)->isChecked(), false},
        {"box 12 width", w->ServoCB(12)->width(), 110},
        {"box 13 width", w->ServoCB(13)->width(), 110},
        {"box 14 width", w->ServoCB(14)->width(), 100},
        {"caption 13", w->ServoCB(13)->text(), "No.13 Shoulder"},
        {"slider 0 left", InContent(w, w->ServoSLD(0)).left(), 628},
        {"slider 1 left", InContent(w, w->ServoSLD(1)).left(), 628},
        {"slider 6 left", InContent(w, w->ServoSLD(6)).left(), 628},
        {"slider 2 left", InContent(w, w->ServoSLD(2)).left(), 629},
        {"slider 7 left", InContent(w, w->ServoSLD(7)).left(), 629},
        {"slider 12 left", InContent(w, w->ServoSLD(12)).left(), 445},
        {"slider 18 top", InContent(w, w->ServoSLD(18)).top(), 432},
        {"slider 0 top", InContent(w, w->ServoSLD(0)).top(), 432},
        {"arrows 0 top", InContent(w, w->ServoLA(0)).top(), 432},
        {"arrows 22 top", InContent(w, w->ServoLA(22)).top(), 260},
        {"dot 18 top", InContent(w, w->ServoDV(18)).top(), 437},
        {"dot 0 top", InContent(w, w->ServoDV(0)).top(), 437},
        {"copy 5 left", InContent(w, w->LRCopyCB(5)).left(), 566},
        {"copy 3 left", InContent(w, w->LRCopyCB(3)).left(), 569},
        {"on dot green", w->ServoOnOV(3)->FillColor().name(), "#00fe00"},
        {"slider line step", w->ServoSLD(4)->singleStep(), 1},
        {"slider page step", w->ServoSLD(4)->pageStep(), 20},
        {"slider live", w->ServoSLD(4)->hasTracking(), true},
        {"arrows focus", static_cast<int>(w->ServoLA(4)->focusPolicy()), static_cast<int>(Qt::NoFocus)},
        {"panel frame", InContent(w, w->BodyGB()), QRect(418, 10, 372, 462)},
        {"Right caption", InContent(w, w->RightST()).topLeft(), QPoint(435, 43)},
        {"Left caption", InContent(w, w->LeftST()).topLeft(), QPoint(618, 43)},
        {"spare 9 on", w->ServoCB(9)->isChecked(), true},
        {"spare 10 on", w->ServoCB(10)->isChecked(), true},
        {"spare 11 on", w->ServoCB(11)->isChecked(), true},
        {"spare 5 off", w->ServoCB(5)->isChecked(), false},
        {"spare 23 off", w->ServoCB(23)->isChecked(), false},
        {"spare slider 15", w->ServoSLD(15)->value(), 100},
        {"spare label 15", w->ServoST(15)->text(), "100"},
    };
    // EXPECT rather than ASSERT lets the loop go on after a mismatch, so one run names every wrong
    // row.
    for (const Spot& s : spots)
        EXPECT_EQ(s.actual, s.expected) << s.what;
}

TEST_F(ActionWindowLayoutTest, RobotBarFromLeftToRight)
{
    ActionWindow* w = NewWindow();
    // Needed before the filter below: QWidget::isVisible is true only when the window and all
    // parents are shown too.
    w->show();
    QList<QWidget*> bar;
    // Collects the bar by position instead of by name, so a stray control in that strip is found
    // as well. Only direct children of the panel count, and they must lie wholly within rows 18 to
    // 34; QRect::bottom is the last row inside, so a control at 18 may be 17 high at most.
    for (QWidget* c : w->BodyGB()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        if (c->isVisible() && InContent(w, c).top() >= 18 && InContent(w, c).bottom() <= 34)
            bar.append(c);
    // The child list does not follow the position on screen, so the controls are sorted by their
    // left edge to read as a user sees them.
    std::sort(bar.begin(), bar.end(), [w](QWidget* a, QWidget* b) { return InContent(w, a).left() < InContent(w, b).left(); });
    QStringList names;
    for (QWidget* c : bar)
        names << c->objectName();
    EXPECT_EQ(names, (QStringList{"BodyPosBtn", "RoboBB", "AddRoboBtn", "DefaultOV(0)", "ServoMoveOV(0)",
                                  "ServoOnOV(0)", "ServoOffOV(0)", "ReadServoOV(0)", "ServoStatusOV",
                                  "OtherMotorBB(0)", "DirectionBB"}));
    // Six of the eleven controls are shapes. The cast drops the buttons, so the colours come out
    // in the same left-to-right order as the shapes' names above.
    QStringList colours;
    for (QWidget* c : bar)
        if (auto* dot = qobject_cast<platform::ShapeControl*>(c))
            colours << dot->FillColor().name();
    EXPECT_EQ(colours, (QStringList{"#ff0000", "#e61fe7", "#00fe00", "#e7e219", "#0000ff", "#804000"}));
    EXPECT_EQ(w->RoboBB()->text(), "ROBOT#1");
    EXPECT_EQ(w->OtherMotorBB(0)->text(), "M");
    EXPECT_EQ(w->DirectionBB()->text(), "Type");
    // These hidden buttons are why the list above has neither DelRoboBtn nor OtherMotorBB(1): the
    // visibility filter leaves them out.
    EXPECT_FALSE(w->DelRoboBtn()->isVisible());
    EXPECT_FALSE(w->DelRoboBtn()->isEnabled());
    EXPECT_FALSE(w->OtherMotorBB(1)->isVisible());
    EXPECT_TRUE(w->OtherMotorBB(0)->isCheckable()); // a toggle
    EXPECT_FALSE(w->OtherMotorBB(1)->isCheckable());
    EXPECT_EQ(w->ServoStatusOV()->toolTip(), "Analize the Motor Data for Read/Write...");
    EXPECT_EQ(w->AddRoboBtn()->toolTip(), "Add Robot...");
}

TEST_F(ActionWindowLayoutTest, ToolRowStatusLineAndCameraGroupStart)
{
    ActionWindow* w = NewWindow();
    w->show();
    EXPECT_TRUE(w->PlayPB()->isVisible());
    // Play and Pause are opposites at the start: one is visible and the other hidden.
    EXPECT_FALSE(w->PausePB()->isVisible());
    EXPECT_FALSE(w->KillActionPB()->isEnabled());
    EXPECT_FALSE(w->PlaySLD()->isEnabled());
    EXPECT_EQ(w->PlaySLD()->value(), 1);
    EXPECT_EQ(w->PlaySLD()->minimum(), 1);
    EXPECT_EQ(w->PlaySLD()->maximum(), 100);
    // Of the three grounding buttons just the first starts switched on.
    EXPECT_TRUE(w->GroundingBB(0)->Value);
    EXPECT_FALSE(w->GroundingBB(1)->Value);
    EXPECT_FALSE(w->GroundingBB(2)->Value);
    EXPECT_EQ(w->GroundingBB(2)->toolTip(), "The left leg of the robot is grounded...");
    EXPECT_TRUE(w->MoveReadBB()->Toggle);
    EXPECT_TRUE(w->FloorCB()->isChecked());
    EXPECT_FALSE(w->CubeCB()->isChecked());
    EXPECT_FALSE(w->SavePoseSizeBB()->isVisible());
    EXPECT_FALSE(w->MoveAnaCA()->isVisible());
    auto* sky = w->SkyRT();
    EXPECT_EQ(sky->FillColor().name(), "#c8c8ff");
    EXPECT_EQ(sky->BorderColor().name(), "#4c4c4c");
    EXPECT_EQ(sky->BottomRightBorderColor().name(), "#e6e6e6");
    EXPECT_EQ(sky->BorderWidth(), 2);
    EXPECT_EQ(w->InfoST()->font().pixelSize(), 10);

    // Camera group: the value labels from the top, and the three ranges (pan, tilt, zoom).
    QList<QLabel*> values{w->CameraST(0), w->CameraST(1), w->CameraST(2)};
    // Sorting by the top edge checks what is read from top to bottom on screen, which need not be
    // the order of the array indexes.
    std::sort(values.begin(), values.end(), [w](QLabel* a, QLabel* b) { return InContent(w, a).top() < InContent(w, b).top(); });
    EXPECT_EQ(values[0]->text() + " " + values[1]->text() + " " + values[2]->text(), "80 0 0");
    const QList<QPair<int, int>> ranges{{-360, 360}, {-90, 90}, {0, 100}};
    // Here the array index counts instead: slider i and label i belong together, and the label
    // must show its slider's current value.
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(w->CameraSLD(i)->minimum(), ranges[i].first) << i;
        EXPECT_EQ(w->CameraSLD(i)->maximum(), ranges[i].second) << i;
        EXPECT_EQ(w->CameraST(i)->text(), QString::number(w->CameraSLD(i)->value())) << i;
    }
}

TEST_F(ActionWindowLayoutTest, WriterRowsStartAndTheDelayKeepsATypedValue)
{
    ActionWindow* w = NewWindow();
    EXPECT_EQ(w->WriteCmdPM(0)->currentText(), "G24");
    EXPECT_EQ(w->WriteCmdPM(1)->currentText(), "G24");
    EXPECT_EQ(w->WriteCmdPM(2)->currentText(), "3");
    EXPECT_EQ(w->WriteCmdPM(2)->count(), 15);
    // Rows count from 0 while their texts count from 1, so the last of the 15 rows has the index
    // 14 and the text "15".
    EXPECT_EQ(w->WriteCmdPM(2)->itemText(14), "15");
    EXPECT_EQ(w->WriteDelayCB()->currentText(), "1000");
    EXPECT_FALSE(w->WriteCmdPM(0)->isEditable());

    w->show();
    QLineEdit* field = w->WriteDelayCB()->lineEdit();
    // QComboBox::lineEdit returns null for a box that is not editable, so this also proves that
    // the delay can be typed, and it guards the calls below.
    ASSERT_NE(field, nullptr);
    // With the old "1000" selected, the first key replaces it; otherwise the digits would be added
    // to it.
    field->selectAll();
    QTest::keyClicks(field, "25");
    EXPECT_EQ(w->WriteDelayCB()->currentText(), "25"); // nothing completed from the rows
    // The digit must land after "25". Had a completion been left selected behind the cursor, the
    // key would have overwritten that part.
    QTest::keyClicks(field, "0");
    QTest::keyClick(field, Qt::Key_Return);
    EXPECT_EQ(w->WriteDelayCB()->currentText(), "250");
    // An editable QComboBox may add typed text as a new row on Return; the fixed count would show
    // such a row.
    EXPECT_EQ(w->WriteDelayCB()->count(), 6);
}

// The paste keys and Undo sent to the DELAY box itself, where a user's keys arrive (the box hands
// them to its field): a pasted number with line breaks comes in as one line, and one Undo takes
// the paste back.
TEST_F(ActionWindowLayoutTest, UndoTakesBackAPasteSentToTheDelayBox)
{
    ActionWindow* w = NewWindow();
    w->show();
    QComboBox* delay = w->WriteDelayCB();
    QLineEdit* field = delay->lineEdit();
    ASSERT_NE(field, nullptr);
    struct Case {
        const char* before;
        const char* clipboard;
        const char* pasted;
    };
    // Text before, clipboard and text after the paste. "5" is added behind "10" to give "105",
    // while a clipboard of nothing but line breaks leaves "7" as it is, and the Undo must then
    // leave it too.
    const Case cases[] = {
        {"", "250\r\n", "250"},
        {"10", "5\n", "105"},
        {"7", "\r\n\n", "7"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.clipboard);
        // Setting the text of the field clears its undo history, so each case starts afresh and an
        // Undo cannot reach back into the case before.
        delay->setEditText(QString::fromLatin1(c.before));
        delay->setFocus();
        // Puts the cursor at the end without a selection. A selection left over from taking the
        // focus would be replaced by the paste, giving "5" instead of "105".
        field->end(false);
        QGuiApplication::clipboard()->setText(QString::fromLatin1(c.clipboard));
        QTest::keyClick(delay, Qt::Key_V, Qt::ControlModifier);
        EXPECT_EQ(field->text().toStdString(), c.pasted);
        QTest::keyClick(delay, Qt::Key_Z, Qt::ControlModifier);
        EXPECT_EQ(field->text().toStdString(), c.before) << "after one Undo";
    }
}

// The window is not shown in this test, so the texts and pictures checked here must have been set
// during creation and not on the first paint.
TEST_F(ActionWindowLayoutTest, CopyButtonCarriesItsTextAndPictureRightAfterCreation)
{
    ActionWindow* w = NewWindow();
    MyPicBtnClass* copy = w->LRCopyCB(3);
    EXPECT_EQ(copy->toolTip(), "Copy the right arm values to left");
    const catalogue::Picture arrow = catalogue::GoForwardsmall();
    // Ends the test when the picture is not available, because the next line dereferences it.
    ASSERT_TRUE(arrow);
    EXPECT_EQ(copy->BtnPic, *arrow);
    EXPECT_FALSE(copy->mUp.isNull());
    EXPECT_EQ(w->LRCopyCB(4)->BtnPic, *catalogue::GoBacksmall());
    EXPECT_EQ(w->LRCopyCB(4)->toolTip(), "Copy the left arm to right");
    EXPECT_EQ(w->LRCopyCB(0)->toolTip(), "Body Setting...");
}

TEST_F(ActionWindowLayoutTest, HidingTheRightSideBoxHidesWhatItHolds)
{
    ActionWindow* w = NewWindow();
    w->show();
    // This slider is hidden by default and is shown by hand, so that the check below can prove it
    // does not depend on the right side box.
    w->ServoSLD(15)->show(); // a spare row as the other-motor panel shows it
    w->RightGB()->hide();
    // The list mixes direct children of the box with controls one level deeper, such as
    // ServoSLD(12), which disappears along with the arm box around it.
    const QList<QWidget*> hidden{w->RightST(), w->ServoLA(14), w->ServoLA(18), w->DefaultOV(1), w->LRCopyCB(1),
                                 w->RightArmGB(), w->RightLegGB(), w->ServoSLD(12), w->ServoDV(18), w->ReadServoOV(4)};
    for (QWidget* c : hidden)
        EXPECT_FALSE(c->isVisible()) << c->objectName().toStdString();
    const QList<QWidget*> shown{w->BodyGB(), w->BodyPosBtn(), w->RoboBB(), w->DefaultOV(0), w->DirectionBB(),
                                w->LeftGB(), w->ServoSLD(15)};
    for (QWidget* c : shown)
        EXPECT_TRUE(c->isVisible()) << c->objectName().toStdString();
    // Children hidden only through their parent come back with it, so no separate show call is
    // needed for them.
    w->RightGB()->show();
    EXPECT_TRUE(w->ServoLA(14)->isVisible());
}

TEST_F(ActionWindowLayoutTest, WideningMovesOrStretchesByItsLocks)
{
    ActionWindow* w = NewWindow();
    // An uneven width, so that a control moved by a half or rounded share would not match by
    // chance.
    const int d = 137;
    struct Row {
        QWidget* control;
        int moves;   // how far its left edge goes
        int widens;  // how much wider it gets
    };
    // Three groups: controls that follow the right edge (move by d), controls held at both edges
    // (widen by d) and controls held at the left (neither). InfoST, for example, keeps its left
    // edge and becomes 137 wider.
    const QList<Row> rows = {
        {w->BodyGB(), d, 0}, {w->SkyRT(), d, 0}, {w->CubeCB(), d, 0}, {w->FloorCB(), d, 0},
        {w->BodyGroundingBtn(), d, 0}, {w->GroundingBB(0), d, 0}, {w->GroundingBB(2), d, 0},
        {w->WriteCB(0), d, 0}, {w->SavePoseCB(), d, 0}, {w->MoveReadBB(), d, 0}, {w->Separator4(), d, 0},
        {w->Separator8(), d, 0}, {w->ServoCB(15), d, 0}, {w->ServoSLD(9), d, 0}, {w->ServoST(23), d, 0},
        {w->InfoST(), 0, d}, {w->PlaySLD(), 0, d}, {w->Separator1(), 0, d}, {w->Separator2(), 0, d},
        {w->Separator6(), 0, d}, {w->Separator7(), 0, d},
        {w->PlayPB(), 0, 0}, {w->KillActionPB(), 0, 0}, {w->Separator5(), 0, 0}, {w->Separator3(), 0, 0},
        {w->CameraGB(), 0, 0}, {w->CameraSLD(2), 0, 0}, {w->WriteCB(1), 0, 0}, {w->WriteCmdPM(0), 0, 0},
        {w->WriteDelayCB(), 0, 0}, {w->WriteCmdST(4), 0, 0}, {w->WriteCB(7), 0, 0},
    };
    // The rectangles must be taken before the resize; the loop below matches them to the rows by
    // position.
    QList<QRect> before;
    for (const Row& r : rows)
        before << InContent(w, r.control);
    // Only the width changes, to 937, so every top and height in the table has to stay the same.
    w->ResizeContent(800 + d, 645);
    for (int i = 0; i < rows.size(); ++i) {
        const QRect after = InContent(w, rows[i].control);
        EXPECT_EQ(after, QRect(before[i].left() + rows[i].moves, before[i].top(), before[i].width() + rows[i].widens,
                               before[i].height()))
            << rows[i].control->objectName().toStdString();
    }
    // Inside the panel everything keeps its place in its box.
    EXPECT_EQ(InContent(w, w->ServoDV(0)), QRect(754 + d, 437, 10, 10));
}

TEST_F(ActionWindowLayoutTest, PressesReachTheirHandlersWithTheirControl)
{
    struct Call {
        QString handler;
        QWidget* control;
        int keys;
    };
    QList<Call> calls;
    // The trace is set through a static function and outlives the window, while the callback holds
    // a reference to the local list. It therefore has to be set back to null before this test
    // ends.
    ActionWindowLayout::SetDispatchTrace(
        [&](const char* handler, QWidget* control, int32_t keys) { calls.append({handler, control, keys}); });
    ActionWindow* w = NewWindow();
    w->show();
    // Creating and showing the window has already caused handler calls; only those from the clicks
    // below are wanted.
    calls.clear();
    QTest::mouseClick(w->ServoDV(14), Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
    QTest::mouseClick(w->ReadServoOV(2), Qt::LeftButton, Qt::AltModifier, QPoint(5, 5));
    // The point lies in the upper part of the arrows, so the Up handler is expected and not the
    // one for down.
    QTest::mouseClick(w->ServoLA(13), Qt::LeftButton, Qt::NoModifier, QPoint(6, 3));
    ActionWindowLayout::SetDispatchTrace(nullptr);

    QStringList handlers;
    // Leaves out pointer enter and exit calls and value changes, which accompany the clicks, so
    // that exactly one handler per click remains.
    for (const Call& c : calls)
        if (!c.handler.endsWith("MouseEnter") && !c.handler.endsWith("MouseExit") && !c.handler.endsWith("ValueChanged"))
            handlers << c.handler + " " + c.control->objectName();
    EXPECT_EQ(handlers, (QStringList{"ServoDV_MouseDown ServoDV(14)", "ReadServoOV_MouseDown ReadServoOV(2)",
                                     "ServoLA_Up ServoLA(13)"}));
    // Searches the unfiltered list, because the names collected above no longer carry the key
    // state. The check against end() comes before the iterator is used.
    const auto down = std::find_if(calls.begin(), calls.end(), [](const Call& c) { return c.handler == "ReadServoOV_MouseDown"; });
    ASSERT_NE(down, calls.end());
    EXPECT_TRUE(Qt::KeyboardModifiers::fromInt(down->keys).testFlag(Qt::AltModifier));
}

TEST_F(ActionWindowLayoutTest, WheelMenuAndRowChoicesReachTheirHandlersInTheirOwnWindow)
{
    // The model's tables as the app sets them up, whichever tests ran before in this process:
    // the windows have their robot, so the robot bar's choice re-writes sliders that already
    // show the robot's angles.
    robo3D::Init();
    QStringList calls;
    // Each entry names handler, control and the window the control lives in. The property is read
    // at the moment of the call, so calls made before it is set have no window name; they are
    // cleared below.
    ActionWindowLayout::SetDispatchTrace([&](const char* handler, QWidget* control, int32_t) {
        calls << QString::fromLatin1(handler) + " " + control->objectName() + " " +
                     control->window()->property("test").toString();
    });
    // Two windows hold controls of the same names, so only the window name in the trace can show
    // that an event went to its own window and not to the other.
    ActionWindow* first = NewWindow();
    ActionWindow* second = NewWindow();
    first->setProperty("test", "first");
    second->setProperty("test", "second");
    calls.clear();

    // An angle delta of -120 is one wheel notch towards the user. The event is sent straight to
    // the slider and handled before sendEvent returns, so neither window needs to be shown.
    QWheelEvent wheel(QPointF(5, 5), QPointF(5, 5), QPoint(), QPoint(0, -120), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(second->ServoSLD(7), &wheel);
    QContextMenuEvent menu(QContextMenuEvent::Mouse, QPoint(20, 20));
    QCoreApplication::sendEvent(first->BodyGB(), &menu);
    second->RoboBB()->AddRow("ROBOT#2");
    // Rows count from 0: this chooses the first robot, not the row just added.
    second->RoboBB()->ChooseRow(0);
    second->WriteCB(5)->Event_MouseUp(5, 5); // a click released inside the button
    ActionWindowLayout::SetDispatchTrace(nullptr);

    // The wheel handler declines (for now), so the slider takes the wheel and reports its change;
    // that change posed robot 0, so the robot bar's reload finds the slider at its joint's angle.
    EXPECT_EQ(calls.join(" | ").toStdString(),
              QStringList({"ServoSLD_MouseWheel ServoSLD(7) second", "ServoSLD_ValueChanged ServoSLD(7) second",
                                  "BodyGB_ConstructContextualMenu BodyGB first", "RoboBB_Action RoboBB second",
                                  "WriteCB_Action WriteCB(5) second"}).join(" | ").toStdString());
    // The robot rows as the body settings palette reads and renames them.
    EXPECT_EQ(second->RoboMenuValue(), 0);
    second->SetRoboRowText(0, "Nao");
    EXPECT_EQ(second->RoboBB()->List(0), "Nao");
}

TEST_F(ActionWindowLayoutTest, OpenHandlersRunOnceInCreationOrderAfterEveryControlExists)
{
    QStringList opened;
    // Set before the window is made, because the Open handlers run while NewWindow is creating it.
    // Every other handler is ignored.
    ActionWindowLayout::SetDispatchTrace([&](const char* handler, QWidget* control, int32_t) {
        if (QByteArray(handler).endsWith("_Open"))
            opened << control->objectName();
    });
    ActionWindow* w = NewWindow();
    ActionWindowLayout::SetDispatchTrace(nullptr);
    // Without a single recorded name the loop below would pass without checking anything.
    ASSERT_FALSE(opened.isEmpty());
    // In creation order, and each control once.
    int last = -1;
    for (const QString& name : opened) {
        const int at = w->CreationOrder().indexOf(name);
        // The strict comparison covers three things at once: a name out of order, a name seen
        // twice (at equals last) and a name missing from the creation order (indexOf gives -1,
        // which is not above the starting -1).
        EXPECT_GT(at, last) << name.toStdString();
        last = at;
    }
    // Open also runs for controls that stay hidden, such as this spare slider.
    EXPECT_TRUE(opened.contains("ServoSLD(15)"));
    EXPECT_TRUE(opened.contains("DelRoboBtn"));
    EXPECT_FALSE(opened.contains("ServoStatusOV")); // it binds no Open
}

TEST_F(ActionWindowLayoutTest, NoParkedOrSpareControlShowsAtAnySize)
{
    ActionWindow* w = NewWindow();
    // In a window that is not shown, isVisible is false for every control and the checks below
    // would prove nothing.
    w->show();
    QList<QWidget*> never{w->AmbientSlider(), w->StaticText2(), w->StaticText3(), w->StaticText9(), w->PopupMenu4(),
                          w->WriteCB(2), w->ReverseSpeedCB(), w->BevelButton1(), w->LRCopyCB(0), w->DelRoboBtn(),
                          w->SavePoseSizeBB()};
    // Eight spare servo rows of five controls each add 40 to the 11 controls named above.
    for (int servo : {5, 9, 10, 11, 15, 16, 17, 23})
        never << w->ServoCB(servo) << w->ServoSLD(servo) << w->ServoST(servo) << w->ServoLA(servo) << w->ServoDV(servo);
    // The second size checks that a larger window does not uncover controls parked outside the
    // smaller area.
    for (const QSize size : {QSize(800, 645), QSize(1400, 900)}) {
        w->ResizeContent(size.width(), size.height());
        for (QWidget* c : never)
            EXPECT_FALSE(c->isVisible()) << c->objectName().toStdString() << " at " << size.width();
    }
}

// Measures the text of every visible check box, label and bevel button in the control's own font
// and compares it with the room left for the caption. Other kinds of control leave the text empty
// and are skipped.
TEST_F(ActionWindowLayoutTest, CaptionsFitTheirControlsWithTheFontsGiven)
{
    ActionWindow* w = NewWindow();
    w->show();
    int checked = 0;
    for (const QString& objectName : w->CreationOrder()) {
        const auto [name, index] = Split(objectName);
        QWidget* c = w->Controls().Find(name, index);
        if (!c || !c->isVisible())
            continue;
        QString text;
        int room = c->width();
        if (auto* box = qobject_cast<QCheckBox*>(c)) {
            text = box->text();
            QStyleOptionButton option;
            option.initFrom(box);
            // The box mark and the gap behind it take room from the caption, and their sizes
            // depend on the style. If they were 14 and 6, a box 110 wide would leave 90 for its
            // text.
            room -= box->style()->pixelMetric(QStyle::PM_IndicatorWidth, &option, box) +
                    box->style()->pixelMetric(QStyle::PM_CheckBoxLabelSpacing, &option, box);
        } else if (auto* label = qobject_cast<QLabel*>(c)) {
            text = label->text();
        } else if (auto* bevel = qobject_cast<platform::BevelButton*>(c)) {
            text = bevel->text();
            // A bevel button reports the area for its caption itself, so that width replaces the
            // full control width.
            room = bevel->CaptionRect().width();
        }
        if (text.isEmpty())
            continue;
        ++checked;
        EXPECT_LE(QFontMetrics(c->font()).horizontalAdvance(text), room)
            << c->objectName().toStdString() << " \"" << text.toStdString() << "\"";
    }
    // Makes sure that enough captions were really measured; a hidden window or a failed lookup
    // would otherwise let the loop pass empty.
    EXPECT_GT(checked, 40);
}

TEST_F(ActionWindowLayoutTest, MissingButtonPicturesGiveTheSubstituteFaceAndTheWindowOpens)
{
    QTemporaryDir empty;
    // Points to a folder that was never created inside the temporary one, so no picture can be
    // found there. The pictures are reset afterwards so that ones loaded by earlier tests do not
    // hide the missing folder.
    platform::ResourcesFolder::SetOverride(empty.filePath("NoResources"));
    catalogue::ResetPicturesForTesting();
    ActionWindow* w = NewWindow();
    // Set back before the first assertion, since ASSERT_NE leaves the test at once and the
    // override would otherwise still be in force for later tests.
    platform::ResourcesFolder::SetOverride(QString());
    catalogue::ResetPicturesForTesting();
    ASSERT_NE(w, nullptr);
    for (MyPicBtnClass* button : {w->LRCopyCB(3), w->PlayPB(), w->GroundingBB(1)}) {
        EXPECT_FALSE(button->BtnPic.isNull()) << button->objectName().toStdString(); // the substitute
        // The picture holds face and mask side by side, hence the double width: a button of 20 by
        // 16 needs a substitute of 40 by 16.
        EXPECT_EQ(button->BtnPic.size(), QSize(2 * button->width(), button->height())) // face and mask
            << button->objectName().toStdString();
        EXPECT_FALSE(button->mUp.isNull()) << button->objectName().toStdString();
    }
    EXPECT_EQ(w->LRCopyCB(3)->toolTip(), "Copy the right arm values to left");
}
