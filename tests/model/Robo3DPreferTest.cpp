// The 3D settings file "ZylRobo3D.prf": the default file byte for byte, reading back, the edge
// cases of the reader and damaged files.
#include "model/robo3D.h"
#include "support/FakeServices.h"
#include "support/FileSizeLimit.h"
#include "support/TempSettings.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cmath>
#include <gtest/gtest.h>

#include <functional>

using namespace robo3D;
using testsupport::ReadAll;
using testsupport::WriteAll;

namespace {

QByteArray Golden()
{
    return ReadAll(QStringLiteral(ZYL_TEST_DATA_DIR "/ZylRobo3D.default.prf"));
}

class PreferTest : public ::testing::Test {
protected:
    void SetUp() override { Init(); }

    QString Folder() const
    {
        return QDir(mSettings.Preferences()).filePath(QStringLiteral("Brenmoor Utilities/ZylRobo3D"));
    }
    QString FilePath() const { return QDir(Folder()).filePath(QStringLiteral("ZylRobo3D.prf")); }
    // Puts a settings file in place and reads it.
    void ReadText(const QByteArray& text)
    {
        ASSERT_TRUE(WriteAll(FilePath(), text));
        ReadModel3DPrefer();
    }
    // The file the writer makes from the current values.
    QByteArray Written()
    {
        EXPECT_TRUE(WriteModel3DPrefer());
        return ReadAll(FilePath());
    }

    testsupport::TempSettings mSettings;
};

} // namespace

TEST_F(PreferTest, DefaultFileMatchesTheGoldenFile)
{
    const QByteArray written = Written();
    EXPECT_EQ(written.count('\n'), 668);
    EXPECT_FALSE(written.contains('\r'));
    EXPECT_EQ(written, Golden());
    EXPECT_EQ(gPreferRobo3D, FilePath());
    EXPECT_DOUBLE_EQ(gAccPitchSlop[2][0], 16.0 / 90);
    EXPECT_DOUBLE_EQ(gAccPitchSlop[2][1], 14.0 / 90);
}

TEST_F(PreferTest, MissingFileIsWrittenWithTheCurrentValues)
{
    ASSERT_FALSE(QFileInfo::exists(FilePath()));
    ReadModel3DPrefer();
    EXPECT_EQ(ReadAll(FilePath()), Golden());
}

TEST_F(PreferTest, GoldenFileReadsBackToTheSameValues)
{
    // Disturb every kind of value, then read the default file over them.
    SetAngleUnit(55);
    gHighSpeed = 99;
    gHasBracketColor = true;
    gBracketColor = QColor(1, 2, 3);
    gFloorScale = FloorScale{2, 3, 4};
    gDefaultRoboType = 2;
    gRoboName[1] = QStringLiteral("x");
    gHipYawUse[1] = false;
    gDefaultName[3][7] = QStringLiteral("y");
    gDefaultPose[0][2] = 111;
    gDefaultDir[1][4] = false;
    gDefaultReverse[1][22] = 1;
    gDefaultLimitMax[2][9] = 190;
    gLimitBeep[3] = true;
    gAccRoll[0][3] = 1;
    ReadText(Golden());
    EXPECT_EQ(Written(), Golden());
    EXPECT_DOUBLE_EQ(gSpeedUnit, 0.6);
    EXPECT_FALSE(gHasBracketColor);
    EXPECT_EQ(gBracketColor, QColor(0xE8, 0x53, 0x66));
}

TEST_F(PreferTest, EveryPositiveUnitReadsBackAsTheSameNumber)
{
    // Tiny units the pattern "#.##########" would write as 0, more digits than it keeps, and
    // ordinary ones, which keep the pattern's text. (A floor scale is held to 0.01..1000.)
    struct Row { double time, power, scale; const char* timeText; };
    const Row rows[] = {
        {4.9e-11, 1e-300, 0.01 + 3e-12, "4.9e-11"},
        {1.0 / 3, 0.123456789012345, 2.0 / 3, "0.3333333333333333"},
        {0.03, 1, 1, "0.03"},
        {0.0000000001, 2.5, 999.123456789012, "0.0000000001"},
    };
    for (const Row& r : rows) {
        Init();
        gTimeUnit = r.time;
        gPowerUnit = r.power;
        gFloorScale = FloorScale{r.scale, 1, r.scale};
        const QByteArray text = Written();
        EXPECT_TRUE(text.contains(QByteArray("gTimeUnit\n") + r.timeText + "\n")) << r.timeText;
        Init();
        ReadText(text);
        EXPECT_EQ(gTimeUnit, r.time);
        EXPECT_EQ(gPowerUnit, r.power);
        EXPECT_EQ(gFloorScale.X, r.scale);
        EXPECT_EQ(gFloorScale.Z, r.scale);
    }
}

TEST_F(PreferTest, LineEndsOfAnyKindAreRead)
{
    for (const char* end : {"\r\n", "\r"}) {
        Init();
        QByteArray text = Golden();
        text.replace("\n", end);
        gHighSpeed = 77;
        ReadText(text);
        EXPECT_DOUBLE_EQ(gHighSpeed, 30) << end;
        EXPECT_EQ(gDefaultName[0][0], QStringLiteral("LeftAnkleAbd/Add"));
    }
}

// One settings text and what it must leave behind.
struct EdgeCase {
    const char* name;
    QByteArray text;
    std::function<void()> check;
};

TEST_F(PreferTest, EdgeCasesOfTheReader)
{
    const EdgeCase cases[] = {
        {"only gHighSpeed 5", "gHighSpeed\n5\n", [] {
             EXPECT_DOUBLE_EQ(gHighSpeed, 10);
             EXPECT_DOUBLE_EQ(gAngleUnit, 20);
             EXPECT_DOUBLE_EQ(gTimeUnit, 0.03);
             EXPECT_EQ(gRoboName[0], QStringLiteral("Default Type"));
         }},
        {"key in capitals", "GANGLEUNIT\n2\n", [] { EXPECT_DOUBLE_EQ(gAngleUnit, 4); }},
        {"angle unit kept", "gAngleUnit\n12.5\n", [] {
             EXPECT_DOUBLE_EQ(gAngleUnit, 12.5);
             EXPECT_DOUBLE_EQ(gSpeedUnit, 12.5 * 0.03);
         }},
        {"scale Y 0", "gFloorScaleY\n0\ngFloorScaleX\n2.5\n", [] {
             EXPECT_DOUBLE_EQ(gFloorScale.Y, 1);
             EXPECT_DOUBLE_EQ(gFloorScale.X, 2.5);
         }},
        {"scale Y -2", "gFloorScaleY\n-2\n", [] { EXPECT_DOUBLE_EQ(gFloorScale.Y, 1); }},
        {"scales held to 0.01..1000", "gFloorScaleX\n1e999\ngFloorScaleY\n0.001\ngFloorScaleZ\n1000.5\n", [] {
             EXPECT_EQ(gFloorScale.X, 1000);
             EXPECT_EQ(gFloorScale.Y, 0.01);
             EXPECT_EQ(gFloorScale.Z, 1000);
         }},
        {"speeds held to the largest whole number", "gHighSpeed\n1e400\ngAngleUnit\n3e9\n", [] {
             EXPECT_EQ(gHighSpeed, 2147483647);
             EXPECT_EQ(gAngleUnit, 2147483647);
         }},
        {"floor 50 lower case", "gFloorName\ngreen rect 50x50x1\n", [] {
             EXPECT_EQ(gFloorName, QStringLiteral("green rect 50x50x1"));
         }},
        {"unknown floor without user file", "gFloorName\nMy Floor\n", [] {
             EXPECT_EQ(gFloorName, QStringLiteral("Green Rect 20x20x1"));
         }},
        {"flags", "gHasBracketColor\nyEs\n", [] { EXPECT_TRUE(gHasBracketColor); }},
        {"flag 1", "gHasBracketColor\n1\n", [] { EXPECT_TRUE(gHasBracketColor); }},
        {"flag T", "gHasBracketColor\nT\n", [] { EXPECT_FALSE(gHasBracketColor); }},
        {"flag empty", "gHasBracketColor\n\n", [] { EXPECT_FALSE(gHasBracketColor); }},
        {"blank before key", " gTimeUnit\n0.5\n", [] { EXPECT_DOUBLE_EQ(gTimeUnit, 0.03); }},
        {"blank key then key", " gTimeUnit\ngHighSpeed\n44\n", [] {
             EXPECT_DOUBLE_EQ(gHighSpeed, 44);
         }},
        {"last one wins", "gHighSpeed\n40\ngHighSpeed\n50\n", [] { EXPECT_DOUBLE_EQ(gHighSpeed, 50); }},
        {"names from file", "RoboNnameX\nA\nB\n\nD\n", [] {
             EXPECT_EQ(gRoboName[0], QStringLiteral("A"));
             EXPECT_EQ(gRoboName[2], QString());
             EXPECT_EQ(gRoboName[3], QStringLiteral("D"));
         }},
        {"number forms", "gTimeUnit\n.05\ngPowerUnit\n2.\n", [] {
             EXPECT_DOUBLE_EQ(gTimeUnit, 0.05);
             EXPECT_DOUBLE_EQ(gPowerUnit, 2);
             EXPECT_DOUBLE_EQ(gTimeUnitMicro, 50000);
         }},
        {"colour", "gBracketColor\n255\n", [] { EXPECT_EQ(gBracketColor, QColor(0, 0, 255)); }},
    };
    for (const EdgeCase& c : cases) {
        SCOPED_TRACE(c.name);
        Init();
        ReadText(c.text);
        c.check();
    }
}

TEST_F(PreferTest, DamagedFilesReadToValidValues)
{
    const QByteArray golden = Golden();
    const EdgeCase cases[] = {
        {"time unit 0", "gTimeUnit\n0\n", [] {
             EXPECT_DOUBLE_EQ(gTimeUnit, 0.03);
             EXPECT_DOUBLE_EQ(gTimeUnitMicro, 30000);
         }},
        {"time unit negative", "gTimeUnit\n-0.5\ngPowerUnit\n-1\n", [] {
             EXPECT_DOUBLE_EQ(gTimeUnit, 0.03);
             EXPECT_DOUBLE_EQ(gPowerUnit, 1);
         }},
        {"robot type 9", "DefaultRoboTypeX\n9\nUboundRoboTypeX\n7\n", [] {
             EXPECT_EQ(gDefaultRoboType, 0);
             EXPECT_EQ(gUboundRoboType, 3);
         }},
        {"garbage lines", "\x01\x02zz\n\xff\xfe\nnot a key\ngHighSpeed\nabc\n", [] {
             EXPECT_DOUBLE_EQ(gHighSpeed, 10);
             EXPECT_DOUBLE_EQ(gAngleUnit, 20);
         }},
        {"empty file", "", [] { EXPECT_DOUBLE_EQ(gAngleUnit, 20); }},
        {"huge number", "gAngleUnit\n1e999\ngBracketColor\n99999999999\n", [] {
             // Too large for a double: read as the largest one, then held to the unit's bound.
             EXPECT_EQ(gAngleUnit, 2147483647);
             EXPECT_TRUE(std::isfinite(gSpeedUnit));
             EXPECT_EQ(gBracketColor, QColor(0xE8, 0x53, 0x66));
         }},
    };
    for (const EdgeCase& c : cases) {
        SCOPED_TRACE(c.name);
        Init();
        ReadText(c.text);
        c.check();
    }

    // A file cut inside the direction block keeps the values after the cut.
    Init();
    const int cut = golden.indexOf("HasDefaultDirectDataX\n") + 60;
    ReadText(golden.left(cut));
    EXPECT_EQ(gDefaultReverse[3][22], -1);
    EXPECT_EQ(gDefaultLimitMin[2][9], 60);
    EXPECT_EQ(gLimitBeep[0], false);
    EXPECT_EQ(Written(), golden);

    // Reverse 5 and min above max fall back to the entry's default; the neighbours are read.
    Init();
    QByteArray text = "HasDefaultDirectDataX\n";
    text += "TRUE\n5\n52\n120\n";     // servo 0 of type 0: reverse 5
    text += "TRUE\n-1\n150\n20\n";    // servo 1: min above max
    text += "FALSE\n-1\n5\n170\n";    // servo 2: min below 10
    text += "FALSE\n-1\n30\n160\n";   // servo 3: all fine
    ReadText(text);
    EXPECT_EQ(gDefaultReverse[0][0], 1);
    EXPECT_EQ(gDefaultReverse[0][1], -1);
    EXPECT_EQ(gDefaultLimitMin[0][1], 10);
    EXPECT_EQ(gDefaultLimitMax[0][1], 170);
    EXPECT_EQ(gDefaultLimitMin[0][2], 20);
    EXPECT_EQ(gDefaultLimitMax[0][2], 180);
    EXPECT_EQ(gDefaultLimitMin[0][3], 30);
    EXPECT_EQ(gDefaultLimitMax[0][3], 160);
    EXPECT_FALSE(gDefaultDir[0][3]);
    EXPECT_EQ(gDefaultReverse[0][4], 1);  // not in the file: untouched
}

TEST_F(PreferTest, UserFloorModelIsTakenFromTheSettingsFolder)
{
    testsupport::ScopedServices services;
    ReadModel3DPrefer();  // makes the folder
    const QByteArray floor = "3DMetafile ( 1 6 Normal tableofcontents0> )\nBox ( ) # my floor\n";
    ASSERT_TRUE(WriteAll(QDir(Folder()).filePath(QStringLiteral("ZylActionFloor.3dmf")), floor));
    ReadText("gFloorName\nMy Floor\n");
    EXPECT_EQ(gFloorName, QStringLiteral("My Floor"));
    EXPECT_EQ(gFloor3D, floor);
    EXPECT_EQ(Model3DFolder(), Folder());
    EXPECT_TRUE(services.messages.shown.isEmpty());
}

// A user floor that cannot be opened or drawn gives the 20x20 plate, the rest of the file is
// read, and one message names the file, once for each reading (a later plate name in the same
// file takes its place and says nothing). A missing one gives the plate silently.
TEST_F(PreferTest, UnreadableUserFloorGivesTheDefaultFloorAndTheRestIsRead)
{
    testsupport::ScopedServices services;
    ReadModel3DPrefer();
    const QString floorPath = QDir(Folder()).filePath(QStringLiteral("ZylActionFloor.3dmf"));
    ReadText("gFloorName\nMy Floor\n");
    EXPECT_EQ(gFloorName, QStringLiteral("Green Rect 20x20x1"));
    EXPECT_TRUE(services.messages.shown.isEmpty()) << "no user floor: nothing to tell";

    // A folder in place of the file cannot be read as a file.
    ASSERT_TRUE(QDir(Folder()).mkpath(QStringLiteral("ZylActionFloor.3dmf")));
    ReadText("gFloorName\nMy Floor\ngHighSpeed\n33\ngFloorScaleZ\n-1\n");
    EXPECT_EQ(gFloorName, QStringLiteral("Green Rect 20x20x1"));
    EXPECT_DOUBLE_EQ(gHighSpeed, 33);
    EXPECT_DOUBLE_EQ(gFloorScale.Z, 1);
    ASSERT_EQ(services.messages.shown.size(), 1);
    EXPECT_TRUE(services.messages.shown[0].contains(QDir::toNativeSeparators(floorPath)));
    EXPECT_TRUE(services.messages.shown[0].contains(QStringLiteral("\"My Floor\"")));

    // A file the reader refuses, read twice in one file, and then once more on its own (as the
    // preferences dialog does when the settings could not be written).
    ASSERT_TRUE(QDir(floorPath).removeRecursively());
    ASSERT_TRUE(WriteAll(floorPath, "3DMetafile ( 1 6 Normal toc> )\ng: BeginGroup ( DisplayGroup ( ) g> ) EndGroup ( )\n"));
    services.messages.shown.clear();
    ReadText("gFloorName\nMy Floor\ngFloorName\nMy Floor\n");
    ASSERT_EQ(services.messages.shown.size(), 1);
    EXPECT_TRUE(services.messages.shown[0].contains(QStringLiteral("nested too deeply")));
    ReadText("gFloorName\nMy Floor\ngFloorName\nGreen Rect 50x50x1\n");
    EXPECT_EQ(services.messages.shown.size(), 1);
    EXPECT_EQ(gFloorName, QStringLiteral("Green Rect 50x50x1"));
    gFloorName = QStringLiteral("My Floor");
    LoadFloorModel();
    EXPECT_EQ(services.messages.shown.size(), 2);
    EXPECT_EQ(gFloorName, QStringLiteral("Green Rect 20x20x1"));
}

TEST_F(PreferTest, StoredNamesReplaceTheLookedUpOnes)
{
    Init();
    gDefaultName[0][0] = QStringLiteral("Linker Knoechel");
    gRoboName[0] = QStringLiteral("Mein Typ");
    Written();
    Init();  // names looked up afresh
    ReadModel3DPrefer();
    EXPECT_EQ(gDefaultName[0][0], QStringLiteral("Linker Knoechel"));
    EXPECT_EQ(gRoboName[0], QStringLiteral("Mein Typ"));
}

// A write that fails keeps the old file whole and says so, for every user, root included (CI
// runs as root, for whom a read-only folder is no obstacle). Two failures no permission lifts:
// the file may grow no larger than a few bytes (the process's file-size limit), and the
// settings folder is a plain file.
TEST_F(PreferTest, FailedWriteKeepsTheOldFile)
{
    Init();
    Written();
    const QByteArray before = ReadAll(FilePath());
    ASSERT_GT(before.size(), 16);
    {
        testsupport::ScopedFileSizeLimit limit(16);
        gHighSpeed = 44;
        EXPECT_FALSE(WriteModel3DPrefer());
    }
    EXPECT_EQ(ReadAll(FilePath()), before);
    EXPECT_EQ(QDir(Folder()).entryList(QDir::Files), QStringList({"ZylRobo3D.prf"})) << "no temporary file left";

    ASSERT_TRUE(QDir(Folder()).removeRecursively());
    ASSERT_TRUE(WriteAll(Folder(), "a file where the folder was"));
    EXPECT_FALSE(WriteModel3DPrefer());
    EXPECT_EQ(ReadAll(Folder()), "a file where the folder was");
}
