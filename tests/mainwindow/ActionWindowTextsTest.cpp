// The 69 texts of the main window: English defaults byte for byte, a translation table in the
// Resources folder, and the defaults again when the table is missing or broken.
#include "MainWindowFixture.h"

#include "platform/LocalizedText.h"
#include "platform/ResourcesFolder.h"

#include <QDir>
#include <QSet>
#include <QTemporaryDir>

using mainwindowtest::MainWindowFixture;

namespace {

using ActionWindowTextsTest = MainWindowFixture;

TEST_F(ActionWindowTextsTest, TheDefaultsAreTheEnglishTextsByteForByte)
{
    struct Row {
        QString text;
        const char* expected;
    };
    // The special ones: leading spaces, inner CR, trailing space and CR, the empty one; the
    // composed names of the ones whose C++ name cannot hold the ideographic comma.
    const std::vector<Row> rows = {
        {ActionWindow::kAnalizingPleaseWaitForAWhile(), "     Analizing...Please wait for a while."},
        {ActionWindow::kServoSliderHelpTagB(), " servo motor..."},
        {ActionWindow::kReadtheMotors(), "Read the Motors...\rTurn on/off \"Write data mode\" by Option(ALT)+click..."},
        {ActionWindow::kMovetheMoters(),
         "Move the Moters (Need turn on the motors).\rTurn on/off \"Motor live-drive mode\" by Option(ALT)+click..."},
        {ActionWindow::kFileUsing(), "It is a possibility while the file is using it by other applications. \r"},
        {ActionWindow::kStopedAtLlineB(), ""},
        {ActionWindow::kZylActionSimulator(), "Zyl Action Simulator"},
        {ActionWindow::kSaveError(), "Save Error..."},
        {ActionWindow::k右腕から左腕へコピーE(), "Copy the right arm values to left"},
        {ActionWindow::kCameraPositionRight90E(), "Camera Position: Right 90"},
        {ActionWindow::k回転方向を_すべてオンにするE(), "All ON"},
        {ActionWindow::k回転方向を_初期の設定に戻すE(), "Default (rizuRUZAR)"},
        {ActionWindow::kEditMenu_MoveCopy(), "Copy MOVE data"},
    };
    // Compared as UTF-8 bytes, so a lost leading space or a CR turned into LF fails.
    for (const Row& row : rows)
        EXPECT_EQ(row.text.toUtf8(), QByteArray(row.expected));

    const auto& all = ActionWindow::TextConstants();
    EXPECT_EQ(all.size(), 69u);
    // A name listed twice would leave this set smaller than the 69 entries.
    QSet<QString> names;
    int empty = 0;
    for (const ActionWindow::TextConstant& text : all) {
        SCOPED_TRACE(text.name);
        names.insert(QString::fromUtf8(text.name));
        EXPECT_EQ(ActionWindow::Text(text.name), QString::fromUtf8(text.english));
        // The cast matters where char is signed: a byte such as 0xE3 would be negative there and
        // pass the comparison.
        for (const char* c = text.english; *c; ++c)
            EXPECT_LT(static_cast<unsigned char>(*c), 0x80); // all ASCII
        EXPECT_EQ(QString::fromUtf8(text.english).indexOf('\n'), -1); // line breaks are CR
        empty += *text.english == '\0';
    }
    EXPECT_EQ(names.size(), 69);
    // The one empty text is kStopedAtLlineB from the rows above; a default emptied by mistake
    // would make this 2.
    EXPECT_EQ(empty, 1);
    // The listed name keeps the ideographic comma while the function has an underscore in its
    // place. Lookups by name and table keys use the comma form.
    EXPECT_TRUE(names.contains(QString::fromUtf8("k回転方向を、ヨー軸の設定にするE")));
    EXPECT_FALSE(ActionWindow::k回転方向を_ヨー軸の設定にするE().isEmpty());
}

TEST_F(ActionWindowTextsTest, TheTextsThatNameCommandsDifferFromEachOther)
{
    const QStringList commands = {
        ActionWindow::k右から左へコピーE(),     ActionWindow::k左から右へコピーE(),
        ActionWindow::k右腕から左腕へコピーE(), ActionWindow::k左腕から右腕へコピーE(),
        ActionWindow::k右足から左足へコピーE(), ActionWindow::k左足から右足へコピーE(),
        ActionWindow::k左右の腕を入れ替えるE(), ActionWindow::k左右の足を入れ替えるE(),
        ActionWindow::k全モータをリセットE(),   ActionWindow::k右モータをリセットE(),
        ActionWindow::k左モータをリセットE(),   ActionWindow::k右腕モータをリセットE(),
        ActionWindow::k左腕モータをリセットE(), ActionWindow::k右足モータをリセットE(),
        ActionWindow::k左足モータをリセットE(), ActionWindow::k右足を接地E(),
        ActionWindow::k左足を接地E(),           ActionWindow::k接地なしE(),
        ActionWindow::kCameraPositionLeft90E(),   ActionWindow::kCameraPositionFrontE(),
        ActionWindow::kCameraPositionRight90E(),
    };
    // The set merges equal texts, so two commands sharing one text would give 20.
    EXPECT_EQ(QSet<QString>(commands.begin(), commands.end()).size(), 21);
}

class TranslatedTextsTest : public MainWindowFixture {
protected:
    void SetUp() override
    {
        // The base goes first: it sets the language to "en" and clears the text cache.
        MainWindowFixture::SetUp();
        // A fatal failure here makes googletest skip the test body, but TearDown still runs.
        ASSERT_TRUE(mResources.isValid());
        QDir(mResources.path()).mkdir("Localization");
        platform::ResourcesFolder::SetOverride(mResources.path());
        platform::LocalizedText::ClearCache();
    }
    void TearDown() override
    {
        // The override is static and outlives the fixture object, whereas QTemporaryDir deletes
        // its folder on destruction; left in place it would point later tests at a folder that is
        // gone.
        platform::ResourcesFolder::SetOverride(QString());
        platform::LocalizedText::ClearCache();
        MainWindowFixture::TearDown();
    }
    void WriteTable(const QByteArray& bytes)
    {
        // A failed assertion returns from this helper only: the test is marked as failed but goes
        // on.
        ASSERT_TRUE(testsupport::WriteAll(QDir(mResources.path()).filePath("Localization/ja.txt"), bytes));
        platform::LocalizedText::ClearCache();
    }
    QTemporaryDir mResources;
};

TEST_F(TranslatedTextsTest, AKeyIsTranslatedByTheTableOfTheLanguage)
{
    // One entry per line: "ActionWindow." plus the listed name, a tab, then the text. The line
    // starting with # is a comment.
    WriteTable(QString::fromUtf8("# main window\nActionWindow.kReset\tリセット...\n"
                                 "ActionWindow.k回転方向を、すべてオンにするE\tすべてオン\n")
                   .toUtf8());
    EXPECT_EQ(ActionWindow::kReset("ja"), QString::fromUtf8("リセット..."));
    EXPECT_EQ(ActionWindow::k回転方向を_すべてオンにするE("ja"), QString::fromUtf8("すべてオン"));
    // The fallback works per key, so a table that lacks one text still serves its others.
    EXPECT_EQ(ActionWindow::kSaveError("ja"), "Save Error..."); // not in the table
    EXPECT_EQ(ActionWindow::kReset("en"), "Reset...");
    // Calls without an argument follow this variable, and the change shows without clearing the
    // cache. The base TearDown unsets it.
    qputenv("ZYL_LANGUAGE", "ja"); // the user's language
    EXPECT_EQ(ActionWindow::kReset(), QString::fromUtf8("リセット..."));
}

TEST_F(TranslatedTextsTest, AMissingOrBrokenTableGivesTheEnglishDefaults)
{
    struct Case {
        const char* what;
        QByteArray table; // empty: no file
    };
    // The binary case passes its length because the bytes hold a zero, at which a plain C string
    // would end: 5 control bytes, "garbage", a tab and "more" make 17, and the literal's closing
    // zero makes 18.
    const std::vector<Case> cases = {
        {"no table", QByteArray()},
        {"no tabs", "ActionWindow.kReset Reset in another language\n"},
        {"binary", QByteArray("\xff\xfe\x00\x01\x02garbage\tmore", 18)},
        {"key without text", "ActionWindow.kSaveError\n\tstray\n"},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.what);
        // Removes the table of the previous case; in the first round there is none and the call
        // just returns false.
        QFile::remove(QDir(mResources.path()).filePath("Localization/ja.txt"));
        if (!test.table.isEmpty())
            WriteTable(test.table);
        // Needed for the case without a file, which skips WriteTable and its clearing.
        platform::LocalizedText::ClearCache();
        // kReset meets the line with a space where the tab belongs, kSaveError the key that stands
        // alone on its line.
        EXPECT_EQ(ActionWindow::kReset("ja"), "Reset...");
        EXPECT_EQ(ActionWindow::kSaveError("ja"), "Save Error...");
        EXPECT_EQ(ActionWindow::kFileUsing("ja"),
                  "It is a possibility while the file is using it by other applications. \r");
    }
}

} // namespace
