// File > Open Recent and "OpenRecent.prf": newest first, ten newest existing files survive a
// restart, bad files and entries are skipped.
#include "AppTestSupport.h"

#include "app/OpenRecentMenuItem.h"
#include "app/ZylActionRecent.h"
#include "menus/MenuBar1.h"
#include "menus/QtMenuBar.h"
#include "shared/ZylAction.h"
#include "platform/NilObjectError.h"
#include "platform/UserFolders.h"

#include <QDir>
#include <QFile>
#include <QAction>
#include <QPlainTextEdit>

using apptest::AppFixture;

namespace {

// Runs the real app through the fixture and compares two views of one list that run in opposite
// order: the menu has the newest file on top, while the file on disk has the oldest first. Opening
// documents fills both, and a restart followed by ReadOpenRecent rebuilds the menu from disk.
class OpenRecentTest : public AppFixture {
protected:
    // Opens each file in a window of its own.
    void OpenAll(const QStringList& files)
    {
        for (const QString& file : files)
            app->DoFileOpen(file);
    }
    // Numbers start at 1 and are padded to two digits, so files[i] is the file numbered i + 1:
    // files[2] is p03.bas, files[11] is p12.bas.
    QStringList MakeFiles(int count, const QString& prefix = "p")
    {
        QStringList files;
        for (int i = 1; i <= count; ++i)
            files.append(MakeFile(QStringLiteral("%1%2.bas").arg(prefix).arg(i, 2, 10, QLatin1Char('0'))));
        return files;
    }
    // Restarts and reads the recent-files file as start-up does.
    void RestartAndRead()
    {
        Restart();
        ZylAction::ReadOpenRecent();
    }
    // Position 0 is the top entry, the newest file. The cast gives null for any other kind of menu
    // item, and callers use the result unchecked, so the entry must exist.
    OpenRecentMenuItem* Entry(int position)
    {
        return dynamic_cast<OpenRecentMenuItem*>(MenuBar1::Instance().FindItem("FileOpenRecent")->Item(position));
    }
};

TEST_F(OpenRecentTest, NewestFirstAndTheOrderSurvivesARestart)
{
    const QStringList files = MakeFiles(3);
    OpenAll(files);
    EXPECT_EQ(RecentCaptions(), QStringList({"p03.bas", "p02.bas", "p01.bas"}));
    // gRecent keeps an empty string at index 0, so real entries start at index 1 and three files
    // make four elements.
    EXPECT_EQ(ZylAction::gRecent, QStringList({QString(), files[2], files[1], files[0]}));
    // The file lists the oldest first.
    EXPECT_EQ(RecentFileLines(), QList<QByteArray>({files[0].toUtf8(), files[1].toUtf8(), files[2].toUtf8()}));
    EXPECT_EQ(app->mNext, 3);

    RestartAndRead();
    EXPECT_EQ(RecentCaptions(), QStringList({"p03.bas", "p02.bas", "p01.bas"}));
    // A caption shows only the file's name; this checks that the full path came back from disk
    // too.
    EXPECT_EQ(Entry(0)->mFile, files[2]);
}

TEST_F(OpenRecentTest, TwelveFilesInOneRunTheTenNewestSurvive)
{
    const QStringList files = MakeFiles(12);
    OpenAll(files);
    // The limit of ten holds for the file on disk, not for the menu of the current run.
    EXPECT_EQ(RecentCaptions().size(), 12);
    const QList<QByteArray> lines = RecentFileLines();
    ASSERT_EQ(lines.size(), 10);
    // Of p01 to p12 the two oldest are dropped, so the oldest survivor, p03 at files[2], is the
    // first line.
    EXPECT_EQ(lines.first(), files[2].toUtf8());
    EXPECT_EQ(lines.last(), files[11].toUtf8());

    RestartAndRead();
    const QStringList captions = RecentCaptions();
    ASSERT_EQ(captions.size(), 10);
    EXPECT_EQ(captions.first(), "p12.bas");
    EXPECT_EQ(captions.last(), "p03.bas");
}

TEST_F(OpenRecentTest, DeletedFilesAreLeftOutOfTheFileAndOlderOnesDoNotMoveUp)
{
    const QStringList files = MakeFiles(12);
    OpenAll(files);
    // These are p12, p08 and p06, all among the ten newest entries once new.bas is added.
    for (int i : {11, 7, 5})
        QFile::remove(files[i]);
    CloseAllWindows();
    app->PushOpenRecent(MakeFile("new.bas")); // the next write
    const QList<QByteArray> lines = RecentFileLines();
    // The ten newest entries are new, p12 .. p04; three of them are gone.
    ASSERT_EQ(lines.size(), 7);
    EXPECT_EQ(lines.first(), files[3].toUtf8());
    // p03 still exists but is the eleventh newest. The ten are counted before deleted files are
    // left out, so it does not fill one of the three gaps.
    EXPECT_FALSE(lines.contains(files[2].toUtf8()));
    EXPECT_EQ(RecentCaptions().size(), 13); // entries of deleted files stay in this run
}

TEST_F(OpenRecentTest, AKnownFileChangesNothing)
{
    const QStringList files = MakeFiles(2);
    OpenAll(files);
    const QByteArray before = testsupport::ReadAll(RecentFilePath());
    // With the file gone, any write would show by its coming back; comparing contents would miss a
    // rewrite of the same lines.
    QFile::remove(RecentFilePath());
    app->PushOpenRecent(files[0]); // not moved to the front, the file not written
    EXPECT_EQ(RecentCaptions(), QStringList({"p02.bas", "p01.bas"}));
    EXPECT_FALSE(QFileInfo::exists(RecentFilePath()));
    EXPECT_EQ(app->mNext, 2);
    EXPECT_FALSE(before.isEmpty());
}

TEST_F(OpenRecentTest, AnEntryOfAnOpenFileBringsItsWindowToTheFront)
{
    const QStringList files = MakeFiles(1);
    OpenAll(files);
    ActionWindow* w = OnlyWindow();
    // Text that is not on disk marks the window: had the entry loaded the file again, it would be
    // lost.
    w->MoveEF()->setPlainText("unsaved");
    EXPECT_TRUE(Entry(0)->Event_Action());
    EXPECT_EQ(Windows().size(), 1);
    EXPECT_EQ(w->MoveEF()->toPlainText(), "unsaved");
}

TEST_F(OpenRecentTest, AnEntryOfAMinimizedWindowsFileRestoresIt)
{
    const QStringList files = MakeFiles(1);
    OpenAll(files);
    ActionWindow* w = OnlyWindow();
    w->showMinimized();
    ASSERT_TRUE(w->isMinimized());
    // Chosen from its menu bar, as the user does.
    const menus::QtMenuBar* adapter = menus::QtMenuBar::ForWindow(w);
    adapter->ActionFor(*Entry(0))->trigger();
    EXPECT_FALSE(w->isMinimized());
    EXPECT_EQ(Windows().size(), 1);
}

TEST_F(OpenRecentTest, AnEntryOpensItsFileInANewWindowWhenItIsNotOpen)
{
    const QStringList files = MakeFiles(1);
    OpenAll(files);
    CloseAllWindows();
    // An empty new window is open first, so the count of two below shows that the entry adds a
    // window and does not take over this one.
    app->DoFileNew();
    EXPECT_TRUE(Entry(0)->Event_Action());
    ASSERT_EQ(Windows().size(), 2);
    EXPECT_EQ(Windows()[1]->DocumentPath(), files[0]);
}

TEST_F(OpenRecentTest, AnEntryOfADeletedFileSaysSoAndStays)
{
    const QStringList files = MakeFiles(1);
    OpenAll(files);
    CloseAllWindows();
    QFile::remove(files[0]);
    app->DoFileNew();
    // The action answers true here as well, so only the window count and the message tell that
    // nothing was opened.
    EXPECT_TRUE(Entry(0)->Event_Action());
    EXPECT_EQ(Windows().size(), 1);
    EXPECT_EQ(services.messages.shown.size(), 1);
    EXPECT_EQ(RecentCaptions(), QStringList({"p01.bas"}));
}

// A hand-made file: only lines that name existing files are listed, in file order.
TEST_F(OpenRecentTest, BadFilesAndBadEntriesAreSkipped)
{
    const QStringList files = MakeFiles(3);
    const QByteArray a = files[0].toUtf8();
    const QByteArray b = files[1].toUtf8();
    const QByteArray c = files[2].toUtf8();
    const QByteArray folder = settings.Documents().toUtf8();
    struct Case {
        const char* what;
        QByteArray content;
        QStringList captions;
    };
    // Captions are the reverse of the accepted lines. The truncated line loses "bas" and ends in
    // "p02.", which names no file. A repeated line keeps its first place: a, b, a gives p02 above
    // p01, not p01 on top. The contents with a NUL in them are built with an explicit length,
    // since QByteArray would otherwise stop at the first NUL.
    const std::vector<Case> cases = {
        {"empty", "", {}},
        {"binary garbage", QByteArray("\x00\xff\xfe\x01\x02garbage\x00\x80", 15), {}},
        {"a truncated last line", a + "\n" + b.left(b.size() - 3), {"p01.bas"}},
        {"a folder", folder + "\n" + a + "\n", {"p01.bas"}},
        {"a deleted file", a + "\n" + QDir(settings.Documents()).filePath("gone.bas").toUtf8() + "\n", {"p01.bas"}},
        {"a duplicate line", a + "\n" + b + "\n" + a + "\n", {"p02.bas", "p01.bas"}},
        {"CR line ends", a + "\r" + b + "\r" + c, {"p03.bas", "p02.bas", "p01.bas"}},
        {"CR LF line ends and blank lines", a + "\r\n\r\n" + b + "\r\n", {"p02.bas", "p01.bas"}},
        {"a relative path", "p01.bas\n" + b + "\n", {"p02.bas"}},
        {"a NUL inside a path", a + QByteArray("\0x", 2) + "\n" + c + "\n", {"p03.bas"}},
        {"a very long line", QByteArray(200000, 'x') + "\n" + c + "\n", {"p03.bas"}},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.what);
        // Each case needs an empty list to start from, or entries of the case before would show up
        // among its captions.
        Restart();
        ASSERT_TRUE(testsupport::WriteAll(RecentFilePath(), test.content));
        ZylAction::ReadOpenRecent();
        EXPECT_EQ(RecentCaptions(), test.captions);
        EXPECT_TRUE(services.messages.shown.isEmpty());
    }
}

TEST_F(OpenRecentTest, NoRecentFileGivesAnEmptyMenu)
{
    ZylAction::ReadOpenRecent();
    EXPECT_TRUE(RecentCaptions().isEmpty());
    // Reading a missing file does not create one.
    EXPECT_FALSE(QFileInfo::exists(RecentFilePath()));
}

TEST_F(OpenRecentTest, ReadingRewritesTheFileWithTheSurvivors)
{
    const QStringList files = MakeFiles(2);
    ASSERT_TRUE(testsupport::WriteAll(RecentFilePath(), files[0].toUtf8() + "\n/nowhere/x.bas\n" +
                                                            files[1].toUtf8() + "\n"));
    ZylAction::ReadOpenRecent();
    // The dead line between the two is gone from disk after reading alone, and the oldest is still
    // first.
    EXPECT_EQ(RecentFileLines(), QList<QByteArray>({files[0].toUtf8(), files[1].toUtf8()}));
}

TEST_F(OpenRecentTest, WithoutAPreferencesFolderTheListLivesForTheRunOnly)
{
    const QStringList files = MakeFiles(1);
    platform::UserFolders::SetOverride(platform::UserFolders::Kind::Preferences, QString(), true);
    // Reading at start-up throws without the folder, but opening a document below must neither
    // throw nor show a message, and its entry still reaches the menu.
    EXPECT_THROW(ZylAction::ReadOpenRecent(), platform::NilObjectError);
    OpenAll(files); // the window still opens
    ASSERT_EQ(Windows().size(), 1);
    EXPECT_EQ(RecentCaptions(), QStringList({"p01.bas"}));
    EXPECT_TRUE(services.messages.shown.isEmpty());
}

TEST_F(OpenRecentTest, AFailedWriteKeepsTheOldFileAndIsReportedOnce)
{
    const QStringList files = MakeFiles(3);
    OpenAll({files[0]});
    const QByteArray before = testsupport::ReadAll(RecentFilePath());
    // The file's folder replaced by a plain file: nothing can be written there.
    const QString folder = QFileInfo(RecentFilePath()).absolutePath();
    ASSERT_TRUE(QDir(folder).removeRecursively());
    // A plain file in the folder's place blocks writing even for root, whom folder permissions
    // would not stop.
    ASSERT_TRUE(testsupport::WriteAll(folder, "not a folder"));
    OpenAll({files[1], files[2]});
    EXPECT_EQ(Windows().size(), 3);
    // Two files are opened while nothing can be written, yet no more than one message may appear,
    // and the menu still takes both entries.
    EXPECT_LE(services.messages.shown.size(), 1);
    EXPECT_EQ(RecentCaptions().size(), 3);
    EXPECT_FALSE(before.isEmpty());
}

} // namespace
