#pragma once
#include <QClipboard>
#include <QObject>
#include <QPointer>

class QDropEvent;
class QMimeData;
class QWidget;

namespace platform {

// The one place that keeps every text control of every window sound, as an event filter on the
// whole application (so a control or a dialog added later is covered without a line of its own):
//
// - Pastes take text only. In a text area (QPlainTextEdit, QTextEdit, the program editor
//   included) the paste keys (Ctrl+V, Shift+Insert) and Edit > Paste insert the clipboard
//   service's text, a middle click the text of X's selection, as plain text at the caret; with
//   nothing there they insert nothing. Qt's own paste never sees data without text (with no
//   program owning the X clipboard, Qt 6.4's text area crashes on it). Line edits, combo-box
//   fields and spin boxes paste the clipboard's text already and keep Qt's paste, but for text
//   holding line breaks: that is pasted made one line (OneLine) as one edit, which Undo takes back,
//   whether the paste keys reach the field itself or the combo box or spin box it belongs to
//   (where a user's keys arrive: those hand them to their field past every filter).
// - A drag is a move only when it is dropped into the text control it came from (the platform's
//   habit inside one control); everywhere else (another control, another window, the 3D view) the
//   drop is offered and taken as a copy, so the source loses nothing. A source that offers no
//   copy is refused there. A line edit with a validator refuses dropped text its validator
//   rejects, as it refuses typing it.
// - A line edit made outside the layout tables, with no validator of its own, takes no line
//   break (SingleLineValidator), as those of the tables do.
// - No drag outlives its mouse button. A text area whose drag ended outside it never gets the
//   button's release, and its auto-scroll timer then keeps feeding it moves with the button
//   down, which start a second drag nobody holds (the app then takes no click until a
//   press-drag-release). When that timer ticks with the button up and no drag over the area,
//   the gesture is ended as by a release at the pointer, the caret and selection kept.
class TextEntryGuard : public QObject {
    Q_OBJECT
public:
    // Puts the guard on the application, once; later calls do nothing. Needs a QApplication.
    static void Install();
    static bool Installed();

    // Pastes the text of the clipboard service (mode Clipboard) or of X's selection into an
    // editable text area as plain text, in place of its selection. True when the control is an
    // editable text area (the paste was taken care of, even when nothing was inserted).
    static bool Paste(QWidget* control, QClipboard::Mode mode = QClipboard::Clipboard);
    // Inserts the text of data (a paste's, a drop's) into an editable text area as plain text;
    // data without text inserts nothing.
    static void InsertTextOf(QWidget* control, const QMimeData* data);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    TextEntryGuard();
    bool FilterDrag(QWidget* target, QDropEvent* event);
    bool FilterTimer(QWidget* area);

    QEvent* mForwarding = nullptr; // the stand-in drag event being delivered
    QPointer<QObject> mDragOver;   // the text area a drag is over, while it is
};

} // namespace platform
