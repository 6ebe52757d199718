// The Alt-key letters of one menu level.
#include "menus/MenuMnemonics.h"

#include <gtest/gtest.h>

namespace {

// Letters go out in list order, so an earlier caption can take a letter from a later one. With
// "New", "-", "", "Next" the N is gone when "Next" comes and no other word starts there, so the
// next free letter gives "N&ext".
TEST(MenuMnemonics, EachCaptionTakesAFreeLetterWordStartsFirst)
{
    struct Case {
        const char* what;
        QStringList captions;
        QStringList expected;
    };
    const Case cases[] = {
        {"first letters", {"File", "Edit", "Window"}, {"&File", "&Edit", "&Window"}},
        {"a taken first letter moves to the next word", {"Edit", "Export Picture"}, {"&Edit", "Export &Picture"}},
        {"then to any free letter", {"Save", "Save As..."}, {"&Save", "Save &As..."}},
        {"case does not matter", {"Open", "open recent"}, {"&Open", "open &recent"}},
        {"separators and empty captions get none", {"New", "-", "", "Next"}, {"&New", "", "", "N&ext"}},
        {"an ampersand of the caption is shown as it is", {"Copy & Paste"}, {"&Copy && Paste"}},
        {"no free letter: none", {"ab", "ba", "ab"}, {"&ab", "&ba", "ab"}},
        {"only ASCII letters and digits are keys", {"テスト", "ﾃｽﾄ 2"}, {"テスト", "ﾃｽﾄ &2"}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(menus::AssignMnemonics(c.captions), c.expected) << c.what;
}

// Assigning and then stripping must give back the caption. "a&" becomes "&a&&": the single mark is
// dropped and the doubled ampersand reads as one.
TEST(MenuMnemonics, PlainCaptionIsWhatTheUserReads)
{
    for (const QString& caption : {QString("File"), QString("Copy & Paste"), QString("&&&"), QString("a&")})
        EXPECT_EQ(menus::PlainCaption(menus::AssignMnemonics({caption})[0]), caption);
}

} // namespace
