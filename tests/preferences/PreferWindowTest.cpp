// The preferences dialog, offscreen, with the real settings files in a temporary folder.
#include "PreferDialogFixture.h"

#include "model/robo3D.h"
#include "platform/ShapeControl.h"
#include "shared/SerialPortInfo.h"
#include "shared/ZylAction.h"
#include "shared/ZylActionPrefer.h"
#include "snapshots/files/SnapPoseModule.h"
#include "support/FakeServices.h"
#include "support/TempSettings.h"
#include "platform/UpDownArrows.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSlider>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

// The smallest model these tests need: one triangle over three points, so the import finds
// something to draw and accepts it. The install tests compare the copied and installed files with
// these bytes exactly.
const QByteArray kStage =
    "3DMetafile ( 1 6 Normal tableofcontents0> )\n"
    "Container (\n  TriMesh ( 1 0 0 0 3 0\n    0 1 2\n    0 0 0\n    1 0 0\n    0 0 1\n  )\n)\n";

// Tests work on the dialog in two ways. Open shows it and leaves it open, for looking at fields
// and pressing single controls; Run hands it to a function that must end it by OK, Cancel or
// closing, after which the test checks the globals and files.
class Prefer : public prefertest::PreferDialogFixture {
protected:
    // LoadFields copies the globals into the fields, so a test that wants to see its own settings
    // must set them before calling this.
    PreferWindow* Open()
    {
        PreferWindow* w = PreferWindow::Instance();
        w->LoadFields();
        w->show();
        return w;
    }
    // The place where OK installs an imported model. The tests read it to tell an install from a
    // refusal or a dropped import.
    QString UserFloor() const { return Maker() + QStringLiteral("/ZylRobo3D/ZylActionFloor.3dmf"); }
    // Writes the model afresh and returns its path. It does not queue the path: the caller must
    // push it to the file dialog's answers before the import row is chosen.
    QString StageFile() const
    {
        const QString path = settings.Documents() + QStringLiteral("/Stage.3dmf");
        testsupport::WriteAll(path, kStage);
        return path;
    }
};

// One expected control. A row is looked up by name and index, then checked for its parent, its
// place and, if given, its text.
struct Place {
    const char* name;
    // -1 for a control that stands alone; from 0 up for a member of an array, such as the four
    // ScaleST labels.
    int index;
    int page; // the group box it lies on, -1 the dialog
    // Measured from the parent's corner, as QWidget::geometry gives it, so a control on a page
    // counts from its group box and not from the dialog.
    int left, top, width, height;
    // nullptr leaves out the text check and, with it, the check that the text fits.
    const char* text;
};

// Texts are compared in full, so the spaces at the end of entries such as "Scale X" neighbours
// "Speed 1 = " and "Quality: " count. Of the ColorOval row only the two ends, 0 and 5, are placed
// here; the colours of all six are checked in LayoutTable.
const Place kPlaces[] = {
    {"SelLb", -1, -1, 5, 15, 140, 185, nullptr},
    {"OkBtn", -1, -1, 459, 219, 80, 20, "OK"},
    {"CancelBtn", -1, -1, 351, 219, 90, 20, "Cancel"},
    {"MiniWinCB", -1, 0, 20, 33, 100, 20, "Mini Window"},
    {"StaticText2", -1, 1, 84, 30, 100, 20, "Speed 1 = "},
    {"AngleUnitEF", -1, 1, 186, 26, 50, 22, nullptr},
    {"LittleArrows1", -1, 1, 242, 26, 13, 23, nullptr},
    {"StaticText3", -1, 1, 265, 30, 66, 20, "degree/sec"},
    {"StaticText5", -1, 1, 49, 58, 135, 20, "HIGHSPEED = Speed "},
    {"HighSpeedEF", -1, 1, 186, 55, 50, 22, nullptr},
    {"LittleArrows2", -1, 1, 242, 55, 13, 23, nullptr},
    {"HasBracketCB", -1, 2, 60, 31, 189, 20, "Use Custom Bracket Color"},
    {"BracketRT", -1, 2, 259, 28, 80, 25, nullptr},
    {"ColorOval", 0, 2, 121, 54, 16, 16, nullptr},
    {"ColorOval", 5, 2, 231, 54, 16, 16, nullptr},
    {"StaticText6", -1, 3, 15, 28, 50, 20, "Name:"},
    {"FloorDataNameST", -1, 3, 70, 27, 199, 22, nullptr},
    {"StaticText1", -1, 3, 259, 30, 61, 20, "Select:"},
    {"PopupMenu1", -1, 3, 327, 27, 23, 20, nullptr},
    {"ScaleST", 0, 3, 8, 60, 57, 20, "Scale:"},
    {"ScaleST", 1, 3, 70, 60, 20, 20, "X:"},
    {"ScaleEF", 0, 3, 95, 57, 30, 22, nullptr},
    {"ScaleST", 2, 3, 129, 60, 20, 20, "Y:"},
    {"ScaleEF", 1, 3, 154, 57, 30, 22, nullptr},
    {"ScaleST", 3, 3, 188, 60, 20, 20, "Z:"},
    {"ScaleEF", 2, 3, 213, 57, 30, 22, nullptr},
    {"StaticText10", -1, 4, 18, 27, 90, 20, "Save Folder: "},
    {"PoseSaveFolderEF", -1, 4, 18, 44, 364, 47, nullptr},
    {"StaticText11", -1, 4, 23, 103, 75, 20, "Quality: "},
    {"QualitySlider", -1, 4, 109, 103, 120, 20, nullptr},
    {"UpDownArrows1", -1, 4, 239, 100, 13, 23, nullptr},
    {"QualityST", -1, 4, 265, 103, 56, 20, nullptr},
    {"PushButton5", -1, 4, 23, 135, 80, 20, "Initialize"},
    {"PushButton6", -1, 4, 283, 135, 90, 20, "Refer..."},
};

// The QAbstractButton branch serves push buttons and check boxes alike. Any other widget gives an
// empty string, so a table row that names a text for such a widget fails.
QString TextOf(QWidget* w)
{
    if (auto* l = qobject_cast<QLabel*>(w))
        return l->text();
    if (auto* b = qobject_cast<QAbstractButton*>(w))
        return b->text();
    return QString();
}

// Checks every row of kPlaces, then the properties that a position cannot show: colours, read-only
// fields, focus and the rows of the floor pop-up.
TEST_F(Prefer, LayoutTable)
{
    PreferWindow* w = Open();
    EXPECT_EQ(w->size(), QSize(560, 259));
    // Equal minimum and maximum sizes mean that the user cannot resize the dialog, which the fixed
    // positions in the table rely on.
    EXPECT_EQ(w->minimumSize(), w->maximumSize());
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Preferences..."));
    for (const Place& p : kPlaces) {
        QWidget* c = w->Controls().Find(QString::fromLatin1(p.name), p.index);
        // Ends the test here when a control is not found, since the lines below use the pointer.
        ASSERT_NE(c, nullptr) << p.name;
        QWidget* expectedParent = p.page < 0 ? static_cast<QWidget*>(w) : static_cast<QWidget*>(w->Gb(p.page));
        EXPECT_EQ(c->parentWidget(), expectedParent) << p.name;
        EXPECT_EQ(c->geometry(), QRect(p.left, p.top, p.width, p.height)) << p.name << " " << p.index;
        if (p.text) {
            EXPECT_EQ(TextOf(c), QString::fromUtf8(p.text)) << p.name;
            if (auto* label = qobject_cast<QLabel*>(c)) // the text fits with the fonts Linux gives
                EXPECT_LE(QFontMetrics(label->font()).horizontalAdvance(label->text().trimmed()), label->width())
                    << p.name;
            // The size hint of a check box takes in the tick box and the gap as well as the text,
            // so it is compared with the width directly.
            if (auto* box = qobject_cast<QCheckBox*>(c))
                EXPECT_LE(box->sizeHint().width(), box->width()) << p.name;
            // The 8 pixels leave room for the button's frame around the text.
            if (auto* button = qobject_cast<QPushButton*>(c))
                EXPECT_LE(QFontMetrics(button->font()).horizontalAdvance(button->text()) + 8, button->width()) << p.name;
        }
        EXPECT_TRUE(c->toolTip().isEmpty()) << p.name;
    }
    // Written as 0xRRGGBB: 0x17A813 is red 23, green 168, blue 19. Later tests expect these same
    // values after a click on oval 0, 1 or 3.
    const uint presets[6] = {0xBE1111, 0x17A813, 0x1E4BBE, 0xB4B4B4, 0x191A19, 0x76388F};
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(w->ColorOval(i)->FillColor(), QColor::fromRgb(presets[i])) << i;
    EXPECT_TRUE(w->FloorDataNameST()->isReadOnly());
    EXPECT_TRUE(w->PoseSaveFolderEF()->isReadOnly());
    EXPECT_FALSE(w->ScaleEF(0)->isReadOnly());
    // A click on the arrows must not take the focus out of the speed field beside them.
    EXPECT_EQ(w->LittleArrows1()->focusPolicy(), Qt::NoFocus);
    EXPECT_EQ(std::make_pair(w->QualitySlider()->minimum(), w->QualitySlider()->maximum()), std::make_pair(25, 100));
    // The floor pop-up: the four plates, a separator and the import row; no row chosen.
    QComboBox* floor = w->PopupMenu1();
    // The separator takes up row 4, so the import row is 5. That is why the import tests call
    // PopupMenu1_Change(5); a plate added to the list would shift that number.
    ASSERT_EQ(floor->count(), 6);
    EXPECT_EQ(floor->itemText(2), QStringLiteral("Green Rect 100x100x1"));
    EXPECT_EQ(floor->itemText(5), QStringLiteral("Select 3DMF File..."));
    // The pop-up itself shows no choice; the name of the current floor stands in FloorDataNameST.
    EXPECT_EQ(floor->currentIndex(), -1);
}

// The list row and the group box of the same number belong together, so both must carry the same
// title.
TEST_F(Prefer, PagesSwitchAndAClearedSelectionGoesBackToGeneral)
{
    PreferWindow* w = Open();
    QListWidget* list = w->SelLb();
    ASSERT_EQ(list->count(), 5);
    const char* rows[] = {"General", "Moter Speed", "Bracket", "Floor", "Pose Snapshot"};
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(list->item(i)->text(), QString::fromLatin1(rows[i]));
        EXPECT_EQ(w->Gb(i)->title(), QString::fromLatin1(rows[i]));
        // Measured against the viewport, which leaves out the list's frame, so that no title is
        // cut off.
        EXPECT_LE(QFontMetrics(list->font()).horizontalAdvance(list->item(i)->text()), list->viewport()->width()) << i;
    }
    // The order jumps forwards and backwards and ends at the first page, so a page that fails to
    // hide again is noticed.
    for (int shown : {0, 3, 4, 1, 0}) {
        list->setCurrentRow(shown);
        for (int i = 0; i < 5; ++i)
            EXPECT_EQ(w->Gb(i)->isVisible(), i == shown) << shown << " " << i;
        EXPECT_EQ(w->Gb(shown)->pos(), QPoint(150, 15));
        // 219 is the top of the OK and Cancel buttons in kPlaces; a taller page would run into
        // them.
        EXPECT_LE(w->Gb(shown)->geometry().bottom(), 219);
    }
    list->setCurrentRow(3);
    // In Qt, clearing the selection does not move the current row. The return to row 0 must
    // therefore come from the dialog, which would otherwise stay at row 3 with nothing selected.
    list->clearSelection();
    EXPECT_EQ(list->currentRow(), 0);
    EXPECT_TRUE(w->Gb(0)->isVisible());
    EXPECT_FALSE(w->Gb(3)->isVisible());
}

// Each value differs from what a fresh start gives, except the floor name and the save folder,
// which show the defaults.
TEST_F(Prefer, LoadShowsTheSettings)
{
    // The field shows whole degrees, rounded and not cut off: 20.7 becomes 21.
    robo3D::SetAngleUnit(20.7);
    robo3D::gHighSpeed = 3;
    robo3D::gHasBracketColor = true;
    robo3D::gBracketColor = QColor(1, 2, 3);
    // The three numbers check the format too: 2 shows as "2" with no decimals, while 1.5 and 0.25
    // keep theirs.
    robo3D::gFloorScale = robo3D::FloorScale{1.5, 2, 0.25};
    ZylAction::gUseMiniWin = true;
    SnapPoseModule::gSnapPoseQuality = 80;
    PreferWindow* w = Open();
    EXPECT_EQ(w->AngleUnitEF()->text(), QStringLiteral("21"));
    EXPECT_EQ(w->HighSpeedEF()->text(), QStringLiteral("10")); // held at its limit
    EXPECT_TRUE(w->HasBracketCB()->isChecked());
    EXPECT_EQ(w->BracketRT()->FillColor(), QColor(1, 2, 3));
    EXPECT_EQ(w->FloorDataNameST()->text(), QStringLiteral("Green Rect 20x20x1"));
    EXPECT_EQ(w->ScaleEF(0)->text(), QStringLiteral("1.5"));
    EXPECT_EQ(w->ScaleEF(1)->text(), QStringLiteral("2"));
    EXPECT_EQ(w->ScaleEF(2)->text(), QStringLiteral("0.25"));
    EXPECT_TRUE(w->MiniWinCB()->isChecked());
    EXPECT_EQ(w->PoseSaveFolderEF()->toPlainText(), settings.Pictures() + QStringLiteral("/ZylSnap"));
    EXPECT_EQ(w->QualitySlider()->value(), 80);
    EXPECT_EQ(w->QualityST()->text(), QStringLiteral("80%"));
}

TEST_F(Prefer, OKStoresWritesTheThreeFilesAndReadsThemBack)
{
    // Set before OK because OK writes the whole preferences file anew: the port is not shown in
    // the dialog, yet its lines must survive.
    ZylAction::gPortInfo = std::make_shared<SerialPortInfo>(QStringLiteral("ttyUSB0"), QStringLiteral("/dev/ttyUSB0"),
                                                            QStringLiteral("/dev/ttyUSB0"));
    // With the files gone beforehand, finding them after OK proves that OK wrote all three.
    QFile::remove(PreferFile());
    QFile::remove(Model3DFile());
    QFile::remove(SnapFile());
    const QString shots = settings.Root() + QStringLiteral("/Shots");
    QDir().mkpath(shots);
    Run([&](PreferWindow* w) {
        w->AngleUnitEF()->setText(QStringLiteral("30"));
        w->HighSpeedEF()->setText(QStringLiteral("44"));
        w->HasBracketCB()->setChecked(true);
        // Takes preset 1, which is the 0x17A813 expected of gBracketColor below.
        w->ColorOval_MouseDown(1);
        w->ScaleEF(0)->setText(QStringLiteral("2"));
        w->ScaleEF(1)->clear(); // stored 0, read back as 1
        w->MiniWinCB()->setChecked(true);
        // The field is read-only for the user, who fills it through "Refer..."; setting it from
        // code still works.
        w->PoseSaveFolderEF()->setPlainText(shots);
        w->QualitySlider()->setValue(90);
        // A real click, not a call of OkBtn_Action, so the link between the button and its handler
        // is tested as well.
        QTest::mouseClick(w->OkBtn(), Qt::LeftButton);
    });
    // The dialog must be gone after OK, so the next call of Instance starts from a new one.
    EXPECT_EQ(PreferWindow::Existing(), nullptr);
    EXPECT_EQ(robo3D::gAngleUnit, 30);
    EXPECT_DOUBLE_EQ(robo3D::gSpeedUnit, 30 * robo3D::gTimeUnit); // the derived unit follows at once
    EXPECT_EQ(robo3D::gHighSpeed, 44);
    EXPECT_TRUE(robo3D::gHasBracketColor);
    EXPECT_EQ(robo3D::gBracketColor, QColor::fromRgb(0x17A813));
    EXPECT_EQ(robo3D::gFloorScale.X, 2);
    EXPECT_EQ(robo3D::gFloorScale.Y, 1);
    EXPECT_TRUE(ZylAction::gUseMiniWin);
    EXPECT_EQ(SnapPoseModule::gSnapPoseFolder, shots);
    EXPECT_EQ(SnapPoseModule::gSnapPoseQuality, 90);
    // The three files, the stored port among them (its lines are written again).
    const QByteArray prefer = testsupport::ReadAll(PreferFile());
    // The file holds each setting as a line with its name followed by a line with its value, which
    // is why the search text spans both lines.
    EXPECT_TRUE(prefer.contains("gUseMiniWin\n1\n"));
    EXPECT_TRUE(prefer.contains("gPortInfo.mName\nttyUSB0\n"));
    ASSERT_TRUE(ZylAction::gPortInfo);
    EXPECT_EQ(ZylAction::gPortInfo->mName, QStringLiteral("ttyUSB0"));
    EXPECT_TRUE(QFileInfo(Model3DFile()).isFile());
    EXPECT_TRUE(testsupport::ReadAll(SnapFile()).contains("gSnapPoseQuality\n90\n"));
    EXPECT_TRUE(testsupport::ReadAll(SnapFile()).contains(shots.toUtf8()));
}

// Three ways out, numbered by way: 0 the Cancel button, 1 closing the window, 2 Escape. The edited
// fields must be dropped each time, while "Initialize" has already changed the folder in memory.
TEST_F(Prefer, CancelEscapeAndTheFrameStoreNothing)
{
    const QByteArray snap = testsupport::ReadAll(SnapFile());
    const QString folder = SnapPoseModule::gSnapPoseFolder;
    SnapPoseModule::gSnapPoseFolder = settings.Root(); // as if set elsewhere
    // Puts the changed folder into the file, so that memory after Initialize (the default folder)
    // and the file (the changed one) differ and can be told apart.
    SnapPoseModule::WritePrefer();
    const QByteArray stored = testsupport::ReadAll(SnapFile());
    for (int way = 0; way < 3; ++way) {
        SCOPED_TRACE(way);
        Run([way](PreferWindow* w) {
            w->AngleUnitEF()->setText(QStringLiteral("50"));
            w->MiniWinCB()->setChecked(true);
            QTest::mouseClick(w->PushButton5(), Qt::LeftButton); // "Initialize" acts at once
            if (way == 0)
                QTest::mouseClick(w->CancelBtn(), Qt::LeftButton);
            else if (way == 1)
                w->close();
            else
                QTest::keyClick(w->AngleUnitEF(), Qt::Key_Escape); // in a field, as a user presses it
            EXPECT_FALSE(w->isVisible());
            if (w->isVisible())
                w->CancelBtn()->click(); // a failure above ends the dialog all the same
        });
        // 20 is the value from the start; the 50 typed above must not arrive.
        EXPECT_EQ(robo3D::gAngleUnit, 20);
        EXPECT_FALSE(ZylAction::gUseMiniWin);
        EXPECT_EQ(SnapPoseModule::gSnapPoseFolder, folder); // reset in memory by Initialize
        EXPECT_EQ(testsupport::ReadAll(SnapFile()), stored); // the file still holds the former one
        // Initialize has reset the folder, so it is changed again; otherwise the next round could
        // not tell whether Initialize did anything.
        SnapPoseModule::gSnapPoseFolder = settings.Root();
    }
    (void)snap;
}

// One step on a speed field: put in the start text, press an arrow or finish the entry, compare
// the text.
struct SpeedCase {
    const char* what;
    bool highSpeed;
    const char* start;
    int arrow; // +1 up, -1 down, 0 the entry is done
    const char* expected;
};

// The table covers both limits and the reading of odd text. The degree field goes no lower than 4
// and the high speed no lower than 10. Of "25abc" the leading 25 counts, so up gives 26; text
// without a number ends at the low limit.
TEST_F(Prefer, SpeedFieldsAndArrows)
{
    const SpeedCase cases[] = {
        {"25abc up", false, "25abc", +1, "26"},
        {"4 down stays 4", false, "4", -1, "4"},
        {"5 down", false, "5", -1, "4"},
        {"999 up", false, "999", +1, "1000"},
        {"an emptied field", false, "", 0, "4"},
        {"2 typed alone", false, "2", 0, "4"},
        {"20.5 is made whole", false, "20.5", 0, "21"},
        {"text", false, "abc", 0, "4"},
        {"high speed 10 down", true, "10", -1, "10"},
        {"high speed 10 up", true, "10", +1, "11"},
        {"high speed emptied", true, "", 0, "10"},
    };
    PreferWindow* w = Open();
    // All cases share one dialog, which works because each puts its own start text into the field
    // first.
    for (const SpeedCase& c : cases) {
        QLineEdit* field = c.highSpeed ? w->HighSpeedEF() : w->AngleUnitEF();
        platform::UpDownArrows* arrows = c.highSpeed ? w->LittleArrows2() : w->LittleArrows1();
        // setText does not emit editingFinished, so the start text stays as it is, even below the
        // limit, until the arrow or the explicit signal below.
        field->setText(QString::fromUtf8(c.start));
        if (c.arrow > 0)
            arrows->PressUp();
        else if (c.arrow < 0)
            arrows->PressDown();
        else
            emit field->editingFinished();
        EXPECT_EQ(field->text(), QString::fromUtf8(c.expected)) << c.what;
    }
    // A cleared field takes "20" typed key by key: the limit waits until the entry is done.
    QLineEdit* speed = w->AngleUnitEF();
    // Were the limit applied at each key, the cleared field would turn into 4 and the two typed
    // digits would follow it, giving 420 in place of 20.
    speed->setFocus();
    speed->selectAll();
    QTest::keyClick(speed, Qt::Key_Backspace);
    QTest::keyClicks(speed, QStringLiteral("20"));
    EXPECT_EQ(speed->text(), QStringLiteral("20"));
    // Leaving the field with Tab finishes the entry; 20 is within the limits and must stay.
    QTest::keyClick(speed, Qt::Key_Tab);
    EXPECT_EQ(speed->text(), QStringLiteral("20"));
}

// OK is the dialog's default button: Return, in the dialog or in a field, presses it and stores
// what the fields hold.
TEST_F(Prefer, ReturnPressesOK)
{
    // Both places are tried because a line edit gets the key first and has to pass it on for the
    // default button to see it.
    for (const bool inField : {false, true}) {
        SCOPED_TRACE(inField ? "in a field" : "in the dialog");
        // Back to 20 for each round: the first stores 50, and without this the second would pass
        // even if Return stored nothing.
        robo3D::SetAngleUnit(20);
        Run([inField](PreferWindow* w) {
            EXPECT_TRUE(w->OkBtn()->isDefault());
            EXPECT_FALSE(w->CancelBtn()->isDefault());
            w->AngleUnitEF()->setText(QStringLiteral("50"));
            if (inField) {
                w->AngleUnitEF()->setFocus();
                QTest::keyClick(w->AngleUnitEF(), Qt::Key_Return);
            } else {
                QTest::keyClick(w, Qt::Key_Return);
            }
            EXPECT_FALSE(w->isVisible());
        });
        EXPECT_EQ(robo3D::gAngleUnit, 50);
    }
}

// The label must follow the slider whether it moves by setValue or by the arrows, and the arrows
// must stop at both ends.
TEST_F(Prefer, QualityArrowsAndLabel)
{
    PreferWindow* w = Open();
    w->QualitySlider()->setValue(100);
    w->UpDownArrows1()->PressUp();
    EXPECT_EQ(w->QualitySlider()->value(), 100);
    EXPECT_EQ(w->QualityST()->text(), QStringLiteral("100%"));
    w->QualitySlider()->setValue(25);
    w->UpDownArrows1()->PressDown();
    EXPECT_EQ(w->QualityST()->text(), QStringLiteral("25%"));
    // One press moves by a single percent, from 25 to 26.
    w->UpDownArrows1()->PressUp();
    EXPECT_EQ(w->QualityST()->text(), QStringLiteral("26%"));
}

TEST_F(Prefer, SwatchAndPresetsLeaveTheCheckBoxAlone)
{
    PreferWindow* w = Open();
    // The swatch and the presets lie on the Bracket page, which is hidden at first. It is shown
    // directly so that they can be clicked.
    w->Gb(2)->show();
    const QColor before = w->BracketRT()->FillColor();
    const bool ticked = w->HasBracketCB()->isChecked();
    QTest::mouseClick(w->BracketRT(), Qt::LeftButton); // the picker is cancelled
    EXPECT_EQ(w->BracketRT()->FillColor(), before);
    // From here on the colour picker answers with this colour; before, with none set, it answered
    // as cancelled.
    services.desktop.pickedColour = QColor(10, 20, 30);
    QTest::mouseClick(w->BracketRT(), Qt::LeftButton);
    EXPECT_EQ(w->BracketRT()->FillColor(), QColor(10, 20, 30));
    QTest::mouseClick(w->ColorOval(3), Qt::LeftButton);
    EXPECT_EQ(w->BracketRT()->FillColor(), QColor::fromRgb(0xB4B4B4));
    EXPECT_EQ(w->HasBracketCB()->isChecked(), ticked);
    // The preset click is repeated with the box the other way round, so neither state of the tick
    // is changed by choosing a colour.
    w->HasBracketCB()->setChecked(!ticked);
    QTest::mouseClick(w->ColorOval(0), Qt::LeftButton);
    EXPECT_EQ(w->HasBracketCB()->isChecked(), !ticked);
    EXPECT_EQ(w->BracketRT()->FillColor(), QColor::fromRgb(0xBE1111));
    EXPECT_EQ(robo3D::gBracketColor, QColor::fromRgb(0xE85366)); // only OK stores it
}

// Follows an import through its two steps: choosing the file makes a copy and shows its name, and
// only OK puts the model in the user floor's place and into the globals.
TEST_F(Prefer, ImportedFloorIsInstalledOnOKAndLoads)
{
    services.fileDialogs.answers.push_back(StageFile());
    Run([](PreferWindow* w) {
        w->PopupMenu1_Change(5);
        EXPECT_EQ(w->FloorDataNameST()->text(), QStringLiteral("Stage.3dmf"));
        // Marks that an import is waiting to be installed by OK.
        EXPECT_TRUE(w->mUse3DMF);
        // The copy lies in a folder of the dialog's own, not under a fixed name in the shared one.
        EXPECT_NE(QFileInfo(w->m3DMFFile).absolutePath(), QDir::tempPath());
        EXPECT_EQ(testsupport::ReadAll(w->m3DMFFile), kStage);
        w->OkBtn_Action();
    });
    EXPECT_EQ(testsupport::ReadAll(UserFloor()), kStage);
    EXPECT_EQ(robo3D::gFloorName, QStringLiteral("Stage.3dmf"));
    // The floor in memory is replaced along with the file, so the new model counts at once and not
    // only after the next start.
    EXPECT_EQ(robo3D::gFloor3D, kStage);
}

TEST_F(Prefer, ABuiltInFloorOrACancelledImport)
{
    // An earlier user model, there to show whether OK touches the file when no import is waiting.
    ASSERT_TRUE(testsupport::WriteAll(UserFloor(), "old model"));
    // Answers are used up in order: the first import gets the model, the second an empty path,
    // which stands for a cancelled dialog.
    services.fileDialogs.answers = {StageFile(), QString()};
    Run([](PreferWindow* w) {
        w->PopupMenu1_Change(5);
        ASSERT_TRUE(w->mUse3DMF);
        // Kept to show that the cancelled second import leaves the first copy in use and does not
        // make another.
        const QString copy = w->m3DMFFile;
        w->PopupMenu1_Change(5); // cancelled: nothing changes
        EXPECT_TRUE(w->mUse3DMF);
        EXPECT_EQ(w->m3DMFFile, copy);
        EXPECT_EQ(w->FloorDataNameST()->text(), QStringLiteral("Stage.3dmf"));
        w->PopupMenu1_Change(2); // a built-in plate drops the import
        EXPECT_FALSE(w->mUse3DMF);
        EXPECT_EQ(w->FloorDataNameST()->text(), QStringLiteral("Green Rect 100x100x1"));
        w->OkBtn_Action();
    });
    // Choosing a built-in plate changes the floor's name only; the user's model file stays as it
    // was.
    EXPECT_EQ(testsupport::ReadAll(UserFloor()), QByteArray("old model"));
    EXPECT_EQ(robo3D::gFloorName, QStringLiteral("Green Rect 100x100x1"));
}

TEST_F(Prefer, AFailedInstallKeepsTheOldModelAndFloor)
{
    // The user floor's place is taken by a folder: the install cannot replace it.
    QDir().mkpath(UserFloor());
    services.fileDialogs.answers.push_back(StageFile());
    Run([](PreferWindow* w) {
        w->PopupMenu1_Change(5);
        // The import itself succeeds here; the failure comes only when OK tries to put the copy in
        // place.
        w->OkBtn_Action();
    });
    EXPECT_TRUE(QFileInfo(UserFloor()).isDir());
    // The name must not change to "Stage.3dmf" when the model was not installed, or name and floor
    // would no longer agree.
    EXPECT_EQ(robo3D::gFloorName, QStringLiteral("Green Rect 20x20x1"));
    ASSERT_EQ(services.messages.shown.size(), 1);
    EXPECT_TRUE(services.messages.shown[0].contains(QStringLiteral("could not be installed")));
}

// A floor model that cannot be read is refused when it is chosen, with the reader's reason:
// nothing is installed and the floor stays, after OK and at a later start.
TEST_F(Prefer, ABinaryFloorModelIsRefusedAndTheFloorStays)
{
    QByteArray binary(4096, '\0');
    // 37 is odd, so the low byte of i * 37 runs through all 256 values every 256 steps, zero bytes
    // and control codes included; i = 7 gives 259, stored as 3. No text reader can take this for a
    // model.
    for (int i = 0; i < binary.size(); ++i)
        binary[i] = char(i * 37);
    const QString path = settings.Documents() + QStringLiteral("/Broken.3dmf");
    ASSERT_TRUE(testsupport::WriteAll(path, binary));
    services.fileDialogs.answers.push_back(path);
    Run([](PreferWindow* w) {
        w->PopupMenu1_Change(5);
        EXPECT_FALSE(w->mUse3DMF);
        EXPECT_EQ(w->FloorDataNameST()->text(), QStringLiteral("Green Rect 20x20x1"));
        w->OkBtn_Action();
    });
    // There was no user floor before, so even an empty file here would mean that the refused
    // import had been installed.
    EXPECT_FALSE(QFileInfo::exists(UserFloor()));
    EXPECT_EQ(robo3D::gFloorName, QStringLiteral("Green Rect 20x20x1"));
    ASSERT_EQ(services.messages.shown.size(), 1);
    EXPECT_TRUE(services.messages.shown[0].contains(QDir::toNativeSeparators(path)));
    EXPECT_TRUE(services.messages.shown[0].contains(QStringLiteral("not text")));
    // A later start reads the settings without a word.
    robo3D::Init();
    ZylAction::ReadPrefer();
    EXPECT_EQ(robo3D::gFloorName, QStringLiteral("Green Rect 20x20x1"));
    // Still the one message from the refusal: the second reading of the settings adds none.
    EXPECT_EQ(services.messages.shown.size(), 1);
}

// The chosen path names no file, so the import stops before the dialog takes anything over: the
// flag and the shown floor name stay as they were.
TEST_F(Prefer, AnImportThatCannotBeCopiedIsTold)
{
    services.fileDialogs.answers.push_back(settings.Documents() + QStringLiteral("/missing.3dmf"));
    PreferWindow* w = Open();
    w->PopupMenu1_Change(5);
    EXPECT_FALSE(w->mUse3DMF);
    EXPECT_EQ(w->FloorDataNameST()->text(), QStringLiteral("Green Rect 20x20x1"));
    EXPECT_EQ(services.messages.shown.size(), 1);
}

TEST_F(Prefer, ReferChoosesAFolderAndACancelKeepsThePath)
{
    PreferWindow* w = Open();
    const QString before = w->PoseSaveFolderEF()->toPlainText();
    // No answer has been queued, so the folder dialog returns as if cancelled.
    w->PushButton6_Action(); // cancelled
    EXPECT_EQ(w->PoseSaveFolderEF()->toPlainText(), before);
    services.fileDialogs.answers.push_back(settings.Documents());
    w->PushButton6_Action();
    EXPECT_EQ(w->PoseSaveFolderEF()->toPlainText(), settings.Documents());
}

} // namespace
