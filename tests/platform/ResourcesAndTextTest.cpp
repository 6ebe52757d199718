/*
 * Checks how platform code finds resource files, looks up localized text, replaces files whole,
 * stores Mac type and creator codes, and contains exceptions thrown by handlers. The resource
 * tests point ResourcesFolder at a temporary directory, write small files there and compare what
 * the lookups return. The folder override, the text cache and the guard's list of shown reports
 * are reached through static calls and outlive a single test, so tests that use them reset them.
 * Some checks depend on the file system or the user's rights and are skipped where those don't
 * allow them.
 */
#include "platform/AtomicFile.h"
#include "platform/HandlerGuard.h"
#include "platform/LocalizedText.h"
#include "platform/NilObjectError.h"
#include "platform/ResourcesFolder.h"
#include "support/FakeServices.h"
#include "support/FileSizeLimit.h"
#include "support/TempSettings.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace platform;
using testsupport::ReadAll;
using testsupport::WriteAll;

class ResourcesOverride : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The override comes first, then the cache is dropped, so a lookup reads its table from
        // this test's folder and not one kept from an earlier test.
        ResourcesFolder::SetOverride(mDir.path());
        LocalizedText::ClearCache();
    }
    void TearDown() override
    {
        ResourcesFolder::SetOverride(QString());
        LocalizedText::ClearCache();
    }
    // Built before SetUp and destroyed after TearDown, so the override is lifted before the folder
    // is removed.
    QTemporaryDir mDir;
};

TEST_F(ResourcesOverride, FilePathFindsOnlyFilesInsideTheFolder)
{
    ASSERT_TRUE(WriteAll(mDir.filePath("Head-Cover.3dmf"), "x"));
    // A folder with this name really exists, so the empty path expected for it below means folders
    // are turned down, not that nothing was found.
    QDir(mDir.path()).mkdir("sub");
    EXPECT_EQ(ResourcesFolder::FilePath("Head-Cover.3dmf"), mDir.filePath("Head-Cover.3dmf"));
    EXPECT_TRUE(ResourcesFolder::FilePath("Missing.bmp").isEmpty());
    EXPECT_TRUE(ResourcesFolder::FilePath("sub").isEmpty());
    EXPECT_TRUE(ResourcesFolder::FilePath("../etc/passwd").isEmpty());
    EXPECT_TRUE(ResourcesFolder::FilePath("..").isEmpty());
    EXPECT_TRUE(ResourcesFolder::FilePath("").isEmpty());
}

TEST(ResourcesFolderRule, MissingFolderGivesEmptyPath)
{
    ResourcesFolder::SetOverride("/nonexistent/zylaction/Resources");
    EXPECT_TRUE(ResourcesFolder::Path().isEmpty());
    EXPECT_TRUE(ResourcesFolder::FilePath("Sound.wav").isEmpty());
    // Without the fixture, no TearDown lifts the override. The checks above are EXPECTs, so this
    // line is reached even when one fails.
    ResourcesFolder::SetOverride(QString());
}

TEST(ResourcesFolderRule, BuildTreeRuleFindsResourcesBesideTheExecutableFolder)
{
    // Test executables live in build/tests; the rule goes up once from there.
    const QString path = ResourcesFolder::Path();
    if (path.isEmpty())
        GTEST_SKIP() << "build tree has no Resources folder";
    EXPECT_TRUE(path.endsWith("/Resources"));
}

TEST_F(ResourcesOverride, LocalizedLookupUsesTableThenEnglish)
{
    QDir(mDir.path()).mkdir("Localization");
    // The table mixes CR LF and LF endings, a comment and a line without a tab. The file holds a
    // backslash and an n between A and B, which the lookup must return as a real line break.
    ASSERT_TRUE(WriteAll(mDir.filePath("Localization/ja.txt"),
                         "# comment\r\nZylAction.kBnLeft\t\xe5\xb7\xa6\r\nBad line without tab\nZylAction.kTwo\tA\\nB\n"));
    // The English text for kTwo is "x", so a fallback can't pass for a table hit. Joined to the
    // folder's path, "../Localization/ja" would lead back to the real ja.txt, so getting "Left"
    // shows the code itself was turned down.
    struct Row {
        const char* key;
        const char* english;
        const char* language;
        QString expected;
    } rows[] = {
        {"ZylAction.kBnLeft", "Left", "ja", QString::fromUtf8("\xe5\xb7\xa6")},
        {"ZylAction.kBnLeft", "Left", "en", "Left"},
        {"ZylAction.kBnLeft", "Left", "de", "Left"},
        {"ZylAction.kMissing", "Missing", "ja", "Missing"},
        {"ZylAction.kTwo", "x", "ja", "A\nB"},
        // A language code never reaches outside the Localization folder.
        {"ZylAction.kBnLeft", "Left", "../Localization/ja", "Left"},
        {"ZylAction.kBnLeft", "Left", "ja/../ja", "Left"},
    };
    for (const Row& r : rows)
        EXPECT_EQ(Localized(r.key, r.english, r.language), r.expected) << r.key << " " << r.language;
}

TEST(AtomicFile, WritesAndKeepsOldFileOnFailure)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("a.prf");
    QString error;
    ASSERT_TRUE(AtomicFile::Write(path, "first", &error));
    EXPECT_EQ(ReadAll(path), "first");
    ASSERT_TRUE(AtomicFile::Write(path, "second"));
    EXPECT_EQ(ReadAll(path), "second");
    // A target inside a missing folder cannot be written: the call says so.
    EXPECT_FALSE(AtomicFile::Write(dir.filePath("missing/b.prf"), "x", &error));
    EXPECT_FALSE(error.isEmpty());
    // A read-only folder keeps the old file.
    QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::ExeOwner);
    // Root may still write here, so the old content is checked only when the write was refused.
    const bool wrote = AtomicFile::Write(path, "third");
    // Write permission must be back before the temporary directory is destroyed, or its files
    // couldn't be deleted.
    QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    if (!wrote) {
        EXPECT_EQ(ReadAll(path), "second");
    }
}

// A write cut short (a full disk; here the file-size limit, which binds root too) keeps the old
// file whole, leaves no temporary file and says so: it was once committed as a cut-off file.
TEST(AtomicFile, AShortWriteKeepsTheOldFileAndSaysSo)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("a.prf");
    ASSERT_TRUE(AtomicFile::Write(path, "the old file, whole"));
    QString error;
    bool wrote = true;
    {
        // The block ends the limit right after the write, so nothing later in the test runs under
        // it.
        testsupport::ScopedFileSizeLimit limit(8);
        wrote = AtomicFile::Write(path, QByteArray(4096, 'x'), &error);
    }
    EXPECT_FALSE(wrote);
    EXPECT_FALSE(error.isEmpty());
    EXPECT_EQ(ReadAll(path), "the old file, whole");
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList({"a.prf"}));
}

TEST(MacFileAttributes, RoundTripWhereSupported)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("p.bas");
    ASSERT_TRUE(WriteAll(path, "x"));
    MacFileAttributes::Set(path, "TEXT", "ZylA");
    const QString type = MacFileAttributes::Type(path);
    if (type.isEmpty())
        GTEST_SKIP() << "file system without user attributes";
    EXPECT_EQ(type, "TEXT");
    EXPECT_EQ(MacFileAttributes::Creator(path), "ZylA");
    // A missing file is skipped silently.
    EXPECT_NO_THROW(MacFileAttributes::Set(dir.filePath("none"), "TEXT", "ZylA"));
}

TEST(HandlerGuard, ReportsEachDistinctFailureOnce)
{
    testsupport::ScopedServices services;
    // Reports shown by earlier tests would otherwise suppress the ones counted here.
    HandlerGuard::ResetShownReports();
    EXPECT_FALSE(HandlerGuard::Run("PlayPB_Action", [] { throw NilObjectError("mAction"); }));
    EXPECT_FALSE(HandlerGuard::Run("PlayPB_Action", [] { throw NilObjectError("mAction"); }));
    EXPECT_FALSE(HandlerGuard::Run("Other", [] { throw 42; }));
    EXPECT_TRUE(HandlerGuard::Run("Fine", [] {}));
    // Four runs give two messages: the repeated PlayPB_Action failure counts once, the thrown 42
    // once as an unknown error, and the clean run adds none.
    ASSERT_EQ(services.messages.shown.size(), 2);
    EXPECT_TRUE(services.messages.shown[0].contains("PlayPB_Action"));
    EXPECT_TRUE(services.messages.shown[0].contains("mAction"));
    EXPECT_TRUE(services.messages.shown[1].contains("Unknown error"));
}
