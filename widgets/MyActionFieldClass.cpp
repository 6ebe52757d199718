/*
 * A plain-text editor that speaks CR line breaks to the program and LF to Qt, with a one-step undo
 * of its own. Text going in passes through ToEditorText and text coming out through ToProgramText.
 * Undo rests on two snapshots, mPrevText and mNowText: LoadText makes them equal, TakeSnapshot
 * shifts them, and DoUndo puts the older one back. Edits made since the last TakeSnapshot are not
 * seen by CanUndo.
 */
#include "widgets/MyActionFieldClass.h"

#include "platform/ControlTable.h"
#include "platform/HandlerGuard.h"
#include "platform/TextEntryGuard.h"

#include <QKeyEvent>
#include <QMimeData>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <algorithm>

MyActionFieldClass::MyActionFieldClass(QWidget* parent) : QPlainTextEdit(parent)
{
    // The field's own one-step undo replaces the text area's undo stack.
    setUndoRedoEnabled(false);
    // Pastes and drops of text only, as in every text control (the paste keys, the middle click).
    platform::TextEntryGuard::Install();
}

QString MyActionFieldClass::ToProgramText(const QString& editorText)
{
    // One pass: the owner reads the whole text after every typing pause.
    QString text = editorText;
    // Each break is swapped one character for one, so positions in the program text and caret
    // positions in the editor stay the same.
    for (QChar& c : text) {
        const char16_t u = c.unicode();
        if (u == u'\n' || u == QChar::ParagraphSeparator || u == QChar::LineSeparator)
            c = QLatin1Char('\r');
    }
    return text;
}

QString MyActionFieldClass::ToEditorText(const QString& programText)
{
    QString text = programText;
    // CR LF must go first: otherwise the second replacement would turn "a\r\nb" into two line
    // breaks.
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return text;
}

QString MyActionFieldClass::Text() const
{
    return ToProgramText(toPlainText());
}

void MyActionFieldClass::SetText(const QString& text)
{
    setPlainText(ToEditorText(text));
}

void MyActionFieldClass::LoadText(const QString& text)
{
    // The round trip stores the text in the form Text() returns: "a\r\nb" becomes "a\rb". Without
    // it, the first TakeSnapshot after loading would see a difference and offer an undo with
    // nothing edited. Both snapshots are set before SetText because setPlainText emits
    // textChanged, and a slot may look at them.
    mPrevText = ToProgramText(ToEditorText(text));
    mNowText = mPrevText;
    SetText(text);
}

void MyActionFieldClass::TakeSnapshot()
{
    mPrevText = mNowText;
    mNowText = Text();
}

bool MyActionFieldClass::CanUndo() const
{
    return mPrevText != mNowText;
}

// The snapshots stay as they are here. With mPrevText "A" and mNowText "B", the field shows "A"
// again; a TakeSnapshot after that makes them "B" and "A", so the next undo brings "B" back.
void MyActionFieldClass::DoUndo()
{
    // Keep the caret where it was when the restored text is long enough.
    const int caret = textCursor().position();
    SetText(mPrevText);
    QTextCursor cursor = textCursor();
    // With the caret at 10 and a restored text of 4 characters, the caret lands at 4; setPosition
    // past the end would be refused.
    cursor.setPosition(std::min(caret, static_cast<int>(toPlainText().size())));
    setTextCursor(cursor);
}

void MyActionFieldClass::DoSelectAll()
{
    selectAll();
}

void MyActionFieldClass::DoPaste()
{
    platform::TextEntryGuard::Paste(this);
}

bool MyActionFieldClass::canInsertFromMimeData(const QMimeData* source) const
{
    return source && source->hasText();
}

void MyActionFieldClass::insertFromMimeData(const QMimeData* source)
{
    // Text only, also when the text area's own paste() is called: data without text (a
    // clipboard nobody owns) inserts nothing.
    platform::TextEntryGuard::InsertTextOf(this, source);
}

int MyActionFieldClass::SelStart() const
{
    return textCursor().selectionStart();
}

int MyActionFieldClass::SelLength() const
{
    const QTextCursor cursor = textCursor();
    return cursor.selectionEnd() - cursor.selectionStart();
}

void MyActionFieldClass::SetSelStart(int position)
{
    QTextCursor cursor = textCursor();
    // characterCount() includes the closing paragraph separator: "ab" counts 3, and its last caret
    // position is 2.
    const int end = document()->characterCount() - 1;
    cursor.setPosition(std::clamp(position, 0, std::max(end, 0)));
    setTextCursor(cursor);
}

// Set the start first, since SetSelStart collapses the selection. The first setPosition drops the
// anchor at the start and the second drags the caret: start 2 and length 10 in a text of 5
// characters select 2 to 5. A negative length selects nothing.
void MyActionFieldClass::SetSelLength(int length)
{
    QTextCursor cursor = textCursor();
    const int start = cursor.selectionStart();
    const int end = document()->characterCount() - 1;
    cursor.setPosition(start);
    cursor.setPosition(std::clamp(start + std::max(length, 0), 0, std::max(end, 0)), QTextCursor::KeepAnchor);
    setTextCursor(cursor);
}

int MyActionFieldClass::CharPosAtLineNum(int line) const
{
    if (line < 0)
        return 0;
    const QTextBlock block = document()->findBlockByNumber(line);
    return block.isValid() ? block.position() : std::max(document()->characterCount() - 1, 0);
}

int MyActionFieldClass::ScrollPosition() const
{
    return verticalScrollBar()->value();
}

void MyActionFieldClass::SetScrollPosition(int line)
{
    // The plain-text field scrolls by lines: the bar's value is the first visible line.
    QScrollBar* bar = verticalScrollBar();
    bar->setValue(std::clamp(line, bar->minimum(), bar->maximum()));
}

void MyActionFieldClass::Event_EnableMenuItems(const MenuItemEnabler& enable) const
{
    if (enable)
        enable(QStringLiteral("EditUndo"), CanUndo());
}

bool MyActionFieldClass::_EditUndo_Action()
{
    DoUndo();
    return false;
}

bool MyActionFieldClass::_EditSelectAll_Action()
{
    DoSelectAll();
    return true;
}

void MyActionFieldClass::RegisterKind(platform::ControlTable& table)
{
    table.RegisterKind(QStringLiteral("ActionField"), [](QWidget* parent, const platform::ControlSpec& row) {
        auto* field = new MyActionFieldClass(parent);
        // LoadText and not SetText, so that the caption becomes the starting point for undo.
        field->LoadText(row.properties.value(QStringLiteral("caption")).toString());
        return field;
    });
}

void MyActionFieldClass::Event_GotFocus()
{
    mFocus = true;
}

void MyActionFieldClass::Event_LostFocus()
{
    mFocus = false;
}

void MyActionFieldClass::focusInEvent(QFocusEvent* event)
{
    QPlainTextEdit::focusInEvent(event);
    // The flag changes before the signal goes out, so slots of focusChanged find it up to date.
    Event_GotFocus();
    emit focusChanged(true);
}

void MyActionFieldClass::focusOutEvent(QFocusEvent* event)
{
    QPlainTextEdit::focusOutEvent(event);
    Event_LostFocus();
    emit focusChanged(false);
}

void MyActionFieldClass::keyPressEvent(QKeyEvent* event)
{
    if (event->matches(QKeySequence::Undo)) {
        platform::HandlerGuard::Run(objectName() + QStringLiteral(".Undo"), [this] {
            if (CanUndo())
                DoUndo();
        });
        // Accepted even with nothing to undo, so the key does not go on to a parent widget.
        event->accept();
        return;
    }
    // There is no redo step; the key is swallowed here.
    if (event->matches(QKeySequence::Redo)) {
        event->accept();
        return;
    }
    QPlainTextEdit::keyPressEvent(event);
}
