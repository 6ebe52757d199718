// The document for now: closing an edited window asks Save / Don't Save / Cancel, Save writes
// the program file, a template goes in as a line of its own, unreadable and oversized files are
// refused with a message.
#include "MainWindowFixture.h"

#include "menus/MenuBar1.h"
#include "menus/MenuRouter.h"
#include "widgets/MyActionFieldClass.h"

#include <QTextCursor>

using mainwindowtest::MainWindowFixture;
using Answer = platform::MessageService::Answer;

namespace {

using ActionWindowDocumentTest = MainWindowFixture;

// Runs the document's life through scripted dialogs: a test queues its answers before it closes a
// window, then checks the questions asked, the messages shown, the windows still open and the
// bytes on disk. Action saves, Alternate discards and Cancel keeps the window. Settle comes before
// the open windows are counted, so that a close or a refused load has taken full effect. The later
// tests send template commands through the menu router and check how a file is loaded or refused.
TEST_F(ActionWindowDocumentTest, CancelKeepsAnEditedWindowOpen)
{
    ActionWindow* w = NewWindow();
    w->MoveEF()->setPlainText("MOVE G6A,100");
    services.messages.answers = {Answer::Cancel};
    EXPECT_FALSE(w->close());
    Settle();
    EXPECT_EQ(Windows().size(), 1);
    EXPECT_EQ(services.messages.asked.size(), 1);
    EXPECT_FALSE(w->IsClosed());
}

TEST_F(ActionWindowDocumentTest, DontSaveClosesAndWritesNothing)
{
    const QString file = MakeFile("walk.bas", "END\r\n");
    ActionWindow* w = NewWindow(file);
    w->MoveEF()->setPlainText("changed");
    services.messages.answers = {Answer::Alternate};
    EXPECT_TRUE(w->close());
    Settle();
    EXPECT_TRUE(Windows().isEmpty());
    // The bytes are compared, so even a rewrite that changed just the line end would fail.
    EXPECT_EQ(testsupport::ReadAll(file), "END\r\n");
}

TEST_F(ActionWindowDocumentTest, SaveWritesShiftJisWithCrLfAndCloses)
{
    const QString file = MakeFile("walk.bas", "END\r\n");
    ActionWindow* w = NewWindow(file);
    w->MoveEF()->setPlainText(QString::fromUtf8("'テスト\nEND"));
    services.messages.answers = {Answer::Action};
    EXPECT_TRUE(w->close());
    Settle();
    EXPECT_TRUE(Windows().isEmpty());
    // Each katakana becomes two bytes (83 65, 83 58, 83 67) and the single \n becomes CR LF. No
    // line end is added after END, because the text has none there.
    EXPECT_EQ(testsupport::ReadAll(file), QByteArray("'\x83\x65\x83\x58\x83\x67\r\nEND"));
}

TEST_F(ActionWindowDocumentTest, AFailedSaveKeepsTheWindowAndSaysSo)
{
    ActionWindow* w = NewWindow();
    w->MoveEF()->setPlainText("MOVE G6A,100");
    const QString blocker = MakeFile("blocker");
    services.messages.answers = {Answer::Action};
    // The window has no file yet, so saving asks for a path. Without this queued answer the test
    // would not reach the failing write.
    services.fileDialogs.answers = {blocker + "/walk.bas"}; // its folder is a file
    EXPECT_FALSE(w->close());
    Settle();
    EXPECT_EQ(Windows().size(), 1);
    EXPECT_EQ(services.messages.shown.size(), 1);
    EXPECT_EQ(services.fileDialogs.lastDefaultName, "Untitled01.bas");
}

TEST_F(ActionWindowDocumentTest, AnUneditedWindowClosesWithoutAQuestion)
{
    ActionWindow* w = NewWindow(MakeFile("walk.bas"));
    EXPECT_TRUE(w->close());
    EXPECT_TRUE(services.messages.asked.isEmpty());
}

TEST_F(ActionWindowDocumentTest, ANewWindowClosesWithoutAQuestion)
{
    ActionWindow* w = NewWindow(); // the sample program, untouched
    EXPECT_TRUE(w->close());
    EXPECT_TRUE(services.messages.asked.isEmpty());
}

TEST_F(ActionWindowDocumentTest, FileCloseClosesTheWindowItIsChosenIn)
{
    NewWindow();
    ActionWindow* second = NewWindow();
    menus::MenuRouter::Dispatch(second, *MenuBar1::Instance().FindItem("FileClose"));
    Settle();
    ASSERT_EQ(Windows().size(), 1);
    // The surviving window is the first one opened, which has the ID 1; the command must act on
    // the window passed to Dispatch.
    EXPECT_EQ(Windows()[0]->WinID(), 1);
}

TEST_F(ActionWindowDocumentTest, ATemplateGoesInAsALineOfItsOwn)
{
    ActionWindow* w = NewWindow();
    w->MoveEF()->setPlainText("END");
    menus::MenuRouter::Refresh(w);
    EXPECT_FALSE(MenuBar1::Instance().FindItem("InsertkMenu_InsertSpecficOther")->Visible());
    // Many template items share this name, and the index picks one of them. setPlainText left the
    // caret at the start, so the line lands above END.
    menus::MenuRouter::Dispatch(w, *MenuBar1::Instance().FindItem("kMenu_InsertCommand", 71));
    EXPECT_EQ(w->MoveEF()->toPlainText(), "ETX [Port Speed], [Data] \nEND");
}

TEST_F(ActionWindowDocumentTest, ATemplateGoesInAtTheCaretOrAtTheNextLineBoundary)
{
    struct Case {
        const char* what;
        const char* text;
        int caret;
        int anchor; // the other end of the selection; -1 for none
        const char* expected;
    };
    // A caret at a line start inserts there; any other caret moves on to the next line start. In
    // "AB\nC" caret 1 moves to position 3, giving "AB\nWAIT\nC". Where no further line follows, a
    // line end is added first, and this also holds for the empty last line of "END\n", which
    // therefore stays as a blank line. A selection is removed first: "AXB" loses its X, and the
    // caret is then inside "AB".
    const std::vector<Case> cases = {
        {"an empty text", "", 0, -1, "WAIT\n"},
        {"the start of the text", "END", 0, -1, "WAIT\nEND"},
        {"the start of a line", "A\nB", 2, -1, "A\nWAIT\nB"},
        {"inside a line", "AB\nC", 1, -1, "AB\nWAIT\nC"},
        {"the end of a line", "AB\nC", 2, -1, "AB\nWAIT\nC"},
        {"inside the last line", "END", 1, -1, "END\nWAIT\n"},
        {"the very end of the text", "END", 3, -1, "END\nWAIT\n"},
        {"after the last line end", "END\n", 4, -1, "END\n\nWAIT\n"},
        {"in place of a selection", "AXB\nC", 2, 1, "AB\nWAIT\nC"},
    };
    ActionWindow* w = NewWindow();
    menus::MenuItem& wait = *MenuBar1::Instance().FindItem("kMenu_InsertCommand", 14);
    for (const Case& test : cases) {
        SCOPED_TRACE(test.what);
        w->MoveEF()->setPlainText(QString::fromLatin1(test.text));
        QTextCursor cursor = w->MoveEF()->textCursor();
        // The first call places the anchor and the second drags the caret away from it, which
        // makes the selection. With anchor -1 both calls use the caret position, so nothing is
        // selected.
        cursor.setPosition(test.anchor < 0 ? test.caret : test.anchor);
        cursor.setPosition(test.caret, QTextCursor::KeepAnchor);
        w->MoveEF()->setTextCursor(cursor);
        menus::MenuRouter::Refresh(w);
        menus::MenuRouter::Dispatch(w, wait);
        EXPECT_EQ(w->MoveEF()->toPlainText(), QString::fromLatin1(test.expected));
    }
}

TEST_F(ActionWindowDocumentTest, UnreadableAndOversizedFilesAreRefusedWithAMessage)
{
    struct Case {
        const char* what;
        QString path;
    };
    // One byte over 16 MiB, 16777217 bytes, so the size alone is the reason for the refusal.
    const QString big = MakeFile("big.bas", QByteArray(16 * 1024 * 1024 + 1, 'A'));
    const QString missing = settings.Documents() + "/missing.bas";
    const QString folder = settings.Documents();
    for (const Case& test : {Case{"too large", big}, Case{"missing", missing}, Case{"a folder", folder}}) {
        SCOPED_TRACE(test.what);
        // Cleared for each case, so the count of one below belongs to this file and not to an
        // earlier one.
        services.messages.shown.clear();
        NewWindow(test.path);
        Settle();
        EXPECT_TRUE(Windows().isEmpty());
        EXPECT_EQ(services.messages.shown.size(), 1);
    }
}

TEST_F(ActionWindowDocumentTest, ALoadedFileIsTheDocumentAndNotModified)
{
    const QString file = MakeFile("walk.bas", "'one\r\nEND\r\n");
    ActionWindow* w = NewWindow(file);
    EXPECT_EQ(w->mFile, file);
    EXPECT_EQ(w->Title(), "walk.bas");
    // Text() separates lines with a bare CR, so the file's CR LF pairs shrink to one character.
    // mPrevSave holds the same form, and a load leaves the two equal.
    EXPECT_EQ(w->MoveEF()->Text(), "'one\rEND\r");
    EXPECT_EQ(w->mPrevSave, "'one\rEND\r");
    EXPECT_FALSE(w->isWindowModified());
    // The load must not be an undo step, or Undo would take the loaded program away.
    EXPECT_FALSE(w->MoveEF()->CanUndo());
}

} // namespace
