// The window's menu enabling through the real menu refresh (focus in or off the editor, the
// clipboard faked), where Copy and Paste go, and the editor's one contextual menu.
#include "ViewWindowFixture.h"

#include "menus/MenuBar1.h"
#include "menus/MenuItem.h"
#include "menus/MenuRouter.h"
#include "simulation/RoboActionClass.h"
#include "widgets/MyActionFieldClass.h"

#include <QAction>
#include <QApplication>
#include <QMenu>

#include <vector>

using mainwindowtest::ViewWindowFixture;

namespace {

// Looks in the shared menu bar, so the tests read the same items that MenuRouter::Refresh changes.
// Most callers dereference the result at once, so the name has to exist there.
menus::MenuItem* Item(const char* name)
{
    return MenuBar1::Instance().FindItem(QString::fromLatin1(name));
}

class ActionWindowEditMenuTest : public ViewWindowFixture {
protected:
    // Gives the keyboard focus to the editor or to a servo slider, as a click would.
    static void Focus(ActionWindow* w, bool editor)
    {
        // Qt gives the keyboard focus only to a widget in the active window, so the window is
        // activated before setFocus.
        QApplication::setActiveWindow(w);
        if (editor)
            w->MoveEF()->setFocus();
        else
            w->ServoSLD(2)->setFocus();
        // mFocus is the editor's own note of its focus. A failure here leaves only this helper,
        // not the calling test.
        ASSERT_EQ(w->MoveEF()->mFocus, editor);
    }
};

TEST_F(ActionWindowEditMenuTest, CopyAndPasteAreTheEditorsWhileItHasTheFocusElseThePoses)
{
    struct Case {
        const char* what;
        bool editorFocused;
        QString clipboard; // empty: no text
        const char* copyCaption;
        const char* pasteCaption;
        bool pasteEnabled;
    };
    const QString g6c = QStringLiteral("MOVE G6C,100,90,80,70,60,50");
    const QString noMove = QStringLiteral("SPEED 5\rWAIT");
    const QString g24ThenG8a = QStringLiteral("MOVE G24,100,100\rMOVE G8A,1,2,3,4,5,6,7,8");
    // With the editor focused, any text enables Paste and the captions stay plain. Off the editor,
    // Copy is named for the pose, and Paste changes its caption and is enabled only for a
    // clipboard it accepts as a pose.
    const std::vector<Case> cases = {
        {"editor, no text", true, QString(), "Copy", "Paste", false},
        {"editor, a G6C line", true, g6c, "Copy", "Paste", true},
        {"editor, no MOVE", true, noMove, "Copy", "Paste", true},
        {"editor, G24 then G8A", true, g24ThenG8a, "Copy", "Paste", true},
        {"sliders, no text", false, QString(), "Copy MOVE data", "Paste", false},
        {"sliders, a G6C line", false, g6c, "Copy MOVE data", "Paste MOVE data", true},
        {"sliders, no MOVE", false, noMove, "Copy MOVE data", "Paste", false},
        // Stricter than the paste itself, which would take the G24 line.
        {"sliders, G24 then G8A", false, g24ThenG8a, "Copy MOVE data", "Paste", false},
    };
    ActionWindow* w = OpenWindow();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Focus(w, c.editorFocused);
        services.clipboard.text = c.clipboard;
        // Captions and enabling are worked out at refresh, so the focus and the clipboard have to
        // be set before it.
        menus::MenuRouter::Refresh(w);
        EXPECT_EQ(Item("EditCopy")->Text(), c.copyCaption);
        // Copy is expected to be enabled in each row; only its caption follows the focus.
        EXPECT_TRUE(Item("EditCopy")->Enabled());
        EXPECT_EQ(Item("EditPaste")->Text(), c.pasteCaption);
        EXPECT_EQ(Item("EditPaste")->Enabled(), c.pasteEnabled);
    }
}

TEST_F(ActionWindowEditMenuTest, WithTheEditorFocusedCopyAndPasteNeverReachThePoses)
{
    ActionWindow* w = OpenWindow();
    w->MoveEF()->SetText(QStringLiteral("WAIT"));
    // The whole text is selected, so the editor's own Paste and Copy have something to work on.
    w->MoveEF()->DoSelectAll();
    const std::array<int, 24> before = SliderValues(w);
    Focus(w, true);
    // 23 times "55," and a last "55" make 24 values, one for each slider. The sliders would take
    // this line if Paste reached them.
    services.clipboard.text = QStringLiteral("MOVE G24,") + QStringLiteral("55,").repeated(23) + "55";
    menus::MenuRouter::Refresh(w);
    // Dispatch has to report the item as handled. The unchanged sliders below then show that the
    // editor handled it.
    ASSERT_TRUE(menus::MenuRouter::Dispatch(w, *Item("EditPaste")));
    ASSERT_TRUE(menus::MenuRouter::Dispatch(w, *Item("EditCopy")));
    EXPECT_EQ(SliderValues(w), before);
    EXPECT_TRUE(services.clipboard.text.startsWith("MOVE G24,55,")); // the pose Copy did not run

    // Off the editor the same items carry the poses.
    Focus(w, false);
    // The focus has moved, so the items are refreshed again before they are dispatched.
    menus::MenuRouter::Refresh(w);
    ASSERT_TRUE(menus::MenuRouter::Dispatch(w, *Item("EditPaste")));
    EXPECT_EQ(w->ServoSLD(0)->value(), 55);
    // Emptied so that the text checked below can only come from Copy. It gives back the same 24
    // values that Paste put into the sliders.
    services.clipboard.text.clear();
    ASSERT_TRUE(menus::MenuRouter::Dispatch(w, *Item("EditCopy")));
    EXPECT_EQ(services.clipboard.text, QStringLiteral("MOVE G24,") + QStringLiteral("55,").repeated(23) + "55");
}

TEST_F(ActionWindowEditMenuTest, MovieExportIsEnabledExactlyWhileTheWindowHoldsARun)
{
    ActionWindow* w = OpenWindow();
    Focus(w, false);
    menus::MenuRouter::Refresh(w);
    EXPECT_FALSE(Item("FileExportMovieExport")->Enabled()); // never played
    // The run is set directly, without playing a program: for the menu it is enough that mAction
    // is not null.
    w->mAction = std::make_shared<RoboActionClass>(w->mRobo.get(), nullptr);
    menus::MenuRouter::Refresh(w);
    EXPECT_TRUE(Item("FileExportMovieExport")->Enabled());
    w->mAction.reset();
    menus::MenuRouter::Refresh(w);
    EXPECT_FALSE(Item("FileExportMovieExport")->Enabled());
}

TEST_F(ActionWindowEditMenuTest, TheWindowsCommandsAreEnabledAndTheMarkerSubmenuHidden)
{
    ActionWindow* w = OpenWindow();
    for (bool editor : {false, true}) {
        SCOPED_TRACE(editor);
        Focus(w, editor);
        // Every item is switched off first, so an item found enabled afterwards was enabled by
        // this refresh and not left over from an earlier one.
        MenuBar1::Instance().ForEachDescendant([](menus::MenuItem& item) { item.SetEnabled(false); });
        menus::MenuRouter::Refresh(w);
        for (const char* name : {"FileClose", "FileSave", "FileSaveAs", "FileExportPictureExport",
                                 "InsertMenu_InsertInitialStateInfo", "InsertMenu_InsertCameraInfo",
                                 "InsertMenu_InsertGroundingInfo", "ControlWriteDirection", "ControlReadDirection",
                                 "SpecialWaittoDelay", "SpecialSpeedValue"}) {
            ASSERT_NE(Item(name), nullptr) << name;
            EXPECT_TRUE(Item(name)->Enabled()) << name;
        }
        // These 80 items share one name and are told apart by their index, 0 to 79.
        for (int index = 0; index < 80; ++index)
            EXPECT_TRUE(MenuBar1::Instance().FindItem("kMenu_InsertCommand", index)->Enabled()) << index;
        EXPECT_FALSE(Item("InsertkMenu_InsertSpecficOther")->Visible());
    }
}

// The five text commands, enabled as the Edit menu enables them while the editor has the focus:
// Paste when the clipboard holds text; Cut, Copy and Clear when there is a selection.
TEST_F(ActionWindowEditMenuTest, TheContextualMenuIsOneMenuOfTheFiveTextCommands)
{
    struct Case {
        const char* what;
        int selected;      // characters selected in "WAIT"
        QString clipboard; // empty: no text
        std::vector<bool> enabled; // Cut, Copy, Paste, Clear, Select All
    };
    // The selection decides Cut, Copy and Clear together, the clipboard alone decides Paste, and
    // Select All is enabled in each row.
    const std::vector<Case> cases = {
        {"nothing selected, an empty clipboard", 0, QString(), {false, false, false, false, true}},
        {"nothing selected, text on the clipboard", 0, "END", {false, false, true, false, true}},
        {"a selection, an empty clipboard", 2, QString(), {true, true, false, true, true}},
        {"a selection, text on the clipboard", 4, "END", {true, true, true, true, true}},
    };
    ActionWindow* w = OpenWindow();
    w->MoveEF()->SetText(QStringLiteral("WAIT"));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        w->MoveEF()->SetSelStart(0);
        w->MoveEF()->SetSelLength(c.selected);
        services.clipboard.text = c.clipboard;
        // A fresh menu for each case, because the handler adds its actions to the menu it is
        // given.
        QMenu base;
        EXPECT_TRUE(w->MoveEF_ConstructContextualMenu(w->MoveEF(), &base, 5, 5));
        QStringList captions;
        std::vector<bool> enabled;
        for (QAction* action : base.actions()) {
            captions << action->text();
            enabled.push_back(action->isEnabled());
            // No action may open a submenu; the five commands stand directly in the one menu.
            EXPECT_EQ(action->menu(), nullptr);
        }
        EXPECT_EQ(captions, QStringList({"Cut", "Copy", "Paste", "Clear", "Select All"}));
        EXPECT_EQ(enabled, c.enabled);

        // The Edit menu says the same of Paste.
        QApplication::setActiveWindow(w);
        w->MoveEF()->setFocus();
        menus::MenuRouter::Refresh(w);
        // Entry 2 of the list is Paste. The editor needs the focus here, or the Edit menu would
        // judge the clipboard as a pose.
        EXPECT_EQ(Item("EditPaste")->Enabled(), c.enabled[2]);
    }
}

TEST_F(ActionWindowEditMenuTest, EachContextualCommandActsOnTheSelectionAndTheClipboard)
{
    struct Case {
        const char* caption;
        int start, length;    // the selection in "AB\rCD\rEF"
        QString clipboard;    // before
        QString text;         // after
        QString clipboardAfter;
        int caret, selected;  // after
    };
    const QString text = QStringLiteral("AB\rCD\rEF");
    // Positions count each CR as one character, so the text is 8 long. Cut at 1 for 3 takes
    // "B\rC", leaves "AD\rEF" and puts "B\nC" on the clipboard, with CR turned into LF. Pasting
    // "Z\r\n" at 4 inserts "Z\r", two characters, so the caret lands at 6. Captions match in any
    // letter case, and a caption outside the five commands changes nothing.
    const std::vector<Case> cases = {
        {"Cut", 1, 3, "old", "AD\rEF", "B\nC", 1, 0},
        {"cut", 1, 0, "old", text, "old", 1, 0}, // nothing selected: nothing changes
        {"Copy", 3, 4, "old", text, "CD\nE", 3, 4},
        {"Copy", 3, 0, "old", text, "old", 3, 0},
        {"Paste", 0, 2, "X\nY", "X\rY\rCD\rEF", "X\nY", 3, 0},
        {"Paste", 4, 0, "Z\r\n", "AB\rCZ\rD\rEF", "Z\r\n", 6, 0},
        {"PASTE", 1, 1, "", text, "", 1, 1}, // an empty clipboard: nothing
        {"Clear", 2, 4, "old", "ABEF", "old", 2, 0},
        {"Clear", 2, 0, "old", text, "old", 2, 0},
        {"Select All", 4, 1, "old", text, "old", 0, 8},
        {"Undo", 1, 3, "old", text, "old", 1, 3},
        {"Copy MOVE data", 1, 3, "old", text, "old", 1, 3},
    };
    ActionWindow* w = OpenWindow();
    MyActionFieldClass* editor = w->MoveEF();
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.caption) + " at " + std::to_string(c.start));
        // Text, selection and clipboard are all set again, since the case before may have changed
        // each of them.
        editor->SetText(text);
        editor->SetSelStart(c.start);
        editor->SetSelLength(c.length);
        services.clipboard.text = c.clipboard;
        // The action has only a caption and belongs to no menu, so the handler has to choose the
        // command by its text.
        QAction chosen(QString::fromLatin1(c.caption));
        // The result is false for each caption, also when the command was carried out, so it
        // doesn't tell whether anything happened.
        EXPECT_FALSE(w->MoveEF_ContextualMenuAction(editor, &chosen));
        EXPECT_EQ(editor->Text(), c.text);
        EXPECT_EQ(services.clipboard.text, c.clipboardAfter);
        EXPECT_EQ(editor->SelStart(), c.caret);
        EXPECT_EQ(editor->SelLength(), c.selected);
    }
}

} // namespace
