// The snapshot settings: defaults, the first-run file, the reader's rules and the round trip.
#include "snapshots/files/SnapPoseModule.h"

#include "platform/NilObjectError.h"
#include "platform/UserFolders.h"
#include "support/FakeServices.h"
#include "support/TempSettings.h"

#include <QDir>
#include <QFileInfo>

#include <gtest/gtest.h>

using namespace SnapPoseModule;
using platform::UserFolders;

namespace {

class SnapPrefer : public ::testing::Test {
protected:
    // The settings are globals that outlive a test, so they are released before and after each
    // one. The members below are built before SetUp and destroyed after TearDown, so both releases
    // run while the temporary folders and fake services exist.
    void SetUp() override { ReleaseGlobals(); }
    void TearDown() override { ReleaseGlobals(); }
    QString PreferPath() const
    {
        return settings.Preferences() + QStringLiteral("/Brenmoor Utilities/ZylSnap/ZylSnap.prf");
    }
    QString DefaultFolder() const { return settings.Pictures() + QStringLiteral("/ZylSnap"); }
    // Defaults and folder in place, then the file given read.
    void ReadFile(const QByteArray& content)
    {
        // A failed ASSERT returns from this helper only: InitSnapPose is then skipped, but the
        // calling test carries on with its own checks.
        ASSERT_TRUE(testsupport::WriteAll(PreferPath(), content));
        InitSnapPose();
    }

    testsupport::TempSettings settings;
    testsupport::ScopedServices services;
};

TEST_F(SnapPrefer, FirstRunWritesTheDefaultsByteForByte)
{
    EXPECT_EQ(gSnapPoseQuality, 0); // zero values until start-up
    EXPECT_TRUE(gSnapPoseFolder.isEmpty());
    InitSnapPose();
    // Twelve settings in a fixed order, each as a key line followed by a value line. The folder
    // depends on the temporary root, so the text is put together at run time.
    const QByteArray expected = "gSnapPoseBold\n1\ngSnapPoseItalic\n0\ngSnapPoseUnderline\n0\ngSnapPoseFolder\n" +
                                DefaultFolder().toUtf8() +
                                "\ngSnapPoseQuality\n75\ngSnapPosePicSize\n200\ngSnapPoseTextFont\nSystem\n"
                                "gSnapPoseTextSize\n16\ngSnapPoseTextColor\n255/0/0\ngSnapPoseDrawWidth\n180\n"
                                "gSnapPoseX\n10\ngSnapPoseY\n20\n";
    EXPECT_EQ(testsupport::ReadAll(PreferPath()), expected);
    // 12 settings times 2 lines gives 24, which also holds the last value to ending in a line
    // break.
    EXPECT_EQ(testsupport::ReadAll(PreferPath()).count('\n'), 24);
    EXPECT_TRUE(QFileInfo(DefaultFolder()).isDir());
    EXPECT_EQ(gSnapPoseFolder, DefaultFolder());
    EXPECT_EQ(gSnapPrefer, PreferPath());
    EXPECT_EQ(gSnapPoseTextColor, QColor(255, 0, 0));
}

// A row gives the expected value even of settings its file does not mention, so it also checks
// that those keep their defaults: bold on, System 16 in red, position 10/20.
struct ReadCase {
    const char* what;
    QByteArray file;
    bool bold, italic, underline;
    const char* font;
    int32_t size;
    QColor colour;
    int32_t x, y;
};

TEST_F(SnapPrefer, ReadTable)
{
    // Worked rows: in "gSomething, gSnapPoseX, gSnapPoseY, 77" the unknown key uses up gSnapPoseX
    // as its value, so X stays 10 and Y becomes 77. "42.9px" is cut to 42. In "300/-5/abc" the
    // fields become 255, 0 and 0.
    const ReadCase cases[] = {
        {"keys in capitals, LF", "GSNAPPOSEBOLD\n0\ngsnapposeitalic\nTRUE\nGSnapPoseX\n33\n", false, true, false,
         "System", 16, QColor(255, 0, 0), 33, 20},
        {"CR line ends", "gSnapPoseUnderline\ryes\rgSnapPoseTextColor\r0/128/255\r", true, false, true, "System", 16,
         QColor(0, 128, 255), 10, 20},
        {"CR LF line ends", "gSnapPoseTextFont\r\nCourier\r\ngSnapPoseTextSize\r\n24\r\n", true, false, false,
         "Courier", 24, QColor(255, 0, 0), 10, 20},
        {"Booleans: no, false and empty are false", "gSnapPoseBold\nno\ngSnapPoseItalic\nfalse\ngSnapPoseUnderline\n\n",
         false, false, false, "System", 16, QColor(255, 0, 0), 10, 20},
        {"a colour with one field, numbers with tails", "gSnapPoseTextColor\n255\ngSnapPoseY\n42.9px\n", true, false,
         false, "System", 16, QColor(255, 0, 0), 10, 42},
        {"colour fields out of range are held", "gSnapPoseTextColor\n300/-5/abc\n", true, false, false, "System", 16,
         QColor(255, 0, 0), 10, 20},
        {"unknown keys take their value line along", "gSomething\ngSnapPoseX\ngSnapPoseY\n77\n", true, false, false,
         "System", 16, QColor(255, 0, 0), 10, 77},
        {"a key on the last line takes an empty value", "gSnapPoseX\n12\ngSnapPoseTextFont", true, false, false, "",
         16, QColor(255, 0, 0), 12, 20},
        {"an empty file changes nothing", "", true, false, false, "System", 16, QColor(255, 0, 0), 10, 20},
        {"binary garbage changes nothing", QByteArray("\x00\xff\xfe\x01gSnap\x00\x80\x81", 11), true, false, false,
         "System", 16, QColor(255, 0, 0), 10, 20},
    };
    for (const ReadCase& c : cases) {
        // Clears what the row before has set, so that a value cannot pass merely because it was
        // left over.
        ReleaseGlobals();
        ReadFile(c.file);
        EXPECT_EQ(gSnapPoseBold, c.bold) << c.what;
        EXPECT_EQ(gSnapPoseItalic, c.italic) << c.what;
        EXPECT_EQ(gSnapPoseUnderline, c.underline) << c.what;
        EXPECT_EQ(gSnapPoseTextFont, QString::fromUtf8(c.font)) << c.what;
        EXPECT_EQ(gSnapPoseTextSize, c.size) << c.what;
        EXPECT_EQ(gSnapPoseTextColor, c.colour) << c.what;
        EXPECT_EQ(gSnapPoseX, c.x) << c.what;
        EXPECT_EQ(gSnapPoseY, c.y) << c.what;
        // No row names the folder or the quality, so both must still hold what InitSnapPose gave
        // them before reading.
        EXPECT_EQ(gSnapPoseFolder, DefaultFolder()) << c.what;
        EXPECT_EQ(gSnapPoseQuality, 75) << c.what;
        // Reading never rewrites the file.
        EXPECT_EQ(testsupport::ReadAll(PreferPath()), c.file) << c.what;
    }
}

TEST_F(SnapPrefer, StoredFolder)
{
    const QString other = settings.Root() + QStringLiteral("/Elsewhere");
    // The folder has to exist: a stored path is taken only if it is there. "/gone" below is
    // deliberately not created and so falls back to the default, as does a relative path.
    QDir().mkpath(other);
    const struct {
        QByteArray value;
        QString expected;
    } cases[] = {
        {other.toUtf8(), other},
        {"Not Exists", DefaultFolder()},
        {"", DefaultFolder()},
        {(settings.Root() + QStringLiteral("/gone")).toUtf8(), DefaultFolder()},
        {"relative/folder", DefaultFolder()},
    };
    for (const auto& c : cases) {
        ReleaseGlobals();
        ReadFile("gSnapPoseFolder\n" + c.value + "\n");
        EXPECT_EQ(gSnapPoseFolder, c.expected) << c.value.constData();
    }
}

// The quality is what the preferences dialog's slider offers, 25 to 100, whatever the file says:
// a picture is never encoded at quality 0.
TEST_F(SnapPrefer, QualityIsHeldToTheSlidersRange)
{
    // Both ends are tried from each side: 24 rises to 25 and 101 drops to 100. Fractions are cut,
    // not rounded, so 80.9 gives 80. Numbers too large for a double go to the nearer end, and text
    // without a number ends at 25.
    const struct {
        const char* value;
        int32_t read;
    } cases[] = {
        {"-5", 25}, {"0", 25}, {"24", 25}, {"25", 25}, {"80.9", 80}, {"100", 100}, {"101", 100},
        {"1e999", 100}, {"-1e999", 25}, {"abc", 25}, {"", 25},
    };
    for (const auto& c : cases) {
        ReadFile(QByteArray("gSnapPoseQuality\n") + c.value + "\n");
        EXPECT_EQ(gSnapPoseQuality, c.read) << c.value;
        ASSERT_TRUE(WritePrefer());
        // The line breaks around key and value make this match whole lines, so 25 could not be
        // found inside a longer number. What is written back is the held value, not the text that
        // was read.
        EXPECT_TRUE(testsupport::ReadAll(PreferPath()).contains("\ngSnapPoseQuality\n" + QByteArray::number(c.read) + "\n"))
            << c.value;
    }
}

// Every setting gets a value other than its default, so one that is not written or not read back
// shows up as the default and fails.
TEST_F(SnapPrefer, RoundTrip)
{
    InitSnapPose();
    const QString other = settings.Root() + QStringLiteral("/Shots");
    // Without the folder on disk, the second InitSnapPose would replace the stored path with the
    // default.
    QDir().mkpath(other);
    gSnapPoseBold = false;
    gSnapPoseItalic = true;
    gSnapPoseUnderline = true;
    gSnapPoseFolder = other;
    gSnapPoseQuality = 90;
    gSnapPosePicSize = 320;
    gSnapPoseTextFont = QStringLiteral("DejaVu Sans");
    gSnapPoseTextSize = 33;
    gSnapPoseTextColor = QColor(1, 2, 3);
    gSnapPoseDrawWidth = 120;
    gSnapPoseX = -4;
    gSnapPoseY = 150;
    ASSERT_TRUE(WritePrefer());
    const QByteArray written = testsupport::ReadAll(PreferPath());

    // Drops the values in memory, so what is checked below can only have come from the file.
    ReleaseGlobals();
    InitSnapPose();
    EXPECT_FALSE(gSnapPoseBold);
    EXPECT_TRUE(gSnapPoseItalic);
    EXPECT_TRUE(gSnapPoseUnderline);
    EXPECT_EQ(gSnapPoseFolder, other);
    EXPECT_EQ(gSnapPoseQuality, 90);
    EXPECT_EQ(gSnapPosePicSize, 320);
    EXPECT_EQ(gSnapPoseTextFont, QStringLiteral("DejaVu Sans"));
    EXPECT_EQ(gSnapPoseTextSize, 33);
    EXPECT_EQ(gSnapPoseTextColor, QColor(1, 2, 3));
    EXPECT_EQ(gSnapPoseDrawWidth, 120);
    EXPECT_EQ(gSnapPoseX, -4);
    EXPECT_EQ(gSnapPoseY, 150);
    ASSERT_TRUE(WritePrefer());
    // Writing what was just read must give the same bytes, so repeated runs do not alter the file.
    EXPECT_EQ(testsupport::ReadAll(PreferPath()), written);
}

// The format has one line per key and one per value, so a break inside a value would shift every
// pair after it.
TEST_F(SnapPrefer, LineBreaksNeverReachTheFile)
{
    InitSnapPose();
    const QString odd = settings.Root() + QStringLiteral("/two\nlines");
    // The folder really exists under this odd name, so it is the line break and not a missing
    // folder that makes the writer store "Not Exists". The reader turns that text into the default
    // folder.
    QDir().mkpath(odd);
    gSnapPoseFolder = odd;
    gSnapPoseTextFont = QStringLiteral("Bad\r\nFont");
    ASSERT_TRUE(WritePrefer());
    const QByteArray text = testsupport::ReadAll(PreferPath());
    // Still 24 lines: the font had its breaks taken out, and the folder was replaced as a whole.
    EXPECT_EQ(text.count('\n'), 24);
    EXPECT_FALSE(text.contains('\r'));
    EXPECT_TRUE(text.contains("\ngSnapPoseFolder\nNot Exists\n"));
    EXPECT_TRUE(text.contains("\ngSnapPoseTextFont\nBadFont\n"));
}

TEST_F(SnapPrefer, MissingFolders)
{
    // No Pictures folder: the folder is unset, the failure passes on, the file is not read.
    UserFolders::SetOverride(UserFolders::Kind::Pictures, QString(), true);
    EXPECT_THROW(InitSnapPose(), platform::NilObjectError);
    EXPECT_TRUE(gSnapPoseFolder.isEmpty());
    // The plain defaults are set before the folder is looked for, so they stand although
    // InitSnapPose threw.
    EXPECT_EQ(gSnapPoseQuality, 75);
    EXPECT_FALSE(QFile::exists(PreferPath()));

    // No settings folder: reading raises, writing does nothing and says nothing.
    UserFolders::SetOverride(UserFolders::Kind::Preferences, QString(), true);
    UserFolders::SetOverride(UserFolders::Kind::Documents, QString(), true);
    EXPECT_TRUE(GetSnapPreferFolder().isEmpty());
    EXPECT_THROW(ReadPrefer(), platform::NilObjectError);
    EXPECT_FALSE(WritePrefer());
    EXPECT_TRUE(services.messages.shown.isEmpty());
}

TEST_F(SnapPrefer, DeletedFolderIsMadeAgainByInitSnapPoseFolder)
{
    InitSnapPose();
    QDir(DefaultFolder()).removeRecursively();
    // Called alone, without a new InitSnapPose, this must bring back a folder that was deleted
    // after start-up.
    InitSnapPoseFolder();
    EXPECT_TRUE(QFileInfo(DefaultFolder()).isDir());
}

// StrToBool ignores case but does not trim, so " 1" is false, and "2" is not taken as true. Colour
// fields that are absent count as 0: "255" is pure red and an empty text is black.
TEST_F(SnapPrefer, Converters)
{
    EXPECT_EQ(BoolToStr(true), QStringLiteral("1"));
    EXPECT_EQ(BoolToStr(false), QStringLiteral("0"));
    for (const char* yes : {"1", "TRUE", "Yes", "true"})
        EXPECT_TRUE(StrToBool(QString::fromLatin1(yes))) << yes;
    for (const char* no : {"0", "no", "false", "", " 1", "2"})
        EXPECT_FALSE(StrToBool(QString::fromLatin1(no))) << no;
    EXPECT_EQ(ColorToStr(QColor(0, 128, 255)), QStringLiteral("0/128/255"));
    EXPECT_EQ(StrToColor(QStringLiteral("0/128/255")), QColor(0, 128, 255));
    EXPECT_EQ(StrToColor(QStringLiteral("255")), QColor(255, 0, 0));
    EXPECT_EQ(StrToColor(QStringLiteral("")), QColor(0, 0, 0));
}

} // namespace
