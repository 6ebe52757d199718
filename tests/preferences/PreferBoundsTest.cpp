// Odd values in the three settings files (what is read, what the dialog shows, what its OK
// stores), values out of bounds typed into the dialog, and OK when the settings folders cannot
// be written. The real dialog, offscreen, on the real files in a temporary folder.
#include "PreferDialogFixture.h"

#include "catalogue/PartModels.h"
#include "model/robo3D.h"
#include "platform/UpDownArrows.h"
#include "shared/ZylAction.h"
#include "shared/ZylActionPrefer.h"
#include "snapshots/files/SnapPoseModule.h"
#include "support/FakeServices.h"
#include "support/FileSizeLimit.h"
#include "support/TempSettings.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSlider>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>
#include <optional>

namespace {

// The base SetUp has already read the settings when a test body starts, so a test that rewrites a
// file must trigger the read again itself before it opens the dialog.
class PreferBounds : public prefertest::PreferDialogFixture {
protected:
    // The defaults are on disk before the first read.
    void BeforeRead() override { ZylAction::WritePrefer(); }
    // Opens the dialog on the settings as they are, looks at it, then presses OK.
    void LookAndOK(std::function<void(PreferWindow*)> look)
    {
        // The look runs inside the dialog's modal loop, before the click on OK, so the window is
        // still alive for it. Run returns only after the loop has ended, which keeps the callers'
        // captures by reference valid.
        Run([look](PreferWindow* w) {
            look(w);
            QTest::mouseClick(w->OkBtn(), Qt::LeftButton);
        });
    }
    // The value line after a key line of a settings file.
    static QByteArray Stored(const QString& file, const char* key)
    {
        // A key sits on one line and its value on the next: "gSnapPoseQuality\n25\n" splits into
        // the key, "25" and an empty piece, so the key is found at 0 and piece 1 is returned. The
        // key must match a whole line.
        const QList<QByteArray> lines = testsupport::ReadAll(file).split('\n');
        const qsizetype at = lines.indexOf(QByteArray(key));
        // A key that is absent, or that is the last piece with nothing after it, gives a readable
        // marker instead of an index past the end.
        return at < 0 || at + 1 >= lines.size() ? QByteArray("(missing)") : lines[at + 1];
    }
};

// ---- ZylRobo3D.prf -------------------------------------------------------------------------

enum class Field { AngleUnit, HighSpeed, ScaleX, ScaleY, ScaleZ };

// Returning double lets one table cover whole numbers and scales alike; 2147483647 fits a double
// exactly, so the tests can compare with EXPECT_EQ.
double Global(Field f)
{
    switch (f) {
    case Field::AngleUnit: return robo3D::gAngleUnit;
    case Field::HighSpeed: return robo3D::gHighSpeed;
    case Field::ScaleX: return robo3D::gFloorScale.X;
    case Field::ScaleY: return robo3D::gFloorScale.Y;
    case Field::ScaleZ: return robo3D::gFloorScale.Z;
    }
    return 0;
}

// The dialog side of Global: the same Field picks the edit that shows that global. A new
// enumerator needs a case in both functions, or this one returns null and the tests dereference
// it.
QLineEdit* Edit(PreferWindow* w, Field f)
{
    switch (f) {
    case Field::AngleUnit: return w->AngleUnitEF();
    case Field::HighSpeed: return w->HighSpeedEF();
    case Field::ScaleX: return w->ScaleEF(0);
    case Field::ScaleY: return w->ScaleEF(1);
    case Field::ScaleZ: return w->ScaleEF(2);
    }
    return nullptr;
}

// Follows one value from the file to the global, to the dialog's field and back to the file. With
// gAngleUnit at 20.7 the global keeps 20.7, the field shows "21", and OK stores the 21 that was
// shown.
struct Model3DCase {
    const char* key;
    const char* value; // the value line in the file
    Field field;
    double read;       // the global after reading
    const char* shown; // the dialog's field
    const char* stored; // the value line after OK
};

TEST_F(PreferBounds, OddValuesInTheModel3DFile)
{
    // Scales are corrected in two ways: a positive one is pulled to the nearest bound (0.001 to
    // 0.01, 1e999 to 1000), while zero, a negative or a word becomes 1. Speeds are pulled to the
    // nearest bound, so 5 becomes 10 and an angle unit of -1e999 becomes 4.
    const Model3DCase cases[] = {
        {"gFloorScaleX", "1e999", Field::ScaleX, 1000, "1000", "1000"},
        {"gFloorScaleX", "2.5", Field::ScaleX, 2.5, "2.5", "2.5"},
        {"gFloorScaleX", "0.001", Field::ScaleX, 0.01, "0.01", "0.01"},
        {"gFloorScaleY", "0", Field::ScaleY, 1, "1", "1"},
        {"gFloorScaleY", "1000", Field::ScaleY, 1000, "1000", "1000"},
        {"gFloorScaleZ", "-2", Field::ScaleZ, 1, "1", "1"},
        {"gFloorScaleZ", "abc", Field::ScaleZ, 1, "1", "1"},
        {"gFloorScaleZ", "-1e999", Field::ScaleZ, 1, "1", "1"},
        {"gHighSpeed", "1e400", Field::HighSpeed, 2147483647, "2147483647", "2147483647"},
        {"gHighSpeed", "5", Field::HighSpeed, 10, "10", "10"},
        {"gHighSpeed", "3000000000", Field::HighSpeed, 2147483647, "2147483647", "2147483647"},
        {"gAngleUnit", "2", Field::AngleUnit, 4, "4", "4"},
        {"gAngleUnit", "20.7", Field::AngleUnit, 20.7, "21", "21"},
        {"gAngleUnit", "1e999", Field::AngleUnit, 2147483647, "2147483647", "2147483647"},
        {"gAngleUnit", "-1e999", Field::AngleUnit, 4, "4", "4"},
    };
    for (const Model3DCase& c : cases) {
        const QString what = QStringLiteral("%1 %2").arg(QLatin1String(c.key), QLatin1String(c.value));
        // The file written next holds a single key, so the other globals must go back to their
        // defaults here or they would carry over from the previous row.
        robo3D::Init();
        ASSERT_TRUE(testsupport::WriteAll(Model3DFile(), QByteArray(c.key) + '\n' + c.value + '\n'));
        ZylAction::ReadPrefer();
        EXPECT_EQ(Global(c.field), c.read) << what.toStdString();
        LookAndOK([&](PreferWindow* w) { EXPECT_EQ(Edit(w, c.field)->text(), QLatin1String(c.shown)) << what.toStdString(); });
        // Null shows that OK was accepted: the window closed, and Run delivered its deferred
        // deletion.
        EXPECT_EQ(PreferWindow::Existing(), nullptr) << what.toStdString();
        EXPECT_EQ(Stored(Model3DFile(), c.key), QByteArray(c.stored)) << what.toStdString();
    }
    // Messages add up over the whole test, so one check after the loop covers each row: odd values
    // in the file are corrected without telling the user.
    EXPECT_TRUE(services.messages.shown.isEmpty()) << services.messages.shown.join(QLatin1Char('|')).toStdString();
}

// ---- ZylSnap.prf ---------------------------------------------------------------------------

TEST_F(PreferBounds, OddQualitiesInTheSnapshotFile)
{
    // Qualities stay within 25 to 100. A fraction is cut off, not rounded: 80.9 reads as 80. A
    // word such as "abc" gives the lower bound.
    const struct {
        const char* value;
        int read;
        const char* label;
        const char* stored;
    } cases[] = {
        {"-5", 25, "25%", "25"},     {"0", 25, "25%", "25"},      {"24", 25, "25%", "25"},
        {"80.9", 80, "80%", "80"},   {"101", 100, "100%", "100"}, {"1e999", 100, "100%", "100"},
        {"abc", 25, "25%", "25"},
    };
    for (const auto& c : cases) {
        // Releasing before InitSnapPose repeats the order of the fixture's SetUp, so each row
        // starts from the module's released state.
        SnapPoseModule::ReleaseGlobals();
        ASSERT_TRUE(testsupport::WriteAll(SnapFile(), QByteArray("gSnapPoseQuality\n") + c.value + '\n'));
        SnapPoseModule::InitSnapPose();
        EXPECT_EQ(SnapPoseModule::gSnapPoseQuality, c.read) << c.value;
        LookAndOK([&](PreferWindow* w) {
            EXPECT_EQ(w->QualitySlider()->value(), c.read) << c.value;
            EXPECT_EQ(w->QualityST()->text(), QLatin1String(c.label)) << c.value;
        });
        EXPECT_EQ(Stored(SnapFile(), "gSnapPoseQuality"), QByteArray(c.stored)) << c.value;
    }
}

// ---- ZylAction.prf -------------------------------------------------------------------------

TEST_F(PreferBounds, OddMiniWindowValuesInThePreferencesFile)
{
    // "1", "yes" and "TRUE" count as on and the remaining rows as off, "2" included. OK then
    // writes the plain form, so "yes" in the file turns into "1".
    const struct {
        const char* value;
        bool read;
        const char* stored;
    } cases[] = {
        {"1", true, "1"}, {"yes", true, "1"}, {"TRUE", true, "1"}, {"2", false, "0"},
        {"", false, "0"}, {"-1e999", false, "0"}, {"no", false, "0"},
    };
    for (const auto& c : cases) {
        // Starting from the opposite value means the read has to set the flag; a value that was
        // simply ignored would fail the check.
        ZylAction::gUseMiniWin = !c.read;
        ASSERT_TRUE(testsupport::WriteAll(PreferFile(), QByteArray("gUseMiniWin\n") + c.value + '\n'));
        ZylAction::ReadPrefer();
        EXPECT_EQ(ZylAction::gUseMiniWin, c.read) << c.value;
        LookAndOK([&](PreferWindow* w) { EXPECT_EQ(w->MiniWinCB()->isChecked(), c.read) << c.value; });
        EXPECT_EQ(Stored(PreferFile(), "gUseMiniWin"), QByteArray(c.stored)) << c.value;
    }
}

// ---- typed into the dialog -----------------------------------------------------------------

TEST_F(PreferBounds, ValuesNoRobotOrFloorCanHaveAreRefusedNamingTheField)
{
    // For a refused row the stored value is a filler, since the global is compared with its
    // earlier value instead. The page is checked only for refused rows.
    struct Case {
        Field field;
        const char* typed;
        const char* message; // empty: taken
        double stored;
        int page;
    };
    // The bounds themselves are taken: 0.01, 1000 and 2147483647 pass, while 1000.5 and 2147483648
    // are refused. A scale of 0.001 is raised to 0.01 when read from the file, but typed here it
    // is refused.
    const Case cases[] = {
        {Field::ScaleX, "1e999", "Floor scale X must be a number from 0.01 to 1000.", 0, 3},
        {Field::ScaleY, "0.001", "Floor scale Y must be a number from 0.01 to 1000.", 0, 3},
        {Field::ScaleZ, "1000.5", "Floor scale Z must be a number from 0.01 to 1000.", 0, 3},
        {Field::HighSpeed, "1e400", "HIGHSPEED speed must be a number from 10 to 2147483647.", 0, 1},
        {Field::AngleUnit, "2147483648", "Speed 1 (degree/sec) must be a number from 4 to 2147483647.", 0, 1},
        {Field::ScaleX, "1000", "", 1000, 3},
        {Field::ScaleY, "0.01", "", 0.01, 3},
        {Field::ScaleZ, "", "", 1, 3}, // an empty scale field stores 0, taken as 1
        {Field::HighSpeed, "2147483647", "", 2147483647, 1},
        {Field::AngleUnit, "2", "", 4, 1}, // below its floor: the field's own rule puts the floor back
    };
    for (const Case& c : cases) {
        robo3D::Init();
        // The list lives as long as the test, so it is emptied for the count of one below to
        // belong to this row alone.
        services.messages.shown.clear();
        const double before = Global(c.field);
        const bool refused = *c.message != '\0';
        Run([&](PreferWindow* w) {
            // Starting on page 0 proves that the refusal itself moved to the field's page, as the
            // refused rows expect page 1 or 3.
            w->SelLb()->setCurrentRow(0);
            Edit(w, c.field)->setText(QString::fromLatin1(c.typed));
            QTest::mouseClick(w->OkBtn(), Qt::LeftButton);
            // An accepted OK ends the dialog, so the window is left alone from here on.
            if (!refused)
                return;
            // Still open, on the field's page, the typed text as it was, nothing stored.
            EXPECT_TRUE(w->isVisible()) << c.typed;
            EXPECT_EQ(w->SelLb()->currentRow(), c.page) << c.typed;
            EXPECT_TRUE(w->Gb(c.page)->isVisible()) << c.typed;
            EXPECT_EQ(Edit(w, c.field)->text(), QString::fromLatin1(c.typed));
            EXPECT_EQ(Global(c.field), before) << c.typed;
            // A refused OK leaves the modal loop running; without this click Run would not return.
            QTest::mouseClick(w->CancelBtn(), Qt::LeftButton);
        });
        EXPECT_EQ(PreferWindow::Existing(), nullptr) << c.typed;
        if (refused) {
            ASSERT_EQ(services.messages.shown.size(), 1) << c.typed;
            EXPECT_EQ(services.messages.shown[0], QString::fromLatin1(c.message));
            // Compared once more after Cancel, so neither the refusal nor the closing may have
            // changed the global.
            EXPECT_EQ(Global(c.field), before) << c.typed;
        } else {
            EXPECT_TRUE(services.messages.shown.isEmpty()) << c.typed;
            EXPECT_EQ(Global(c.field), c.stored) << c.typed;
        }
    }
}

TEST_F(PreferBounds, SpeedArrowsStopAtTheLargestWholeNumber)
{
    // No modal loop is needed here, so the window is used directly and LoadFields fills it. It is
    // never closed; the fixture's TearDown deletes it.
    PreferWindow* w = PreferWindow::Instance();
    w->LoadFields();
    w->HighSpeedEF()->setText(QStringLiteral("2147483647"));
    // One step up from the largest 32-bit signed number would overflow, so the text must stay. The
    // step down then gives 2147483646, which shows the arrows still work at the limit.
    w->LittleArrows2()->PressUp();
    EXPECT_EQ(w->HighSpeedEF()->text(), QStringLiteral("2147483647"));
    w->LittleArrows2()->PressDown();
    EXPECT_EQ(w->HighSpeedEF()->text(), QStringLiteral("2147483646"));
    // A number past it is left as typed when the entry is done: OK refuses it by name.
    w->AngleUnitEF()->setText(QStringLiteral("1e400"));
    // setText does not emit editingFinished, so the signal is sent by hand to run whatever follows
    // a finished entry.
    emit w->AngleUnitEF()->editingFinished();
    EXPECT_EQ(w->AngleUnitEF()->text(), QStringLiteral("1e400"));
}

// ---- folders that cannot be written ---------------------------------------------------------

TEST_F(PreferBounds, OKWithFoldersThatCannotBeWrittenKeepsTheChoiceForTheRun)
{
    const QString folders[] = {Maker() + QStringLiteral("/ZylAction"), Maker() + QStringLiteral("/ZylRobo3D"),
                               Maker() + QStringLiteral("/ZylSnap")};
    const QString files[] = {PreferFile(), Model3DFile(), SnapFile()};
    QByteArray before[3];
    for (int i = 0; i < 3; ++i) {
        before[i] = testsupport::ReadAll(files[i]);
        // An empty result would also match a file that was never there, and the comparison after
        // the dialog would then prove nothing.
        ASSERT_FALSE(before[i].isEmpty()) << files[i].toStdString();
    }
    for (const QString& folder : folders)
        QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    // Root writes into read-only folders: a file-size limit makes the writes fail for root too.
    std::optional<testsupport::ScopedFileSizeLimit> limit;
    // The probe tries the first folder after its write permission is gone. If it opens anyway,
    // permissions alone won't stop the dialog's writes, so the probe is removed and the limit is
    // set.
    if (QFile probe(folders[0] + QStringLiteral("/probe")); probe.open(QIODevice::WriteOnly)) {
        probe.close();
        QFile::remove(folders[0] + QStringLiteral("/probe"));
        limit.emplace(1);
    }
    Run([](PreferWindow* w) {
        w->AngleUnitEF()->setText(QStringLiteral("30"));
        w->HighSpeedEF()->setText(QStringLiteral("44"));
        w->PopupMenu1_Change(1); // Green Rect 50x50x1
        w->ScaleEF(0)->setText(QStringLiteral("2.5"));
        w->ScaleEF(1)->setText(QStringLiteral("3"));
        w->ScaleEF(2)->clear(); // 0, taken as 1 without a read-back too
        w->MiniWinCB()->setChecked(true);
        w->QualitySlider()->setValue(90);
        QTest::mouseClick(w->OkBtn(), Qt::LeftButton);
    });
    // Both barriers come down before the checks, because a failing ASSERT below leaves the test at
    // once and would skip restoring the permissions.
    limit.reset();
    for (const QString& folder : folders)
        QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);

    EXPECT_EQ(PreferWindow::Existing(), nullptr);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(testsupport::ReadAll(files[i]), before[i]) << files[i].toStdString();
    // One message: kept, not saved, and which files.
    ASSERT_EQ(services.messages.shown.size(), 1);
    // The failed writes are gathered into a single message, so its text has to name the files
    // concerned.
    const QString message = services.messages.shown[0];
    EXPECT_TRUE(message.startsWith(QStringLiteral("The settings could not be saved. They are kept until you quit ZylAction.")))
        << message.toStdString();
    EXPECT_TRUE(message.contains(QStringLiteral("ZylAction.prf"))) << message.toStdString();
    EXPECT_TRUE(message.contains(QStringLiteral("ZylSnap.prf"))) << message.toStdString();
    // What the user chose is in force for the run.
    EXPECT_EQ(robo3D::gAngleUnit, 30);
    // The speed unit is derived from the angle unit, so this shows it was recomputed although
    // nothing could be saved. The comparison allows for rounding in the product.
    EXPECT_DOUBLE_EQ(robo3D::gSpeedUnit, 30 * robo3D::gTimeUnit);
    EXPECT_EQ(robo3D::gHighSpeed, 44);
    EXPECT_EQ(robo3D::gFloorScale.X, 2.5);
    EXPECT_EQ(robo3D::gFloorScale.Y, 3);
    EXPECT_EQ(robo3D::gFloorScale.Z, 1);
    EXPECT_EQ(robo3D::gFloorName, QStringLiteral("Green Rect 50x50x1"));
    EXPECT_EQ(robo3D::gFloor3D, catalogue::GreenRect50());
    EXPECT_TRUE(ZylAction::gUseMiniWin);
    EXPECT_EQ(SnapPoseModule::gSnapPoseQuality, 90);
    // And the next opening shows it.
    Run([](PreferWindow* w) {
        // The first window is gone and the files still hold the old values, so these texts can
        // only come from the globals kept in memory.
        EXPECT_EQ(w->AngleUnitEF()->text(), QStringLiteral("30"));
        EXPECT_EQ(w->HighSpeedEF()->text(), QStringLiteral("44"));
        EXPECT_EQ(w->FloorDataNameST()->text(), QStringLiteral("Green Rect 50x50x1"));
        EXPECT_EQ(w->ScaleEF(0)->text(), QStringLiteral("2.5"));
        EXPECT_TRUE(w->MiniWinCB()->isChecked());
        EXPECT_EQ(w->QualitySlider()->value(), 90);
        QTest::mouseClick(w->CancelBtn(), Qt::LeftButton);
    });
}

} // namespace
