// The window's menu enabling (the File, Edit, Insert, Control and Special items its commands
// serve, with the Edit menu's Copy and Paste captioned for the editor's text or for the servo
// sliders' pose) and the editor's contextual menu of text commands.
#include "mainwindow/definition/ActionWindow.h"

#include "menus/MenuItem.h"
#include "model/robo3DMoveText.h"
#include "platform/Services.h"
#include "shared/ZylActionTexts.h"
#include "widgets/MyActionFieldClass.h"

#include <QAction>
#include <QMenu>
#include <QTextCursor>

namespace {

// True when the clipboard text holds pose data for Paste MOVE data: every MOVE line in it is one
// the merge knows (stricter than the paste itself). The answer for the last text is kept: the
// refresh runs before every shortcut, and the clipboard rarely changes between two of them.
bool HoldsPoseData(const QString& text)
{
    static QString lastText;
    static bool lastAnswer = false;
    if (!lastText.isNull() && text == lastText)
        return lastAnswer;
    lastAnswer = !robo3D::ArrangeMoveData(text, false).isEmpty();
    lastText = text;
    return lastAnswer;
}

void EnableAll(std::initializer_list<menus::MenuItem*> items)
{
    for (menus::MenuItem* item : items)
        if (item)
            item->Enable();
}

} // namespace

void ActionWindow::Event_EnableMenuItems()
{
    EnableAll({FileClose(), FileSave(), FileSaveAs(), FileExportPictureExport()});
    // A movie is made of a run: only while the window holds one.
    if (menus::MenuItem* movie = FileExportMovieExport())
        movie->SetEnabled(mAction != nullptr);

    // While the editor has the focus, Copy and Paste are its own text commands; otherwise they
    // copy and paste the pose of the servo sliders.
    const bool editing = MoveEF()->mFocus;
    if (menus::MenuItem* copy = EditCopy()) {
        copy->SetText(editing ? ZylAction::kMenu_EditCopy() : kEditMenu_MoveCopy());
        copy->Enable();
    }
    if (menus::MenuItem* paste = EditPaste()) {
        platform::ClipboardService& clipboard = platform::Services::Clipboard();
        QString caption = ZylAction::kMenu_EditPaste();
        bool enabled = false;
        if (clipboard.HasText()) {
            if (editing)
                enabled = true;
            else if (HoldsPoseData(clipboard.Text())) {
                caption = kEditMenu_MovePaste();
                enabled = true;
            }
        }
        paste->SetText(caption);
        paste->SetEnabled(enabled);
    }

    EnableAll({InsertMenu_InsertInitialStateInfo(), InsertMenu_InsertCameraInfo(), InsertMenu_InsertGroundingInfo()});
    if (menus::MenuItem* markers = InsertkMenu_InsertSpecficOther())
        markers->SetVisible(false);
    for (int index = 0; index < 80; ++index)
        EnableAll({kMenu_InsertCommand(index)});
    EnableAll({ControlWriteDirection(), ControlReadDirection(), SpecialWaittoDelay(), SpecialSpeedValue()});
}

bool ActionWindow::MoveEF_ConstructContextualMenu(MyActionFieldClass* editor, QMenu* base, int32_t, int32_t)
{
    // One menu of the text commands, chosen from and carried out at once. As in the Edit menu
    // while the editor has the focus, Paste is there when the clipboard holds text; Cut, Copy
    // and Clear, which act on the selection, when there is one.
    const bool selection = editor && editor->textCursor().hasSelection();
    const struct {
        QString caption;
        bool enabled;
    } items[] = {
        {ZylAction::kMenu_EditCut(), selection},
        {ZylAction::kMenu_EditCopy(), selection},
        {ZylAction::kMenu_EditPaste(), platform::Services::Clipboard().HasText()},
        {ZylAction::kMenu_EditClear(), selection},
        {ZylAction::kMenu_EditSelectAll(), true},
    };
    for (const auto& item : items)
        base->addAction(item.caption)->setEnabled(item.enabled);
    return true;
}

bool ActionWindow::MoveEF_ContextualMenuAction(MyActionFieldClass* editor, QAction* hitItem)
{
    if (!editor || !hitItem)
        return false;
    const QString caption = hitItem->text();
    auto is = [&caption](const QString& text) { return caption.compare(text, Qt::CaseInsensitive) == 0; };
    platform::ClipboardService& clipboard = platform::Services::Clipboard();
    QTextCursor cursor = editor->textCursor();
    // The clipboard holds text as the editor's own Copy puts it there (LF line ends).
    const QString selected = MyActionFieldClass::ToEditorText(
        MyActionFieldClass::ToProgramText(cursor.selectedText()));
    auto deleteSelection = [&] {
        cursor.removeSelectedText(); // the caret stays at the selection's start
        editor->setTextCursor(cursor);
    };
    if (is(ZylAction::kMenu_EditCut())) {
        if (cursor.hasSelection()) {
            clipboard.SetText(selected);
            deleteSelection();
        }
    } else if (is(ZylAction::kMenu_EditCopy())) {
        if (cursor.hasSelection())
            clipboard.SetText(selected);
    } else if (is(ZylAction::kMenu_EditPaste())) {
        const QString text = clipboard.Text();
        if (!text.isEmpty()) {
            cursor.insertText(MyActionFieldClass::ToEditorText(text));
            editor->setTextCursor(cursor);
        }
    } else if (is(ZylAction::kMenu_EditClear())) {
        if (cursor.hasSelection())
            deleteSelection();
    } else if (is(ZylAction::kMenu_EditSelectAll())) {
        editor->DoSelectAll();
    }
    return false;
}
