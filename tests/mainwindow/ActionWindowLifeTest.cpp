// The editor's change tracking (EditerTimer), the modified mark and the one-step undo at the
// grain of typing pauses; closing with unsaved changes; the answer to changed preferences.
#include "MainWindowFixture.h"

#include "menus/MenuBar1.h"
#include "menus/MenuRouter.h"
#include "platform/Timer.h"
#include "scene3d/view/SceneViewWidget.h"
#include "widgets/MyActionFieldClass.h"

#include <QApplication>
#include <QTextCursor>

using mainwindowtest::MainWindowFixture;
using Answer = platform::MessageService::Answer;

namespace {

using ActionWindowLifeTest = MainWindowFixture;

// Types text at the end of the editor, as a user would (one change at a time).
void TypeAtEnd(MyActionFieldClass* editor, const QString& text)
{
    QTextCursor cursor = editor->textCursor();
    cursor.movePosition(QTextCursor::End);
    editor->setTextCursor(cursor);
    editor->insertPlainText(text);
}

// Removes the last n characters, as Backspace would.
void EraseAtEnd(MyActionFieldClass* editor, int n)
{
    QTextCursor cursor = editor->textCursor();
    cursor.movePosition(QTextCursor::End);
    cursor.movePosition(QTextCursor::Left, QTextCursor::KeepAnchor, n);
    cursor.removeSelectedText();
    editor->setTextCursor(cursor);
}

TEST_F(ActionWindowLifeTest, ANewWindowIsNotModifiedAndItsEditorTimerIsOff)
{
    ActionWindow* w = NewWindow();
    EXPECT_FALSE(w->isWindowModified());
    EXPECT_EQ(w->EditerTimer()->GetMode(), platform::Timer::Mode::Off);
    EXPECT_FALSE(w->MoveEF()->CanUndo());
    EXPECT_FALSE(w->MoveEF()->Text().isEmpty());
}

TEST_F(ActionWindowLifeTest, TheMarkFollowsTheTextAtEachPause)
{
    ActionWindow* w = NewWindow();
    MyActionFieldClass* editor = w->MoveEF();
    const QString original = editor->Text();
    struct Step {
        const char* what;
        std::function<void()> edit;
        bool modified;
    };
    const std::vector<Step> steps = {
        {"typing", [&] { TypeAtEnd(editor, "WAIT"); }, true},
        {"typed back exactly", [&] { EraseAtEnd(editor, 4); }, false},
        {"a case-only edit", [&] { editor->SetText(original.toLower()); }, true},
        {"back to the original", [&] { editor->SetText(original); }, false},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        step.edit();
        // Every change starts the 800 ms anew; the mark moves only when the timer fires.
        EXPECT_EQ(w->EditerTimer()->GetMode(), platform::Timer::Mode::Single);
        w->EditerTimer()->Fire();
        EXPECT_EQ(w->isWindowModified(), step.modified);
        EXPECT_EQ(w->EditerTimer()->GetMode(), platform::Timer::Mode::Off);
    }
    // The title other code reads carries no mark.
    EXPECT_EQ(w->Title(), "Zyl Action Simulator 01");
}

TEST_F(ActionWindowLifeTest, UndoWorksAtTheGrainOfPausesAndNeverEmptiesANewWindow)
{
    ActionWindow* w = NewWindow();
    MyActionFieldClass* editor = w->MoveEF();
    const QString sample = editor->Text();
    // Undo before any pause: nothing to undo, the sample stays.
    editor->DoUndo();
    EXPECT_EQ(editor->Text(), sample);

    TypeAtEnd(editor, "A");
    TypeAtEnd(editor, "B");
    w->EditerTimer()->Fire(); // pause 1: "AB" recorded
    TypeAtEnd(editor, "C");
    w->EditerTimer()->Fire(); // pause 2: "ABC" recorded
    ASSERT_TRUE(editor->CanUndo());
    menus::MenuRouter::Refresh(w);
    editor->_EditUndo_Action();
    EXPECT_EQ(editor->Text(), sample + "AB"); // back to the pause before the last one
    w->EditerTimer()->Fire();
    editor->_EditUndo_Action(); // a second Undo after the next pause brings the undone text back
    EXPECT_EQ(editor->Text(), sample + "ABC");
}

TEST_F(ActionWindowLifeTest, EditUndoIsOfferedOnlyAfterAChangeAndAPause)
{
    ActionWindow* w = NewWindow();
    QApplication::setActiveWindow(w);
    w->MoveEF()->setFocus();
    ASSERT_EQ(QApplication::focusWidget(), w->MoveEF());
    menus::MenuItem* undo = MenuBar1::Instance().FindItem("EditUndo");
    const QString sample = w->MoveEF()->Text();
    menus::MenuRouter::Refresh(w);
    EXPECT_FALSE(undo->Enabled());
    TypeAtEnd(w->MoveEF(), "X");
    menus::MenuRouter::Refresh(w);
    EXPECT_FALSE(undo->Enabled()); // not before the pause
    w->EditerTimer()->Fire();
    menus::MenuRouter::Refresh(w);
    ASSERT_TRUE(undo->Enabled());
    menus::MenuRouter::Dispatch(w, *undo);
    EXPECT_EQ(w->MoveEF()->Text(), sample);
}

TEST_F(ActionWindowLifeTest, ClosingWithUnsavedChangesAsksAndCancelKeepsTheWindow)
{
    ActionWindow* w = NewWindow();
    TypeAtEnd(w->MoveEF(), "WAIT"); // no pause yet: the question still comes
    services.messages.answers = {Answer::Cancel};
    EXPECT_FALSE(w->close());
    EXPECT_EQ(services.messages.asked.size(), 1);
    EXPECT_EQ(Windows().size(), 1);
    services.messages.answers = {Answer::Alternate};
    EXPECT_TRUE(w->close());
    Settle();
    EXPECT_TRUE(Windows().isEmpty());
}

TEST_F(ActionWindowLifeTest, AFailingHandlerIsReportedOnceAndTheWindowGoesOn)
{
    ActionWindow* w = NewWindow();
    delete w->MoveEF(); // the timer's handler now meets a missing control
    w->EditerTimer()->SetMode(platform::Timer::Mode::Single);
    w->EditerTimer()->Fire();
    w->EditerTimer()->SetMode(platform::Timer::Mode::Single);
    w->EditerTimer()->Fire();
    ASSERT_EQ(services.messages.shown.size(), 1);
    EXPECT_TRUE(services.messages.shown[0].contains("EditerTimer_Action"));
    EXPECT_EQ(Windows().size(), 1);
    // Its close fails the same way; the window still closes.
    EXPECT_TRUE(w->close());
    Settle();
    EXPECT_TRUE(Windows().isEmpty());
}

TEST_F(ActionWindowLifeTest, PreferenceChangesRedrawTheView)
{
    ActionWindow* w = NewWindow();
    const int before = w->RoboSpace()->Scene()->UpdateCount();
    w->ApplyPreferenceChanges(true, true); // no robot yet: only the redraw
    EXPECT_EQ(w->RoboSpace()->Scene()->UpdateCount(), before + 1);
}

} // namespace
