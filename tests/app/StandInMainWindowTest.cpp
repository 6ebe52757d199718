// The stand-in main window: its close asks about unsaved changes, Save writes the program file.
#include "AppTestSupport.h"

#include "menus/MenuBar1.h"
#include "menus/MenuRouter.h"
#include "platform/AtomicFile.h"

#include <QDir>
#include <QPlainTextEdit>

using apptest::AppFixture;
using Answer = platform::MessageService::Answer;

namespace {

using StandInMainWindowTest = AppFixture;

// The answer is queued before close() because the question is put and answered inside that call:
// its return value already tells whether the window agreed to close. After Cancel the window must
// still be there, exactly one question must have been asked, and the app must not have quit.
TEST_F(StandInMainWindowTest, CancelKeepsAnEditedWindowOpen)
{
    app->Launch({});
    StandInMainWindow* w = OnlyWindow();
    w->Editor()->setPlainText("MOVE G6A,100");
    services.messages.answers = {Answer::Cancel};
    EXPECT_FALSE(w->close());
    Settle();
    EXPECT_EQ(Windows().size(), 1);
    EXPECT_EQ(services.messages.asked.size(), 1);
    EXPECT_EQ(quits, 0);
}

TEST_F(StandInMainWindowTest, DontSaveClosesAndWritesNothing)
{
    const QString file = MakeFile("walk.bas", "END\r\n");
    app->Launch({file});
    StandInMainWindow* w = OnlyWindow();
    w->Editor()->setPlainText("changed");
    // Alternate is the answer that discards the edit. The close is accepted, and the file must
    // still hold its first bytes rather than "changed".
    services.messages.answers = {Answer::Alternate};
    EXPECT_TRUE(w->close());
    Settle();
    EXPECT_TRUE(Windows().isEmpty());
    EXPECT_EQ(testsupport::ReadAll(file), "END\r\n");
}

TEST_F(StandInMainWindowTest, SaveWritesShiftJisWithCrLfAndCloses)
{
    const QString file = MakeFile("walk.bas", "END\r\n");
    app->Launch({file});
    StandInMainWindow* w = OnlyWindow();
    // The editor holds Unicode text with a bare \n. On disk each of the three katakana becomes two
    // bytes (テ is 83 65, ス is 83 58, ト is 83 67) and \n becomes \r\n. No line end is added after
    // END, since the text had none.
    w->Editor()->setPlainText(QString::fromUtf8("'テスト\nEND"));
    services.messages.answers = {Answer::Action};
    EXPECT_TRUE(w->close());
    Settle();
    EXPECT_TRUE(Windows().isEmpty());
    EXPECT_EQ(testsupport::ReadAll(file), QByteArray("'\x83\x65\x83\x58\x83\x67\r\nEND"));
}

TEST_F(StandInMainWindowTest, AFailedSaveKeepsTheWindowAndSaysSo)
{
    app->Launch({});
    StandInMainWindow* w = OnlyWindow();
    w->Editor()->setPlainText("MOVE G6A,100");
    // A regular file takes the place of a folder, so no file can be created below it and the save
    // fails whatever rights the test runs with. The window came from no file, so Save has to ask
    // for a name first.
    const QString blocker = MakeFile("blocker");
    services.messages.answers = {Answer::Action};
    services.fileDialogs.answers = {blocker + "/walk.bas"}; // its folder is a file
    EXPECT_FALSE(w->close());
    Settle();
    EXPECT_EQ(Windows().size(), 1);
    EXPECT_EQ(services.messages.shown.size(), 1);
    EXPECT_EQ(services.fileDialogs.lastDefaultName, "Untitled01.bas");
}

TEST_F(StandInMainWindowTest, AnUneditedWindowClosesWithoutAQuestion)
{
    app->Launch({MakeFile("walk.bas")});
    EXPECT_TRUE(OnlyWindow()->close());
    EXPECT_TRUE(services.messages.asked.isEmpty());
}

TEST_F(StandInMainWindowTest, FileCloseClosesTheFrontWindow)
{
    app->Launch({});
    app->DoFileNew();
    StandInMainWindow* second = Windows()[1];
    // The item acts on the window handed to Dispatch, here the second one, so the window left over
    // must be the one with WinID 1.
    menus::MenuRouter::Dispatch(second, *MenuBar1::Instance().FindItem("FileClose"));
    Settle();
    ASSERT_EQ(Windows().size(), 1);
    EXPECT_EQ(Windows()[0]->WinID(), 1);
}

TEST_F(StandInMainWindowTest, ATemplateGoesInAsALineOfItsOwn)
{
    app->Launch({});
    StandInMainWindow* w = OnlyWindow();
    // setPlainText leaves the caret at position 0, so the template lands ahead of END.
    w->Editor()->setPlainText("END");
    menus::MenuRouter::Refresh(w);
    EXPECT_FALSE(MenuBar1::Instance().FindItem("InsertkMenu_InsertSpecficOther")->Visible());
    menus::MenuRouter::Dispatch(w, *MenuBar1::Instance().FindItem("kMenu_InsertCommand", 71));
    EXPECT_EQ(w->Editor()->toPlainText(), "ETX [Port Speed], [Data] \nEND");
    // This item inserts nothing: the text must stay as the previous insertion left it.
    menus::MenuRouter::Dispatch(w, *MenuBar1::Instance().FindItem("kMenu_InsertCommand", 46)); // MOVE
    EXPECT_EQ(w->Editor()->toPlainText(), "ETX [Port Speed], [Data] \nEND");
}

TEST_F(StandInMainWindowTest, ATemplateGoesInAtTheCaretOrAtTheNextLineBoundary)
{
    // Positions count characters, with \n as one. A caret at a line start inserts there; any other
    // moves on to the next line start, so in "AB\nC" both 1 and 2 lead to 3. On a last line
    // without a line end, one is added first: "END" at 1 gives "END\nWAIT\n". A selection is
    // removed before that: "AXB\nC" with 1 to 2 selected becomes "AB\nC" with the caret at 1.
    struct Case {
        const char* what;
        const char* text;
        int caret;
        int anchor; // the other end of the selection; -1 for none
        const char* expected;
    };
    const std::vector<Case> cases = {
        {"an empty text", "", 0, -1, "WAIT\n"},
        {"the start of the text", "END", 0, -1, "WAIT\nEND"},
        {"the start of a line", "A\nB", 2, -1, "A\nWAIT\nB"},
        {"inside a line", "AB\nC", 1, -1, "AB\nWAIT\nC"},
        {"the end of a line", "AB\nC", 2, -1, "AB\nWAIT\nC"},
        {"inside the last line", "END", 1, -1, "END\nWAIT\n"},
        {"the very end of the text", "END", 3, -1, "END\nWAIT\n"},
        {"after the last line end", "END\n", 4, -1, "END\nWAIT\n"},
        {"in place of a selection", "AXB\nC", 2, 1, "AB\nWAIT\nC"},
    };
    app->Launch({});
    StandInMainWindow* w = OnlyWindow();
    menus::MenuItem& wait = *MenuBar1::Instance().FindItem("kMenu_InsertCommand", 14);
    for (const Case& test : cases) {
        SCOPED_TRACE(test.what);
        w->Editor()->setPlainText(QString::fromLatin1(test.text));
        QTextCursor cursor = w->Editor()->textCursor();
        // The first call moves both ends of the cursor, the second only the caret. With no anchor
        // given both land on the same position, which leaves nothing selected. textCursor()
        // returned a copy, so the editor sees the change only after setTextCursor.
        cursor.setPosition(test.anchor < 0 ? test.caret : test.anchor);
        cursor.setPosition(test.caret, QTextCursor::KeepAnchor);
        w->Editor()->setTextCursor(cursor);
        menus::MenuRouter::Refresh(w);
        menus::MenuRouter::Dispatch(w, wait);
        EXPECT_EQ(w->Editor()->toPlainText(), QString::fromLatin1(test.expected));
    }
}

TEST_F(StandInMainWindowTest, AFileThatIsTooLargeIsRefused)
{
    // One byte more than 16 MiB, 16,777,217 in all. The refusal must leave no window behind and
    // show one message.
    const QString big = MakeFile("big.bas", QByteArray(16 * 1024 * 1024 + 1, 'A'));
    app->Launch({big});
    EXPECT_TRUE(Windows().isEmpty());
    EXPECT_EQ(services.messages.shown.size(), 1);
}

} // namespace
