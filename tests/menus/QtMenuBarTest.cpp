// The Qt adapter and the command routing, offscreen: every window's QMenuBar shows the one
// model; the refresh runs before a menu shows and before a shortcut; commands go focused
// control -> window -> application.
#include "menus/CommandTarget.h"
#include "menus/MenuBar1.h"
#include "menus/MenuMnemonics.h"
#include "menus/MenuRouter.h"
#include "menus/QtMenuBar.h"
#include "widgets/MyActionFieldClass.h"
#include "platform/HandlerGuard.h"
#include "support/FakeServices.h"

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QtTest/QTest>
#include <gtest/gtest.h>
#include <memory>

using menus::MenuItem;
using menus::MenuRouter;
using menus::QtMenuBar;

namespace {

// A window that takes part in the routing, with switches the tests turn.
class TestWindow : public QMainWindow, public menus::CommandTarget {
public:
    TestWindow()
    {
        // Every window installs its own adapter on the one shared model, so a change to an item
        // shows up in all windows at once.
        adapter = QtMenuBar::Install(MenuBar1::Instance(), this);
        Handlers().Bind("EditUndo", [this] {
            ++undos;
            return true;
        });
        // The result decides the routing: true ends it at this window, false passes the command on
        // to the application. Tests turn saveHandled to take either path.
        Handlers().Bind("FileSave", [this] {
            log.append("window:FileSave");
            return saveHandled;
        });
        // Records the index and still returns false, so a test must look at the list, not at the
        // result of the command, to see that the handler ran.
        Handlers().BindIndexed("kMenu_InsertCommand", [this](int index) {
            inserted.append(index);
            return false;
        });
        resize(400, 300);
    }
    // Sets Undo in both directions, so a refresh also takes back an earlier enable. The Copy
    // caption is touched only when a test has given one.
    void Event_EnableMenuItems() override
    {
        log.append("window:enable");
        MenuBar1::Instance().FindItem("EditUndo")->SetEnabled(canUndo);
        if (!copyCaption.isEmpty())
            MenuBar1::Instance().FindItem("EditCopy")->SetText(copyCaption);
    }
    QtMenuBar* adapter = nullptr;
    bool canUndo = false;
    bool saveHandled = true;
    QString copyCaption;
    int undos = 0;
    QList<int> inserted;
    QStringList log;
};

// The application object's part.
class TestApplication : public menus::CommandTarget {
public:
    TestApplication()
    {
        // Counts the call but reports it as not handled. The counter therefore shows that the
        // command got this far, whatever the routing returns.
        Handlers().Bind("FileNew", [this] {
            ++news;
            return false;
        });
        Handlers().Bind("FileSave", [this] {
            log.append("app:FileSave");
            return true;
        });
    }
    // Enables New first and then takes it back on request, so disableNew wins within the same
    // refresh.
    void Event_EnableMenuItems() override
    {
        log.append("app:enable");
        MenuBar1::Instance().FindItem("FileNew")->Enable();
        if (disableNew)
            MenuBar1::Instance().FindItem("FileNew")->SetEnabled(false);
    }
    int news = 0;
    bool disableNew = false;
    QStringList log;
};

// A focusable control with handlers of its own.
class TestControl : public QLineEdit, public menus::CommandTarget {
public:
    TestControl()
    {
        Handlers().Bind("FileSave", [this] {
            log->append("control:FileSave");
            return handled;
        });
    }
    // Always writes the Copy caption, in competition with the window's copyCaption. Whichever of
    // the two runs later in a refresh decides the text.
    void Event_EnableMenuItems() override
    {
        log->append("control:enable");
        MenuBar1::Instance().FindItem("EditCopy")->SetText("Copy from control");
    }
    // Points to the window's log, so that the calls of both land in one list and their order can
    // be compared. It must be set before a command or refresh reaches the control, since both use
    // it without a null check.
    QStringList* log = nullptr;
    bool handled = false;
};

// Gives each test a fresh English model, an application target and a list of windows it owns. The
// model and the router's settings are global, so they are reset on both sides of a test.
class QtMenuBarTest : public ::testing::Test {
protected:
    // The language is set before the old model is released, so the model that the test's first
    // Instance() call brings up has the English captions that are compared here.
    void SetUp() override
    {
        qputenv("ZYL_LANGUAGE", "en");
        MenuBar1::Release();
        MenuRouter::SetApplication(&application);
    }
    // The windows go first, while the model and the application target still exist. The quit
    // handler must be cleared because a test may have bound it to one of its local variables,
    // which is gone by now.
    void TearDown() override
    {
        windows.clear();
        MenuRouter::SetApplication(nullptr);
        MenuRouter::SetQuitHandler(nullptr);
        MenuBar1::Release();
        qunsetenv("ZYL_LANGUAGE");
    }

    // Waits until the window is active, because Qt matches a shortcut only in the active window.
    // The fixture keeps ownership; the returned pointer holds until the windows are cleared.
    TestWindow* NewWindow()
    {
        windows.push_back(std::make_unique<TestWindow>());
        TestWindow* w = windows.back().get();
        w->show();
        w->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(w));
        return w;
    }

    // A negative index means a plain lookup by name; zero and up pick one entry of an indexed
    // command. An unknown item gives null, which the callers do not expect: they use the result
    // directly.
    static QAction* Action(TestWindow* w, const char* name, int index = -1)
    {
        MenuItem* item = index < 0 ? MenuBar1::Instance().FindItem(name) : MenuBar1::Instance().FindItem(name, index);
        return item ? w->adapter->ActionFor(*item) : nullptr;
    }

    // A menu as text: "caption|shortcut|enabled|visible" a line, submenus indented.
    static QString Dump(const QMenu* menu, int depth = 0)
    {
        QString out;
        for (const QAction* a : menu->actions()) {
            // The flags come out as 1 or 0, so two dumps differ as soon as any caption, shortcut,
            // enabled state or visibility differs. A separator is only "---", as its other
            // properties carry no meaning.
            out += QString(depth * 2, QLatin1Char(' ')) +
                   (a->isSeparator() ? QStringLiteral("---")
                                     : QStringLiteral("%1|%2|%3|%4")
                                           .arg(a->text(), a->shortcut().toString())
                                           .arg(a->isEnabled())
                                           .arg(a->isVisible())) +
                   QLatin1Char('\n');
            if (a->menu())
                out += Dump(a->menu(), depth + 1);
        }
        return out;
    }
    // Every title of the bar must have a menu, since the menu is walked without a null check.
    static QString Dump(const QMenuBar* bar)
    {
        QString out;
        for (const QAction* a : bar->actions())
            out += a->text() + QLatin1Char('\n') + Dump(a->menu(), 1);
        return out;
    }

    TestApplication application;
    std::vector<std::unique_ptr<TestWindow>> windows;
};

// "Cmd" in the model stands for Qt's Ctrl, and other modifiers stay: "Cmd+Shift+Z" is
// Ctrl+Shift+Z. An empty text gives an empty sequence, meaning no shortcut.
TEST_F(QtMenuBarTest, ShortcutsInTheModelNotationBecomeCtrl)
{
    const std::vector<std::pair<const char*, QKeySequence>> cases = {
        {"Cmd+N", QKeySequence(Qt::CTRL | Qt::Key_N)},
        {"Cmd+Shift+Z", QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z)},
        {"Cmd+,", QKeySequence(Qt::CTRL | Qt::Key_Comma)},
        {"Cmd+Q", QKeySequence(Qt::CTRL | Qt::Key_Q)},
        {"", QKeySequence()},
    };
    for (const auto& [text, keys] : cases)
        EXPECT_EQ(QtMenuBar::ToKeySequence(QString::fromLatin1(text)), keys) << text;
}

TEST_F(QtMenuBarTest, TheBarShowsTheModel)
{
    TestWindow* w = NewWindow();
    const QList<QAction*> titles = w->adapter->Bar()->actions();
    QStringList captions;
    // The mnemonic marks are stripped before comparing, so the test does not depend on which
    // letters were handed out.
    for (const QAction* a : titles)
        captions.append(menus::PlainCaption(a->text()));
    EXPECT_EQ(captions, QStringList({"File", "Edit", "Insert", "Control", "Special", "Window"}));

    const QMenu* file = titles[0]->menu();
    // Separators count as actions too. A wrong size ends the test here, because the fixed
    // positions read below would otherwise run past the end.
    ASSERT_EQ(file->actions().size(), 14);
    EXPECT_EQ(menus::PlainCaption(file->actions()[0]->text()), "New");
    EXPECT_EQ(file->actions()[0]->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_N));
    EXPECT_TRUE(file->actions()[5]->isSeparator());
    EXPECT_EQ(file->actions()[11]->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_Comma));
    EXPECT_EQ(menus::PlainCaption(Action(w, "kMenu_InsertCommand", 71)->text()), "ETX [Port Speed], [Data] ");
    EXPECT_EQ(menus::PlainCaption(Action(w, "kMenu_InsertCommand", 58)->text()), "MOVEPOS  POS01");
}

TEST_F(QtMenuBarTest, TwoWindowsShowTheSameItemsAndFollowTheModelTogether)
{
    TestWindow* a = NewWindow();
    TestWindow* b = NewWindow();
    EXPECT_EQ(Dump(a->adapter->Bar()), Dump(b->adapter->Bar()));

    MenuItem* windowMenu = MenuBar1::Instance().Child("WindowMenu");
    auto entry = std::make_unique<MenuItem>("Entry");
    entry->SetText("Zyl Action Simulator 01");
    // The menu takes ownership of the entry, so the pointer to it comes from Append. It is not
    // used again once Remove has been called with it.
    MenuItem* added = &windowMenu->Append(std::move(entry));
    for (TestWindow* w : {a, b}) {
        const QMenu* menu = w->adapter->MenuFor(*windowMenu);
        ASSERT_EQ(menu->actions().size(), 1);
        EXPECT_EQ(menus::PlainCaption(menu->actions()[0]->text()), "Zyl Action Simulator 01");
    }
    // No refresh is called: the new text must reach the action by itself. The ampersand is doubled
    // there for Qt, and PlainCaption turns it back into one.
    added->SetText("Renamed & more");
    EXPECT_EQ(menus::PlainCaption(b->adapter->ActionFor(*added)->text()), "Renamed & more"); // shown literally
    windowMenu->Remove(added);
    for (TestWindow* w : {a, b})
        EXPECT_TRUE(w->adapter->MenuFor(*windowMenu)->actions().isEmpty());
    EXPECT_EQ(Dump(a->adapter->Bar()), Dump(b->adapter->Bar()));
}

TEST_F(QtMenuBarTest, AShortcutFiresItsHandlerOnlyWhileItsItemIsEnabled)
{
    TestWindow* w = NewWindow();
    // Undo has auto-enable off: only the window's refresh enables it.
    w->canUndo = false;
    // Even if the key press refreshes first, that refresh writes canUndo, still false, into the
    // item, so the handler stays silent.
    QTest::keyClick(w, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(w->undos, 0);
    EXPECT_FALSE(Action(w, "EditUndo")->isEnabled());

    w->canUndo = true; // nothing refreshed yet: the key itself must refresh first
    QTest::keyClick(w, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(w->undos, 1);

    // The item is still enabled from the key press before. Only a refresh ahead of the shortcut
    // can turn it off in time, so a count that stays at 1 proves the refresh ran first.
    w->canUndo = false;
    QTest::keyClick(w, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(w->undos, 1);
}

// The window has no handler for FileNew, so the command goes on to the application. With
// disableNew set, the refresh before the second key turns the item off and the count stays at 1.
TEST_F(QtMenuBarTest, AShortcutReachesTheApplicationThroughTheWindow)
{
    TestWindow* w = NewWindow();
    QTest::keyClick(w, Qt::Key_N, Qt::ControlModifier);
    EXPECT_EQ(application.news, 1);
    application.disableNew = true;
    QTest::keyClick(w, Qt::Key_N, Qt::ControlModifier);
    EXPECT_EQ(application.news, 1);
}

TEST_F(QtMenuBarTest, TheRefreshRunsBeforeAMenuShows)
{
    TestWindow* w = NewWindow();
    w->canUndo = true;
    QMenu* edit = w->adapter->MenuFor(*MenuBar1::Instance().Child("EditMenu"));
    EXPECT_FALSE(Action(w, "EditUndo")->isEnabled());
    // Emitting the signal by hand runs what is connected to the menu's opening without putting a
    // popup on the screen.
    emit edit->aboutToShow();
    EXPECT_TRUE(Action(w, "EditUndo")->isEnabled());
    EXPECT_FALSE(Action(w, "EditRedo")->isEnabled()); // never enabled
}

TEST_F(QtMenuBarTest, CommandsGoFocusedControlThenWindowThenApplication)
{
    TestWindow* w = NewWindow();
    auto* control = new TestControl;
    control->log = &w->log;
    // The window takes ownership of the control here, so the test never deletes it.
    w->setCentralWidget(control);
    control->setFocus();
    // Lets pending events run before the focus is checked. Without the focus on the control, the
    // routing would not start there and the logs below would mean nothing.
    QApplication::processEvents();
    ASSERT_EQ(QApplication::focusWidget(), control);

    MenuItem& save = *MenuBar1::Instance().FindItem("FileSave");
    // The control passes (false), the window handles it (true): the application is not asked.
    EXPECT_TRUE(MenuRouter::Dispatch(w, save));
    EXPECT_EQ(w->log, QStringList({"control:FileSave", "window:FileSave"}));
    EXPECT_TRUE(application.log.isEmpty());

    // Both pass: the application gets it.
    w->log.clear();
    w->saveHandled = false;
    // The true comes from the application's handler this time, as both earlier ones returned
    // false.
    EXPECT_TRUE(MenuRouter::Dispatch(w, save));
    EXPECT_EQ(w->log, QStringList({"control:FileSave", "window:FileSave"}));
    EXPECT_EQ(application.log, QStringList({"app:FileSave"}));

    // The control handles it: nothing further runs.
    w->log.clear();
    // The application's entry from the step before has to go, or the check for an empty log would
    // fail for the wrong reason.
    application.log.clear();
    control->handled = true;
    EXPECT_TRUE(MenuRouter::Dispatch(w, save));
    EXPECT_EQ(w->log, QStringList({"control:FileSave"}));
    EXPECT_TRUE(application.log.isEmpty());
}

// The refresh runs in the opposite order to a command: application, window, focused control. The
// window writes "Copy MOVE data" and the control then overwrites it, so the most specific target
// decides.
TEST_F(QtMenuBarTest, RefreshOrderGivesTheFocusedControlTheLastWord)
{
    TestWindow* w = NewWindow();
    auto* control = new TestControl;
    control->log = &w->log;
    w->setCentralWidget(control);
    control->setFocus();
    QApplication::processEvents();
    w->copyCaption = "Copy MOVE data";

    // Drops whatever was logged while the window was being set up, so that exactly one refresh is
    // compared.
    w->log.clear();
    application.log.clear();
    w->adapter->Refresh();
    EXPECT_EQ(application.log, QStringList({"app:enable"}));
    EXPECT_EQ(w->log, QStringList({"window:enable", "control:enable"}));
    // Checks the model and the window's action separately: the caption must be right in the item
    // and also have been carried over to Qt.
    EXPECT_EQ(MenuBar1::Instance().FindItem("EditCopy")->Text(), "Copy from control");
    EXPECT_EQ(menus::PlainCaption(Action(w, "EditCopy")->text()), "Copy from control");
}

// All these entries share one command name and differ only in the index, so the handler must be
// given the index of the entry that was triggered.
TEST_F(QtMenuBarTest, AnIndexedCommandReachesItsHandlerWithTheIndex)
{
    TestWindow* w = NewWindow();
    for (int index : {0, 14, 79})
        Action(w, "kMenu_InsertCommand", index)->trigger();
    EXPECT_EQ(w->inserted, QList<int>({0, 14, 79}));
}

// The editor is a plain Qt widget without handlers of its own, and neither the window nor the
// application binds these two commands. The true must come from the routing's own treatment of
// text controls.
TEST_F(QtMenuBarTest, TextControlsGetTheStandardEditing)
{
    TestWindow* w = NewWindow();
    auto* editor = new QPlainTextEdit;
    w->setCentralWidget(editor);
    editor->setPlainText("MOVE G6A,100");
    editor->setFocus();
    QApplication::processEvents();

    EXPECT_TRUE(MenuRouter::Dispatch(w, *MenuBar1::Instance().FindItem("EditSelectAll")));
    EXPECT_EQ(editor->textCursor().selectedText(), "MOVE G6A,100");
    // Works on the selection left by Select All, so the order matters: with everything selected,
    // clearing empties the text.
    EXPECT_TRUE(MenuRouter::Dispatch(w, *MenuBar1::Instance().FindItem("EditClear")));
    EXPECT_TRUE(editor->toPlainText().isEmpty());
}

TEST_F(QtMenuBarTest, TheProgramEditorFieldEnablesUndoAndUndoes)
{
    TestWindow* w = NewWindow();
    // The field's undo counts as not handled, so the command travels on. The window's own handler
    // would return true and hide the false that is expected below.
    w->Handlers().Unbind("EditUndo");
    auto* field = new MyActionFieldClass;
    w->setCentralWidget(field);
    // Loading "A", changing it to "AB" and taking a snapshot leaves the field one step to go back
    // to. The undo below must bring "A" back.
    field->LoadText("A");
    field->SetText("AB");
    field->TakeSnapshot();
    field->setFocus();
    QApplication::processEvents();
    ASSERT_TRUE(field->CanUndo());

    w->canUndo = false; // the window disables it, the field (later in the refresh) enables it
    w->adapter->Refresh();
    MenuItem& undo = *MenuBar1::Instance().FindItem("EditUndo");
    EXPECT_TRUE(undo.Enabled());
    EXPECT_FALSE(MenuRouter::Dispatch(w, undo)); // counts as not handled
    EXPECT_EQ(field->Text(), "A");
}

TEST_F(QtMenuBarTest, AnItemsOwnActionComesFirstAndTheQuitItemQuits)
{
    // An item that overrides Event_Action runs its own code, with no handler bound under its name
    // anywhere.
    struct Own : MenuItem {
        Own() : MenuItem("Own") {}
        bool Event_Action() override
        {
            ++runs;
            return true;
        }
        int runs = 0;
    };
    TestWindow* w = NewWindow();
    auto own = std::make_unique<Own>();
    // The pointer is taken before ownership moves into the menu, and it stays good as long as the
    // entry remains there.
    Own* entry = own.get();
    MenuBar1::Instance().Child("WindowMenu")->Append(std::move(own));
    w->adapter->ActionFor(*entry)->trigger();
    EXPECT_EQ(entry->runs, 1);

    int quits = 0;
    // The handler refers to a local variable, which is fine only because TearDown removes it
    // before another test can quit.
    MenuRouter::SetQuitHandler([&] { ++quits; });
    Action(w, "FileQuit")->trigger();
    EXPECT_EQ(quits, 1);
}

// The exception is caught within the routing and shown as a message. It also ends the command: the
// application has a FileSave handler that would return true, yet the result is false and its log
// stays empty.
TEST_F(QtMenuBarTest, AnExceptionInAHandlerIsReportedAndGoesNoFurther)
{
    testsupport::ScopedServices services;
    platform::HandlerGuard::ResetShownReports();
    TestWindow* w = NewWindow();
    // Binds the name a second time, so the throwing handler stands in for the one from the
    // window's constructor.
    w->Handlers().Bind("FileSave", []() -> bool { throw std::runtime_error("disk on fire"); });
    EXPECT_FALSE(MenuRouter::Dispatch(w, *MenuBar1::Instance().FindItem("FileSave")));
    EXPECT_FALSE(services.messages.shown.isEmpty());
    EXPECT_TRUE(application.log.isEmpty());
}

// The window's undo handler is bound and would return true, so the false shows that the disabled
// state stops the command before any handler is asked.
TEST_F(QtMenuBarTest, ADisabledItemDoesNothing)
{
    TestWindow* w = NewWindow();
    MenuItem& undo = *MenuBar1::Instance().FindItem("EditUndo");
    undo.SetEnabled(false);
    EXPECT_FALSE(MenuRouter::Dispatch(w, undo));
    EXPECT_EQ(w->undos, 0);
}

// A submenu's action has no state of its own to set: it follows its entries. Enabling one entry is
// enough to open it, without another refresh, and it closes again once both are off.
TEST_F(QtMenuBarTest, ASubmenuIsAvailableExactlyWhenOneOfItsEntriesIs)
{
    TestWindow* w = NewWindow();
    MenuItem& exportMenu = *MenuBar1::Instance().FindItem("FileExport");
    MenuItem& picture = *MenuBar1::Instance().FindItem("FileExportPictureExport");
    MenuItem& movie = *MenuBar1::Instance().FindItem("FileExportMovieExport");
    w->adapter->Refresh();
    EXPECT_FALSE(w->adapter->ActionFor(exportMenu)->isEnabled());
    picture.Enable();
    EXPECT_TRUE(w->adapter->ActionFor(exportMenu)->isEnabled());
    picture.SetEnabled(false);
    movie.SetEnabled(false);
    EXPECT_FALSE(w->adapter->ActionFor(exportMenu)->isEnabled());
    // An empty Open Recent is not offered.
    EXPECT_FALSE(w->adapter->ActionFor(*MenuBar1::Instance().FindItem("FileOpenRecent"))->isEnabled());
}

// Visibility is kept in the model item, so one call hides the action in both windows.
TEST_F(QtMenuBarTest, HiddenItemsAreHiddenInEveryWindow)
{
    TestWindow* a = NewWindow();
    TestWindow* b = NewWindow();
    MenuItem& markers = *MenuBar1::Instance().FindItem("InsertkMenu_InsertSpecficOther");
    markers.SetVisible(false);
    EXPECT_FALSE(a->adapter->ActionFor(markers)->isVisible());
    EXPECT_FALSE(b->adapter->ActionFor(markers)->isVisible());
}

// The reverse of the usual teardown order: the model goes while a window still shows it. The bar
// must empty itself, and the adapter must not reach for the old items afterwards.
TEST_F(QtMenuBarTest, ReleasingTheModelLeavesTheWindowsAlone)
{
    TestWindow* w = NewWindow();
    MenuBar1::Release();
    EXPECT_TRUE(w->adapter->Bar()->actions().isEmpty());
    QTest::keyClick(w, Qt::Key_Z, Qt::ControlModifier); // no model: nothing happens, no crash
    // Destroys the window here, with the model already gone, so that this order is covered by the
    // test itself and not left to TearDown.
    windows.clear();
}

} // namespace
