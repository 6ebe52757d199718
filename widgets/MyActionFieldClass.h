#pragma once
#include <QPlainTextEdit>
#include <QString>
#include <functional>

namespace platform {
class ControlTable;
}

// The program editor field of a main window (its MoveEF): a multi-line text area with one level
// of undo kept as two snapshots of the text. The owning window takes the snapshots: on every text
// change it starts its 800 ms EditerTimer, whose Action calls TakeSnapshot(); loading a document
// goes through LoadText(). Undo restores the older snapshot; repeated Undo, each followed by a
// snapshot, alternates between the two texts.
//
// Program text inside the app uses CR line ends: Text(), the snapshots and LoadText()/SetText()
// all speak CR (SetText also takes LF and CR LF); the conversion to the text area's own line
// breaks happens here.
//
// Menu routing (for the menus): while the field has the focus the menu refresh calls
// Event_EnableMenuItems, which enables "EditUndo" exactly when CanUndo(); choosing Undo calls
// _EditUndo_Action (returns false, as the command counts as not handled), Select All calls
// _EditSelectAll_Action (returns true). The signal focusChanged tells when to refresh. The
// Undo key works in the field itself, with the same rule, whatever state the menu item is in.
//
// Pasting takes text only, through platform::TextEntryGuard as in every text control: the paste
// keys (Ctrl+V, Shift+Insert) and Edit > Paste insert what the clipboard service holds as text,
// or nothing; a middle click or a drop inserts the text of its data, or nothing. The text area's
// own paste is never handed data without text (with no program owning the clipboard, Qt 6.4's
// text control crashes on it). A drag out of the field is a move only when dropped back in it.
class MyActionFieldClass : public QPlainTextEdit {
    Q_OBJECT
public:
    explicit MyActionFieldClass(QWidget* parent = nullptr);

    // The whole text with CR line ends.
    QString Text() const;
    // Replaces the whole text (CR, LF or CR LF line ends). Raises textChanged like any edit.
    void SetText(const QString& text);
    // Puts a document's text in: both snapshots first become the text, so Undo starts disabled
    // and can never go back to what was there before the document.
    void LoadText(const QString& text);

    // The owner's snapshot step (EditerTimer's Action): mPrevText takes mNowText, mNowText
    // takes the current text.
    void TakeSnapshot();

    // True when the two snapshots differ. The comparison is exact: an edit that only changes
    // letter case can be undone too.
    bool CanUndo() const;

    // Replaces the whole text with mPrevText; changes neither snapshot.
    void DoUndo();
    // Selects the whole text.
    void DoSelectAll();
    // Inserts the clipboard service's text at the caret, in place of the selection; an empty
    // clipboard, or one without text, changes nothing (platform::TextEntryGuard::Paste).
    void DoPaste();

    int SelStart() const;
    int SelLength() const;
    // Caret and selection set as character positions of Text() (a line end counts one).
    void SetSelStart(int position);
    void SetSelLength(int length);
    // Character position at which the line with this index (from 0) starts; past the last line
    // the end of the text.
    int CharPosAtLineNum(int line) const;
    // Index of the first visible line; a value outside the text is brought inside it.
    int ScrollPosition() const;
    void SetScrollPosition(int line);

    // Menu refresh while the field has the focus: reports the items it decides about.
    using MenuItemEnabler = std::function<void(const QString& itemName, bool enabled)>;
    void Event_EnableMenuItems(const MenuItemEnabler& enable) const;
    bool _EditUndo_Action();
    bool _EditSelectAll_Action();

    // Registers the layout kind "ActionField". Property: "caption" (the initial text, loaded as
    // a document).
    static void RegisterKind(platform::ControlTable& table);

    static QString ToProgramText(const QString& editorText);
    static QString ToEditorText(const QString& programText);

    QString mPrevText;
    QString mNowText;
    bool mFocus = false;

signals:
    void focusChanged(bool hasFocus);

protected:
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool canInsertFromMimeData(const QMimeData* source) const override;
    void insertFromMimeData(const QMimeData* source) override;

private:
    void Event_GotFocus();
    void Event_LostFocus();
};
