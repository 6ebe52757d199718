// The Insert menu: the program's own group, the marker lines and the 80 templates, their order,
// indexes and exact captions.
#include "menus/MenuBar1.h"

#include <QSet>
#include <gtest/gtest.h>
#include <map>

using menus::MenuItem;

namespace {

// Every template by index, exactly as it goes into the program.
const std::map<int, const char*>& Templates()
{
    // Built once on the first call and kept, so the returned reference stays valid. Oddities such
    // as the trailing blank of 71, the two blanks in 58 and the missing blank after the first
    // comma of 40 belong to the data; tidying one here makes the comparison fail.
    static const std::map<int, const char*> templates = {
        {0, "DIM A AS BYTE"}, {1, "DIM A AS INTEGER"}, {2, "CONST A=0"},
        {3, "IF A > 0 THEN B = 5"}, {4, "IF A = 1 THEN"}, {5, "ELSEIF A = 3 AND A = 5 THEN"}, {6, "ENDIF"},
        {7, "FOR I = 1 TO 10"}, {8, "NEXT I"}, {9, "GOTO [Line label]"}, {10, "GOTO AUTO"},
        {11, "GOSUB [line label]"}, {12, "ON [Variable] GOTO [Line Label], [Line Label]..."}, {13, "RETURN"},
        {14, "WAIT"}, {15, "DELAY"}, {16, "END"},
        {17, "A = IN([Port number])"}, {18, "OUT [port number], [output value]"},
        {19, "A = BYTEIN([byte port number])"}, {20, "BYTEOUT [Byte port number], [output value]"},
        {21, "A = INKEY ([port number])"}, {22, "A = STATE ([port number])"}, {23, "PULSE [port number]"},
        {24, "TOGGLE [port number]"}, {25, "K = KEYIN([analog port number], [the number of keys])"},
        {26, "A = PEEK([RAMregion])"}, {27, "POKE [RAMregion], [data]"}, {28, "A = ROMPEEK([ROM region])"},
        {29, "ROMPOKE [ROM region], [data]"},
        {30, "LCDINIT"}, {31, "CLS"}, {32, "LOCATE [x coordinate], [y coordinate]"},
        {33, "PRINT \"[character string]\", [numeral]/ \"[character string]]\", ...."},
        {34, "FORMAT ([variable], [output type], [position of point])"}, {35, "CSON"}, {36, "CSOFF"},
        {37, "CONT [contrast value]"},
        {38, "DIR"}, {39, "GETMOTORSET G8A, 1, 1, 1, 1, 0, 0, 0, 0"}, {40, "ZERO G6A,102, 100, 100, 99, 101, 100"},
        {41, "INIT G8A, 100, 45, 67, 44, 132, 122, 76, 81"}, {42, "MOTOR 6"}, {43, "MOTOR G24"},
        {44, "MOTOR ALLON"}, {45, "MOTOROFF [motor number] / [group pointing]"}, {46, "MOVE"},
        {47, "REMARK 8 LEDs are turned on."}, {48, "SERVO [motor No.],[motor Angle]"}, {49, "SPEED"},
        {50, "ACCEL [motor acceleration]"}, {51, "PWM 0, 120"}, {52, "HIGHSPEED SETON"},
        {53, "HIGHSPEED SETOFF"}, {54, "PTP ALLON"}, {55, "PTP ALLOFF"}, {56, "PTP SETON"}, {57, "PTP SETOFF"},
        {58, "MOVEPOS  POS01"}, {59, "POS01:  POS G6A, 10, 32, 15, 120, 78, 93"},
        {60, "FPWM [port], [frequency], [duty rate]"}, {61, "A = MOTORIN ([motor No.])"},
        {62, "AIMOTOR SETON"}, {63, "AIMOTOR SETOFF"}, {64, "AIMOTOR INIT"}, {65, "AIMOTOR 0"},
        {66, "AIMOTOROFF [motor No.] / [appoint Group]"}, {67, "A = AIMOTORIN ([motor No.])"},
        {68, "MUSIC \"[play music line]\""}, {69, "TEMPO [Set up Value]"},
        {70, "ERX [Port Speed], [Receipt Variables], [Receipt Error Process Label]"},
        {71, "ETX [Port Speed], [Data] "},
        {72, "AD ([AD Port])"}, {73, "A = REMOCON(0)"}, {74, "A = SONAR ([Ultrasound Port])"},
        {75, "A = RCIN ([RC Receipt Port])"}, {76, "GYRODIR G6A, 1, 1, 0, 0, 1, 0"},
        {77, "GYROSET G6B, 1, 1, 2, 2, 0, 0"}, {78, "GYROSENSE G6A, 100, 100, 255, 255, 50, 50"},
        {79, "A = RND"},
    };
    return templates;
}

// Gives each test its own menu bar with English captions, so that no test sees items changed or
// translated by another.
class InsertMenuTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The language has to be in place before the bar is built. Release() then drops a bar left
        // over from an earlier test, and the next Instance() builds a new one under this setting.
        qputenv("ZYL_LANGUAGE", "en");
        MenuBar1::Release();
    }
    void TearDown() override
    {
        // Drop the English bar together with the setting, or a later test in the same process
        // could be handed captions it did not ask for.
        MenuBar1::Release();
        qunsetenv("ZYL_LANGUAGE");
    }
    // The first call in a test builds the bar, because SetUp left none. The reference points into
    // that bar, so use it only within the test and not across a Release().
    static const MenuItem& Insert() { return *MenuBar1::Instance().Child("InsertMenu"); }
};

TEST_F(InsertMenuTest, TopLevelEntries)
{
    // The two flags are independent: an entry can be a plain item and still have auto-enable off,
    // as the two command entries "ZylAction Specific Commands" and "rizuRUZAR Commands" do.
    struct Row {
        const char* name;
        const char* caption;
        bool submenu;
        bool autoEnable;
    };
    // Rows stand in menu order. Two entries share the caption "Other", so only the name tells them
    // apart, and the names are compared letter by letter, unusual spellings included. The
    // separator is an entry like the rest, with "-" as its caption, and therefore counts towards
    // the 17.
    const std::vector<Row> rows = {
        {"kMenu_InsertZylActionSpecific", "ZylAction Specific Commands", false, false},
        {"InsertMenu_InsertInitialStateInfo", "Write a present state of the robot as initial data", false, true},
        {"InsertMenu_InsertCameraInfo", "Camera Angle Data", false, true},
        {"InsertMenu_InsertGroundingInfo", "Robot Grounding Data", false, true},
        {"InsertkMenu_InsertSpecficOther", "Other", true, true},
        {"UntitledSeparator13", "-", false, true},
        {"InsertMenurizuRUZAR", "rizuRUZAR Commands", false, false},
        {"InsertMenu_declarationdefinition", "Declaration/ Definition", true, true},
        {"InsertMenu_Flowcontrol", "Flow Control", true, true},
        {"InsertMenu_DigitalsignalinputandoutputDigitalsignalinputandoutput", "Digital Signal I/O", true, true},
        {"InsertMenu_Formemory", "Memory", true, true},
        {"InsertMenu_InsertLCD", "LCD", true, true},
        {"InsertMenu_motorcontrol", "Motor Control", true, true},
        {"InsertMenu_Sound", "Sound", true, true},
        {"InsertMenu_ExternalCommunication", "External Communication", true, true},
        {"InsertMenu_Analogsignal", "Analog Signal Processing", true, true},
        {"InsertMenu_Other", "Other", true, true},
    };
    const MenuItem& insert = Insert();
    // Has to stop the test on a mismatch, because the loop runs over the menu's own count and
    // would read past the end of the rows if the menu were longer.
    ASSERT_EQ(insert.Count(), static_cast<int>(rows.size()));
    for (int i = 0; i < insert.Count(); ++i) {
        const MenuItem& item = *insert.Item(i);
        const Row& row = rows[static_cast<size_t>(i)];
        SCOPED_TRACE(row.name);
        EXPECT_EQ(item.Name(), QString::fromLatin1(row.name));
        EXPECT_EQ(item.Text(), QString::fromLatin1(row.caption));
        EXPECT_EQ(item.IsMenu(), row.submenu);
        EXPECT_EQ(item.AutoEnable(), row.autoEnable);
    }
}

TEST_F(InsertMenuTest, MarkerLines)
{
    // The caption is the whole marker line with its apostrophe and arrows. Name and caption are
    // checked separately, so the different spellings in the two columns are both expected as they
    // stand.
    const std::vector<std::pair<const char*, const char*>> rows = {
        {"InsertMenu_InsertOtherROBOTINITILIZE", "'<--ROBOTINITIALSTATE-->"},
        {"InsertMenu_InsertOtherROBOTINITILIZE2", "'<--/ROBOTINITIALSTATE-->"},
        {"InsertMenu_InsertOtherSCREEN400", "'<--SCREEN 400-->"},
        {"InsertMenu_InsertOtherNUMBER2", "'<--NUMBER 2-->"},
        {"InsertMenu_InsertOtherNAMEVELTRAN1", "'<--NAME VELTRAN#1-->"},
        {"InsertMenu_InsertOtherVisibleON", "'<--VISIBLE ON-->"},
        {"InsertMenu_InsertOtherVISIBLEOFF", "'<--VISIBLE OFF-->"},
    };
    const MenuItem* markers = Insert().Child("InsertkMenu_InsertSpecficOther");
    // The loop below runs to a fixed 7, so a shorter submenu must end the test here, before an
    // item that does not exist is used.
    ASSERT_EQ(markers->Count(), 7);
    for (int i = 0; i < 7; ++i) {
        EXPECT_EQ(markers->Item(i)->Name(), QString::fromLatin1(rows[i].first));
        EXPECT_EQ(markers->Item(i)->Text(), QString::fromLatin1(rows[i].second));
        EXPECT_TRUE(markers->Item(i)->AutoEnable());
    }
    EXPECT_TRUE(markers->Visible()); // the builder leaves it visible
}

TEST_F(InsertMenuTest, EveryIndexZeroTo79ExactlyOnceWithItsExactCaption)
{
    // Three facts together prove the range complete: 80 templates are met in the walk, none of
    // their indexes repeats, and a lookup finds each index from 0 to 79. A missing, doubled or
    // extra template breaks at least one of them.
    QSet<int> seen;
    int templates = 0;
    MenuBar1::Instance().ForEachDescendant([&](MenuItem& item) {
        // The templates all carry this one name and differ only in their index; the walk passes
        // over the other items of the bar.
        if (item.Name() != "kMenu_InsertCommand")
            return;
        ++templates;
        // EXPECT rather than ASSERT, since an ASSERT here would only leave the lambda for this one
        // item, not the test. This way the walk goes on and reports each repeated index.
        EXPECT_FALSE(seen.contains(item.Index())) << item.Index();
        seen.insert(item.Index());
        EXPECT_TRUE(item.AutoEnable());
    });
    EXPECT_EQ(templates, 80);
    for (const auto& [index, caption] : Templates()) {
        const MenuItem* item = MenuBar1::Instance().FindItem("kMenu_InsertCommand", index);
        // Ends the test before the null pointer would be dereferenced in the next line.
        ASSERT_NE(item, nullptr) << index;
        EXPECT_EQ(item->Text().toStdString(), std::string(caption)) << index;
    }
    // One step outside the range at both ends. Separators and ordinary items also have the index
    // -1, but none of them has the template name, so name and index must both match.
    EXPECT_EQ(MenuBar1::Instance().FindItem("kMenu_InsertCommand", 80), nullptr);
    EXPECT_EQ(MenuBar1::Instance().FindItem("kMenu_InsertCommand", -1), nullptr);
}

TEST_F(InsertMenuTest, SpacingAndQuotesOfTheCaptionsSurvive)
{
    MenuBar1& bar = MenuBar1::Instance();
    // A caption that was trimmed on its way into the menu would end in the bracket alone and fail
    // here.
    EXPECT_TRUE(bar.FindItem("kMenu_InsertCommand", 71)->Text().endsWith(QLatin1String("] ")));
    EXPECT_TRUE(bar.FindItem("kMenu_InsertCommand", 58)->Text().contains(QLatin1String("MOVEPOS  POS01")));
    EXPECT_TRUE(bar.FindItem("kMenu_InsertCommand", 40)->Text().startsWith(QLatin1String("ZERO G6A,102,")));
    // Template 68 holds one quoted text, so 2 quotation marks. Template 33 below holds two quoted
    // texts, so 4. A lost or doubled escape in the menu table would change these counts.
    EXPECT_EQ(bar.FindItem("kMenu_InsertCommand", 68)->Text().count(QLatin1Char('"')), 2);
    EXPECT_EQ(bar.FindItem("kMenu_InsertCommand", 33)->Text().count(QLatin1Char('"')), 4);
}

// Menu order of each submenu: template indexes, -1 for a separator (with its name).
TEST_F(InsertMenuTest, SubmenuOrderDiffersFromIndexOrderWhereItShould)
{
    // One expected position in a submenu. With a null separator the entry is a template and the
    // index identifies it; otherwise the entry is a separator, identified by its name, and the
    // index is -1.
    struct Entry {
        int index;
        const char* separator;
    };
    // The ten lists together place each of the 80 templates once, but not in numeric order: 15
    // stands before 14 in the flow control list, motor control opens with 46, 38, 49, and 47 sits
    // behind 79 in the last list. Menu position can therefore not be worked out from the index.
    // The numbers in the separator names do not follow the order either.
    const std::vector<std::pair<const char*, std::vector<Entry>>> submenus = {
        {"InsertMenu_declarationdefinition", {{0, nullptr}, {1, nullptr}, {2, nullptr}}},
        {"InsertMenu_Flowcontrol",
         {{3, nullptr}, {4, nullptr}, {5, nullptr}, {6, nullptr}, {-1, "UntitledSeparator1"}, {7, nullptr},
          {8, nullptr}, {-1, "UntitledSeparator3"}, {9, nullptr}, {10, nullptr}, {11, nullptr}, {12, nullptr},
          {13, nullptr}, {-1, "UntitledSeparator5"}, {15, nullptr}, {14, nullptr}, {-1, "UntitledSeparator4"},
          {16, nullptr}}},
        {"InsertMenu_DigitalsignalinputandoutputDigitalsignalinputandoutput",
         {{17, nullptr}, {18, nullptr}, {19, nullptr}, {20, nullptr}, {21, nullptr}, {22, nullptr}, {23, nullptr},
          {24, nullptr}, {25, nullptr}}},
        {"InsertMenu_Formemory", {{26, nullptr}, {27, nullptr}, {28, nullptr}, {29, nullptr}}},
        {"InsertMenu_InsertLCD",
         {{30, nullptr}, {31, nullptr}, {32, nullptr}, {33, nullptr}, {34, nullptr}, {35, nullptr}, {36, nullptr},
          {37, nullptr}}},
        {"InsertMenu_motorcontrol",
         {{46, nullptr}, {38, nullptr}, {49, nullptr}, {-1, "UntitledSeparator14"}, {39, nullptr}, {40, nullptr},
          {41, nullptr}, {-1, "UntitledSeparator6"}, {42, nullptr}, {43, nullptr}, {44, nullptr}, {45, nullptr},
          {-1, "UntitledSeparator7"}, {48, nullptr}, {50, nullptr}, {-1, "UntitledSeparator11"}, {51, nullptr},
          {52, nullptr}, {53, nullptr}, {54, nullptr}, {55, nullptr}, {56, nullptr}, {57, nullptr},
          {-1, "UntitledSeparator10"}, {58, nullptr}, {59, nullptr}, {-1, "UntitledSeparator12"}, {60, nullptr},
          {61, nullptr}, {-1, "UntitledSeparator8"}, {62, nullptr}, {63, nullptr}, {64, nullptr}, {65, nullptr},
          {66, nullptr}, {67, nullptr}}},
        {"InsertMenu_Sound", {{68, nullptr}, {69, nullptr}}},
        {"InsertMenu_ExternalCommunication", {{70, nullptr}, {71, nullptr}}},
        {"InsertMenu_Analogsignal",
         {{72, nullptr}, {73, nullptr}, {74, nullptr}, {75, nullptr}, {-1, "UntitledSeparator9"}, {76, nullptr},
          {77, nullptr}, {78, nullptr}}},
        {"InsertMenu_Other", {{79, nullptr}, {47, nullptr}}},
    };
    for (const auto& [name, entries] : submenus) {
        SCOPED_TRACE(name);
        const MenuItem* submenu = Insert().Child(QString::fromLatin1(name));
        ASSERT_NE(submenu, nullptr);
        // Separators are included in the count, so flow control must have 18 entries: 14 templates
        // and 4 separators. Both assertions leave the whole test, so submenus later in the list
        // are not checked after a failure here.
        ASSERT_EQ(submenu->Count(), static_cast<int>(entries.size()));
        for (int i = 0; i < submenu->Count(); ++i) {
            const MenuItem& item = *submenu->Item(i);
            const Entry& expected = entries[static_cast<size_t>(i)];
            if (expected.separator) {
                EXPECT_TRUE(item.IsSeparator()) << i;
                EXPECT_EQ(item.Name(), QString::fromLatin1(expected.separator));
                // Looking at the index as well makes sure that a separator cannot be taken for a
                // template.
                EXPECT_EQ(item.Index(), -1);
            } else {
                // The name is the same for each template, so the index in the next check is what
                // proves the position.
                EXPECT_EQ(item.Name(), "kMenu_InsertCommand");
                EXPECT_EQ(item.Index(), expected.index) << i;
            }
        }
    }
}

TEST_F(InsertMenuTest, NoInsertItemHasAShortcut)
{
    // The walk goes down into the submenus, so the templates and marker lines are covered along
    // with the top entries.
    Insert().ForEachDescendant([](MenuItem& item) {
        EXPECT_TRUE(item.KeyboardShortcut().isEmpty()) << item.Name().toStdString();
    });
}

} // namespace
