// The lines the main window writes, where they land, DIR reading and the whole-text commands.
#include "mainwindow/program/ProgramLines.h"

#include <QString>

#include <gtest/gtest.h>

namespace {

using ProgramLines::DirectionFlags;
using ProgramLines::ServoValues;

// Servo i gets 100 + i, so a value in the wrong place shows up in the text. The first four are
// replaced to cover padding: 10 and 99 lie below 100, 100 is the limit itself, and 190 lies well
// above.
ServoValues Values()
{
    ServoValues values;
    for (int i = 0; i < 24; ++i)
        values[i] = 100 + i;
    values[0] = 10;
    values[1] = 99;
    values[2] = 100;
    values[3] = 190;
    return values;
}

TEST(ProgramLines, Move24PadsValuesBelow100AndEndsWithAComma)
{
    const QString line = ProgramLines::Move24Line(Values());
    // Each field is a blank, the value padded to three characters, and a comma: 99 gives two
    // blanks before it, 100 gives one. The last value keeps its comma too, hence 24 commas rather
    // than 23.
    EXPECT_TRUE(line.startsWith("MOVE24  10,  99, 100, 190, 104,")) << line.toStdString();
    EXPECT_TRUE(line.endsWith(" 123,"));
    EXPECT_EQ(line.count(','), 24);
}

TEST(ProgramLines, PoseFormsByLineKindAndDocumentKind)
{
    const ServoValues v = Values();
    const QString g24 = "MOVE G24,10,99,100,190,104,105,106,107,108,109,110,111,112,113,114,115,116,117,118,119,120,121,122,123";
    const QString g6a = "MOVE G6A,10,99,100,190,104,105";
    const QString g6b = "MOVE G6B,106,107,108,109,110,111";
    const QString g6c = "MOVE G6C,112,113,114,115,116,117";
    const QString g6d = "MOVE G6D,118,119,120,121,122,123";
    const QString move24 = ProgramLines::Move24Line(v);
    struct Case {
        const char* kind;
        int document;
        QString expected;
    };
    // In kind 0 the line's own word picks the form, in either case for G24, and an unknown word
    // gives empty text. In kinds 1 and 2 the document decides instead: G6 and G24 both become one
    // MOVE24 line in kind 1, and G6 and G6A become a full G24 line in kind 2.
    const std::vector<Case> cases = {
        {"G24", 0, g24}, {"g24", 0, g24}, {"G6", 0, g6a + "\r" + g6b + "\r" + g6c + "\r" + g6d}, {"G6B", 0, g6b},
        {"G6D", 0, g6d}, {"MOVE24", 0, move24}, {"XYZ", 0, ""},
        {"G6", 1, move24}, {"G24", 1, move24}, {"G6A", 2, g24}, {"G6", 2, g24},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(std::string(test.kind) + " in kind " + std::to_string(test.document));
        EXPECT_EQ(ProgramLines::PoseText(test.kind, test.document, v), test.expected);
    }
}

TEST(ProgramLines, DirectionForms)
{
    DirectionFlags flags{};
    EXPECT_EQ(ProgramLines::DirText("G24", flags), "DIR G24,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0");
    // Each G6 group covers six servos in order, A from 0, B from 6, C from 12 and D from 18. Flags
    // 6 and 8 are therefore the first and third fields of G6B, and 23 is the last of G6D.
    flags[6] = flags[8] = flags[23] = true;
    EXPECT_EQ(ProgramLines::DirText("G6B", flags), "DIR G6B,1,0,1,0,0,0");
    EXPECT_EQ(ProgramLines::DirText("G6", flags),
              "DIR G6A,0,0,0,0,0,0\rDIR G6B,1,0,1,0,0,0\rDIR G6C,0,0,0,0,0,0\rDIR G6D,0,0,0,0,0,1");
}

TEST(ProgramLines, MarkerLines)
{
    EXPECT_EQ(ProgramLines::CameraLine(0, 0, 80), "'<--CAMERA 0,0,80-->");
    EXPECT_EQ(ProgramLines::CameraLine(-121, -30, 65), "'<--CAMERA -121,-30,65-->");
    EXPECT_EQ(ProgramLines::GroundingLine("LEFT"), "'<--FOOTGROUNDING LEFT-->");
}

// A caret at a line's start puts the new line before that line; anywhere else it goes after the
// line. At the end of a non-empty text a CR is inserted first, even when the text already ends in
// one.
TEST(ProgramLines, PlacementAndTheCaretAfterIt)
{
    struct Case {
        const char* what;
        const char* text;
        qsizetype caret;
        const char* result;
        qsizetype caretAfter;
    };
    const std::vector<Case> cases = {
        {"empty text", "", 0, "L\r", 2},
        {"start of the text", "A\rB", 0, "L\rA\rB", 2},
        {"start of a later line", "A\rB", 2, "A\rL\rB", 4},
        {"inside a line", "AB\rC", 1, "AB\rL\rC", 5},
        {"end of a line", "AB\rC", 2, "AB\rL\rC", 5},
        {"end of a text without a CR", "AB", 2, "AB\rL\r", 5},
        {"end of a text ending in CR leaves an empty line", "AB\r", 3, "AB\r\rL\r", 6},
        {"inside the last line", "AB", 1, "AB\rL\r", 5},
        {"block of lines", "A\rB", 1, "A\rX\rY\rB", 6},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.what);
        // The block case is found by its name, so renaming it in the table would insert L instead.
        const QString line = QString(test.what) == "block of lines" ? "X\rY" : "L";
        QString text = test.text;
        const ProgramLines::Insertion at = ProgramLines::PlaceLine(text, test.caret, line);
        text.insert(at.position, at.inserted);
        EXPECT_EQ(text, test.result);
        // The caret lands just past the inserted text. For "AB\rC" with the caret at 1, "L\r" goes
        // in at 3 and the caret ends at 3 + 2 = 5, before C.
        EXPECT_EQ(at.position + at.inserted.size(), test.caretAfter);
    }
}

TEST(ProgramLines, ReadDirections)
{
    struct Case {
        const char* what;
        const char* text;
        std::vector<std::pair<int, bool>> expected;
    };
    // A G24 line reports all 24 servos even when fields are missing; those not listed in on are
    // expected as false.
    auto g24 = [](std::vector<int> on) {
        std::vector<std::pair<int, bool>> out;
        for (int i = 0; i < 24; ++i)
            out.emplace_back(i, std::find(on.begin(), on.end(), i) != on.end());
        return out;
    };
    const std::vector<Case> cases = {
        {"G6B", "DIR G6B,1,0,1,0,1,0", {{6, true}, {7, false}, {8, true}, {9, false}, {10, true}, {11, false}}},
        {"G24 with two fields", "DIR G24,1,1", g24({0, 1})},
        {"comment", "  'DIR G24,1,1", {}},
        {"text before the head joins the first field", "X DIR G6A,1,1", {{0, false}, {1, true}, {2, false}, {3, false}, {4, false}, {5, false}}},
        {"blanks around the digits", "dir g6c, 1 , 0 ,1", {{12, true}, {13, false}, {14, true}, {15, false}, {16, false}, {17, false}}},
        {"no DIR lines", "MOVE G24,1\rEND", {}},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.what);
        EXPECT_EQ(ProgramLines::ReadDirections(test.text), test.expected);
    }
    // A later line repeats its servos after the earlier ones.
    const auto both = ProgramLines::ReadDirections("DIR G6A,1\r\nDIR G6A,0,1");
    // Six pairs come from each line, so index 6 is the first pair of the second line. Applying the
    // pairs in order lets the later line win.
    ASSERT_EQ(both.size(), 12u);
    EXPECT_EQ(both[6], std::make_pair(0, false));
}

TEST(ProgramLines, SpeedConversionWithUnit20)
{
    // The index is the speed in the text, the entry the speed after conversion. 0 and 16 stay as
    // they are, and 10 to 15 all become 1, so the conversion cannot be undone in general.
    const int expected[17] = {0, 15, 9, 6, 4, 3, 3, 2, 2, 2, 1, 1, 1, 1, 1, 1, 16};
    for (int n = 0; n <= 16; ++n) {
        SCOPED_TRACE(n);
        const QString in = QString("SPEED %1\r").arg(n);
        EXPECT_EQ(ProgramLines::ReverseSpeedValue(in, 20), QString("SPEED %1\r").arg(expected[n]));
    }
    // A number with a leading zero or beyond the range is left alone, and lower case is rewritten
    // in capitals. DEEPS becomes SPEED with its 7 kept, where a SPEED 7 would turn into 2.
    EXPECT_EQ(ProgramLines::ReverseSpeedValue("SPEED 05\rspeed 10\rSPEED 100\rDEEPS 7\rSPEED 1'x", 20),
              "SPEED 05\rSPEED 1\rSPEED 100\rSPEED 7\rSPEED 15'x");
    // Twice does not always give the text back.
    EXPECT_EQ(ProgramLines::ReverseSpeedValue(ProgramLines::ReverseSpeedValue("SPEED 5", 20), 20), "SPEED 6");
}

TEST(ProgramLines, WaitToDelay)
{
    // The replacement ignores case and word limits, so it also reaches into comments and longer
    // words.
    EXPECT_EQ(ProgramLines::WaitToDelay("WAIT 500\rwait\r'Waiting"), "DELAY 500\rDELAY\r'DELAYing");
}

} // namespace
