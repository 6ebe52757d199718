// The pose-text readers: merging MOVE lines, the MOVE24 conversion, comment lines and picking a
// servo's value.
#include "model/robo3DMoveText.h"

#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

namespace {

// "MOVE G24" and 24 fields24, the given ones filled in order from slot `from`.
QString Merged(int from, const QStringList& values)
{
    // The list starts as 24 empty strings, so a slot that gets no value stays an empty field.
    // `from + values.size()` must not exceed 24, because `operator[]` does not grow the list.
    QStringList fields24(24);
    for (int i = 0; i < values.size(); ++i)
        fields24[from + i] = values[i];
    // Joining 24 fields gives 23 commas and the head brings one more, so the line has 24 commas
    // even when no value is given.
    return QStringLiteral("MOVE G24,") + fields24.join(',');
}

// Both arguments must come from `Merged`: `mid(9)` cuts off the nine characters of "MOVE G24,".
// Pass the earlier line as `a` and the later one as `b`. An empty field in `b` leaves the value of
// `a` standing, so a merge cannot clear a slot.
QString Concat(const QString& a, const QString& b)
{
    // a and b are merged lines; b's non-empty fields24 win.
    QStringList sa = a.mid(9).split(',');
    // `split` keeps empty parts by default, so index `i` stays the slot number and both lists have
    // 24 entries.
    const QStringList sb = b.mid(9).split(',');
    for (int i = 0; i < 24; ++i)
        if (!sb[i].isEmpty())
            sa[i] = sb[i];
    return QStringLiteral("MOVE G24,") + sa.join(',');
}

// An empty `expected` means that no line comes back at all, which differs from `Merged(0, {})`, a
// head followed by 24 empty fields.
struct ArrangeCase {
    const char* what;
    const char* text;
    bool stopAtFirst;
    QString expected;
};

// The groups G6A, G6B, G6C and G6D fill six slots each from 0, 6, 12 and 18, while G24 starts at
// slot 0. Later lines overwrite only the slots they fill, and the expected texts are built by the
// same rule with `Merged` and `Concat`.
TEST(Robo3DMoveText, ArrangeMoveDataMergesPoseLines)
{
    const QStringList g6a = {"101", "102", "103", "104", "105", "106"};
    const QStringList g6d = {"181", "182", "183", "184", "185", "186"};
    const QStringList one = {"1"};
    // A converted MOVE24 line has 100 wherever no value was given, so "100,,145" changes slot 2
    // alone.
    const QStringList all100 = QStringList(24, "100");
    // Without the stop, slot 0 goes from 101 to 1 to 9 and slot 1 from 102 to 8, while slots 2 to
    // 5 keep 103 to 106. With the stop the scan ends after the first G24, leaving 1 and 102 in
    // front.
    const QString second = Merged(0, {"9", "8"});
    // An unknown head discards what was merged before it. The exception is a scan with
    // `stopAtFirst` that has already read a group: it ends there and keeps the result, so the G6B
    // line after G8A adds nothing.
    const std::vector<ArrangeCase> cases = {
        {"empty text", "", false, ""},
        {"no MOVE", "SPEED 5\rDELAY 100", false, ""},
        {"two values", "MOVE G24,100,76", false, Merged(0, {"100", "76"})},
        {"more than 24 values", "MOVE G24,1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16,17,18,19,20,21,22,23,24,25,26", false,
         Merged(0, {"1", "2", "3", "4", "5", "6", "7", "8", "9", "10", "11", "12", "13", "14", "15", "16", "17", "18",
                    "19", "20", "21", "22", "23", "24"})},
        {"trailing comma", "MOVE G24,1,2,3,", false, Merged(0, {"1", "2", "3", ""})},
        {"two groups, spaces dropped",
         "MOVE G6A,101,102,103,104,105,106\r\nMOVE G6D, 181, 182, 183, 184, 185, 186", false,
         Concat(Merged(0, g6a), Merged(18, g6d))},
        {"stop at the first G24 after a group",
         "MOVE G6A,101,102,103,104,105,106\nMOVE G24,1\nMOVE G24,9,8", true, Concat(Merged(0, g6a), Merged(0, one))},
        {"without stop the later G24 wins",
         "MOVE G6A,101,102,103,104,105,106\nMOVE G24,1\nMOVE G24,9,8", false,
         Concat(Concat(Merged(0, g6a), Merged(0, one)), second)},
        {"unknown group empties", "MOVE G6A,1,2,3,4,5,6\rMOVE G8A,1", false, ""},
        {"unknown group ends the scan with stop after a group", "MOVE G6A,1,2,3,4,5,6\rMOVE G8A,1\rMOVE G6B,7", true,
         Merged(0, {"1", "2", "3", "4", "5", "6"})},
        {"unknown head first with stop", "REMOVED\rMOVE G24,1", true, ""},
        {"commented MOVE G24 merges", "  'MOVE G24,5", false, Merged(0, {"5"})},
        {"commented MOVE24 is an unknown head", "'MOVE24 100,100", false, ""},
        {"lower case group", "move g6b,1,2,3,4,5,6", false, Merged(6, {"1", "2", "3", "4", "5", "6"})},
        {"mixed line ends", "MOVE G6A,1\rMOVE G6B,2\nMOVE G6C,3\r\nMOVE G6D,4", false,
         Concat(Concat(Merged(0, {"1"}), Merged(6, {"2"})), Concat(Merged(12, {"3"}), Merged(18, {"4"})))},
        {"MOVE24 converted with start values", "MOVE24 100,,145", false,
         [&] { QStringList v = all100; v[2] = "145"; return Merged(0, v); }()},
        {"head with a space before its comma", "MOVE G24 ,1", false, ""},
        {"cut at a second MOVE", "MOVE G24,1,2 MOVE G6A,7", false, Merged(0, {"1", "2"})},
    };
    for (const ArrangeCase& test : cases) {
        SCOPED_TRACE(test.what);
        EXPECT_EQ(robo3D::ArrangeMoveData(QString::fromLatin1(test.text), test.stopAtFirst), test.expected);
    }
}

// The texts here are `QString`, since `fromLatin1`, which the table above uses, would turn each
// UTF-8 byte into a character of its own.
TEST(Robo3DMoveText, ArrangeMoveDataReadsUnicodeTextAsItStands)
{
    struct Case {
        const char* what;
        QString text;
        QString expected;
    };
    const Case cases[] = {
        {"a byte order mark in front", QString(QChar(0xFEFF)) + "MOVE G6A,1", Merged(0, {"1"})},
        {"full-width letters are no MOVE", QString::fromUtf8("\xEF\xBC\xAD\xEF\xBC\xAF\xEF\xBC\xB6\xEF\xBC\xA5 G24,1"), ""},
        {"a head cut at the next MOVE", "MOVE G24MOVE,1", Merged(0, {})},
        {"LF CR is two line ends", QString::fromUtf8("'\xE3\x83\x9D\xE3\x83\xBC\xE3\x82\xBA\n\rMOVE G6B,5"), Merged(6, {"5"})},
        {"ideographic spaces are trimmed", QString::fromUtf8("MOVE G24,\xE3\x80\x80 7\xE3\x80\x80,8"), Merged(0, {"7", "8"})},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.what);
        // No case has a second pose line to merge, so stopping early must not change the result.
        for (bool stop : {false, true})
            EXPECT_EQ(robo3D::ArrangeMoveData(test.text, stop), test.expected);
    }
}

TEST(Robo3DMoveText, ArrangeMoveDataAlwaysHas24Commas)
{
    const QString merged = robo3D::ArrangeMoveData("MOVE G6A,1\rMOVE G6D,2", false);
    // One comma follows the head and 23 separate the 24 fields, filled or not.
    EXPECT_EQ(merged.count(','), 24);
    // The values land in slots 0 and 18, with 18 commas between them. A run of 13 is therefore
    // found inside the longer one.
    EXPECT_TRUE(merged.contains(QString(13, ',')));
}

// A zero takes the value the same field had in the MOVE24 line converted before, so the lines
// depend on their order: the last line's "0,70" becomes 90,70. The commented line is copied as it
// stands and its 1 is not remembered, or the result would begin with 1.
TEST(Robo3DMoveText, ChangeMove24ToG24RepeatsThePreviousValueForZero)
{
    const QString converted = robo3D::ChangeMove24ToG24("MOVE24  90, 80\r'MOVE24 1,2\rMOVE24 0,70\r");
    const QStringList lines = converted.split("\r\n");
    // Each CR comes back as CR LF, and the one at the end leaves an empty fourth part after the
    // split.
    ASSERT_EQ(lines.size(), 4);
    EXPECT_TRUE(lines[0].startsWith("MOVE G24,90,80,100,"));
    // Here a comma follows the head and each of the 24 values, 25 in all. That is one more than
    // `ArrangeMoveData` gives, and it is why the line ends in "100,".
    EXPECT_EQ(lines[0].count(','), 25);
    EXPECT_TRUE(lines[0].endsWith("100,"));
    EXPECT_EQ(lines[1], "'MOVE24 1,2");
    EXPECT_TRUE(lines[2].startsWith("MOVE G24,90,70,100,"));
    EXPECT_EQ(lines[3], "");
}

// The label and the 50 form one field that does not begin with a number. It counts as zero and
// takes the start value 100, so the 50 is lost while the 60 keeps its place.
TEST(Robo3DMoveText, ChangeMove24ToG24TakesALabelIntoTheFirstField)
{
    const QString converted = robo3D::ChangeMove24ToG24("POS: MOVE24 50,60");
    EXPECT_TRUE(converted.startsWith("MOVE G24,100,60,100,")) << converted.toStdString();
}

// Removing the head and the blanks joins what stood on either side: "12MOVE24 3" reads as 123. A
// number ends at the first character that cannot belong to it, so "12abc" gives 12.
TEST(Robo3DMoveText, ChangeMove24ToG24ReadsEachFieldsLeadingNumber)
{
    struct Case {
        const char* line;
        const char* start; // the converted line begins so
    };
    const Case cases[] = {
        {"\tMOVE24 55,66", "MOVE G24,55,66,100,"},         // blanks before the head are no field
        {"5,12MOVE24 3,4", "MOVE G24,5,123,4,100,"},        // digits before the head join the first field
        {"MOVE24 -5, 90.7 ,1e2,+7,12abc", "MOVE G24,-5,90,100,7,12,100,"},
        {"MOVE24 1234567890,x", "MOVE G24,1234567890,100,"}, // ten digits: the number reader's way
        {"move24 ,,33", "MOVE G24,100,100,33,"},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.line);
        const QString converted = robo3D::ChangeMove24ToG24(QString::fromLatin1(test.line));
        EXPECT_TRUE(converted.startsWith(QString::fromLatin1(test.start))) << converted.toStdString();
        // The rows compare only the beginning, so this count checks that the remaining fields were
        // filled up too.
        EXPECT_EQ(converted.count(','), 25);
    }
}

// Only blanks and tabs may stand before the quote. A quote after a command does not make the line
// a comment, and REM is not recognised.
TEST(Robo3DMoveText, IsComment)
{
    const std::vector<std::pair<const char*, bool>> cases = {
        {"'comment", true}, {"   'comment", true}, {"\t'comment", true}, {" \t 'x\r\n", true},
        {"MOVE G24 'x", false}, {"", false}, {"REM text", false}, {"\r\n", false},
    };
    for (const auto& [line, expected] : cases) {
        SCOPED_TRACE(line);
        EXPECT_EQ(robo3D::IsComment(QString::fromLatin1(line)), expected);
    }
}

// The index counts fields after the head, and empty ones count too, so -5 is at index 4. Text, an
// empty field and an index outside the line all give 0, which a caller cannot tell from a stored
// 0.
TEST(Robo3DMoveText, GetMoveG24Value)
{
    const QString line = "MOVE G24,100,76,abc,,-5";
    EXPECT_EQ(robo3D::GetMoveG24Value(line, 0), 100);
    EXPECT_EQ(robo3D::GetMoveG24Value(line, 1), 76);
    EXPECT_EQ(robo3D::GetMoveG24Value(line, 2), 0);
    EXPECT_EQ(robo3D::GetMoveG24Value(line, 3), 0);
    EXPECT_EQ(robo3D::GetMoveG24Value(line, 4), -5);
    EXPECT_EQ(robo3D::GetMoveG24Value(line, 5), 0);
    EXPECT_EQ(robo3D::GetMoveG24Value(line, -1), 0);
    EXPECT_EQ(robo3D::GetMoveG24Value(line, 1000), 0);
}

} // namespace
