#include "platform/TextEntryGuard.h"

#include "platform/OneLine.h"
#include "platform/Services.h"
#include "platform/SingleLineValidator.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QCursor>
#include <QDropEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMimeData>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTextEdit>
#include <QValidator>

namespace platform {

namespace {

TextEntryGuard* gGuard = nullptr;

// The text area a widget is, or nothing.
QAbstractScrollArea* AreaOf(QObject* object)
{
    if (auto* plain = qobject_cast<QPlainTextEdit*>(object))
        return plain;
    if (auto* rich = qobject_cast<QTextEdit*>(object))
        return rich;
    return nullptr;
}

// The text area whose viewport this is, or nothing (mouse and drag events go to the viewport).
QAbstractScrollArea* AreaOfViewport(QObject* object)
{
    QAbstractScrollArea* area = object ? AreaOf(object->parent()) : nullptr;
    return area && area->viewport() == object ? area : nullptr;
}

bool ReadOnly(QAbstractScrollArea* area)
{
    if (auto* plain = qobject_cast<QPlainTextEdit*>(area))
        return plain->isReadOnly();
    return static_cast<QTextEdit*>(area)->isReadOnly();
}

QTextCursor CursorOf(QAbstractScrollArea* area)
{
    if (auto* plain = qobject_cast<QPlainTextEdit*>(area))
        return plain->textCursor();
    return static_cast<QTextEdit*>(area)->textCursor();
}

void SetCursorOf(QAbstractScrollArea* area, const QTextCursor& cursor)
{
    if (auto* plain = qobject_cast<QPlainTextEdit*>(area))
        plain->setTextCursor(cursor);
    else
        static_cast<QTextEdit*>(area)->setTextCursor(cursor);
}

QTextCursor CursorAt(QAbstractScrollArea* area, QPoint viewportPos)
{
    if (auto* plain = qobject_cast<QPlainTextEdit*>(area))
        return plain->cursorForPosition(viewportPos);
    return static_cast<QTextEdit*>(area)->cursorForPosition(viewportPos);
}

void InsertPlainText(QAbstractScrollArea* area, QString text)
{
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    if (text.isEmpty() || ReadOnly(area))
        return;
    if (auto* plain = qobject_cast<QPlainTextEdit*>(area)) {
        plain->insertPlainText(text);
        plain->ensureCursorVisible();
    } else {
        auto* rich = static_cast<QTextEdit*>(area);
        rich->insertPlainText(text);
        rich->ensureCursorVisible();
    }
}

// The text control (text area or line edit) a widget belongs to: a drag's source is a text
// area's viewport, a drop's target the viewport or the line edit itself.
QWidget* ControlOf(QObject* object)
{
    for (QObject* o = object; o; o = o->parent()) {
        if (!o->isWidgetType())
            return nullptr;
        if (AreaOf(o) || qobject_cast<QLineEdit*>(o))
            return static_cast<QWidget*>(o);
        if (static_cast<QWidget*>(o)->isWindow())
            return nullptr;
    }
    return nullptr;
}

// A line edit with a validator takes dropped text only where the validator would take it typed.
bool RejectedByValidator(QWidget* target, const QMimeData* data)
{
    auto* line = qobject_cast<QLineEdit*>(target);
    if (!line || !line->validator() || !data)
        return false;
    // What the field would take of it: no more than its length (a drop of megabytes is judged,
    // on every move over the field, by what it would keep).
    QString text = data->text().left(line->maxLength());
    int position = 0;
    return line->validator()->validate(text, position) == QValidator::Invalid;
}

// The line edit that takes the keys a control receives: the line edit itself, or the field of an
// editable combo box or of a spin box, which get the keys (their field's focus goes to them) and
// hand them to the field directly, past every event filter.
QLineEdit* LineEditOf(QObject* control)
{
    if (auto* line = qobject_cast<QLineEdit*>(control))
        return line;
    if (auto* combo = qobject_cast<QComboBox*>(control))
        return combo->lineEdit();
    if (auto* spin = qobject_cast<QAbstractSpinBox*>(control))
        return spin->findChild<QLineEdit*>(QString(), Qt::FindDirectChildrenOnly);
    return nullptr;
}

// A paste into a line edit of text holding line breaks: the text made one line is inserted as
// one edit, which Undo takes back (the line edit's validator would keep the line too, but its
// mending of the text forgets the field's undo steps). False when Qt's own paste does.
bool PasteOneLine(QLineEdit* line, QClipboard::Mode mode)
{
    if (!line || line->isReadOnly())
        return false;
    const QString text = QGuiApplication::clipboard()->text(mode);
    const QString one = OneLine(text);
    if (one == text)
        return false;
    line->insert(one);
    return true;
}

} // namespace

TextEntryGuard::TextEntryGuard() : QObject(QCoreApplication::instance())
{
    setObjectName(QStringLiteral("zylTextEntryGuard"));
}

void TextEntryGuard::Install()
{
    if (gGuard || !qobject_cast<QApplication*>(QCoreApplication::instance()))
        return;
    gGuard = new TextEntryGuard;
    QObject::connect(gGuard, &QObject::destroyed, [] { gGuard = nullptr; });
    QCoreApplication::instance()->installEventFilter(gGuard);
}

bool TextEntryGuard::Installed()
{
    return gGuard != nullptr;
}

bool TextEntryGuard::Paste(QWidget* control, QClipboard::Mode mode)
{
    QAbstractScrollArea* area = AreaOf(control);
    if (!area || ReadOnly(area))
        return false;
    const QString text = mode == QClipboard::Clipboard ? Services::Clipboard().Text()
                                                       : QGuiApplication::clipboard()->text(mode);
    InsertPlainText(area, text);
    return true;
}

void TextEntryGuard::InsertTextOf(QWidget* control, const QMimeData* data)
{
    QAbstractScrollArea* area = AreaOf(control);
    if (area && data && data->hasText())
        InsertPlainText(area, data->text());
}

bool TextEntryGuard::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::Polish:
        // A line edit made outside the layout tables (they give theirs a rule of their own)
        // keeps to one line too; one with a validator of its own (a spin box's) keeps it.
        if (auto* line = qobject_cast<QLineEdit*>(watched); line && !line->validator())
            line->setValidator(new SingleLineValidator(SingleLineValidator::Number::None, line));
        return false;
    case QEvent::KeyPress: {
        auto* key = static_cast<QKeyEvent*>(event);
        if (!key->matches(QKeySequence::Paste))
            return false;
        if (PasteOneLine(LineEditOf(watched), QClipboard::Clipboard)) {
            key->accept();
            return true;
        }
        if (!AreaOf(watched))
            return false;
        if (!Paste(static_cast<QWidget*>(watched)))
            return false; // read-only: Qt's own handling (nothing)
        key->accept();
        return true;
    }
    case QEvent::MouseButtonRelease: {
        auto* mouse = static_cast<QMouseEvent*>(event);
        if (mouse->button() == Qt::MiddleButton && QGuiApplication::clipboard()->supportsSelection() &&
            PasteOneLine(qobject_cast<QLineEdit*>(watched), QClipboard::Selection)) {
            mouse->accept();
            return true;
        }
        QAbstractScrollArea* area = mouse->button() == Qt::MiddleButton ? AreaOfViewport(watched) : nullptr;
        if (!area || ReadOnly(area) || !QGuiApplication::clipboard()->supportsSelection())
            return false;
        SetCursorOf(area, CursorAt(area, mouse->position().toPoint()));
        Paste(area, QClipboard::Selection);
        mouse->accept();
        return true;
    }
    case QEvent::DragEnter:
    case QEvent::DragMove:
    case QEvent::Drop:
        if (event == mForwarding || !watched->isWidgetType())
            return false;
        return FilterDrag(static_cast<QWidget*>(watched), static_cast<QDropEvent*>(event));
    case QEvent::DragLeave:
        if (AreaOfViewport(watched) && mDragOver == AreaOfViewport(watched))
            mDragOver = nullptr;
        return false;
    case QEvent::Timer:
        return watched->isWidgetType() && AreaOf(watched) && FilterTimer(static_cast<QWidget*>(watched));
    default:
        return false;
    }
}

bool TextEntryGuard::FilterDrag(QWidget* target, QDropEvent* event)
{
    if (QAbstractScrollArea* area = AreaOfViewport(target))
        mDragOver = event->type() == QEvent::Drop ? nullptr : area;

    QWidget* from = ControlOf(event->source());
    if (from && from == ControlOf(target))
        return false; // a move inside one control stays the platform's move

    const Qt::DropActions offered = event->possibleActions();
    if (RejectedByValidator(target, event->mimeData()) ||
        (offered.testFlag(Qt::MoveAction) && !offered.testFlag(Qt::CopyAction))) {
        event->setDropAction(Qt::IgnoreAction);
        event->ignore();
        return true;
    }
    if (!offered.testFlag(Qt::MoveAction))
        return false; // nothing a drop could take from its source

    // The target handles the event as it would; what the source is told is a copy. (Qt's text
    // controls accept the proposed action, a move, whatever they are offered.)
    QEvent* outer = mForwarding;
    mForwarding = event;
    QCoreApplication::sendEvent(target, event);
    mForwarding = outer;
    if (event->dropAction() == Qt::MoveAction)
        event->setDropAction(Qt::CopyAction);
    return true;
}

bool TextEntryGuard::FilterTimer(QWidget* control)
{
    auto* area = static_cast<QAbstractScrollArea*>(control);
    if (QGuiApplication::mouseButtons().testFlag(Qt::LeftButton) || mDragOver == area)
        return false; // a selection or a drag in progress scrolls the area
    // The auto-scroll of a press whose release went elsewhere: end the gesture here.
    QWidget* viewport = area->viewport();
    const QTextCursor kept = CursorOf(area);
    const QPoint at = viewport->mapFromGlobal(QCursor::pos());
    QMouseEvent release(QEvent::MouseButtonRelease, at, viewport->mapToGlobal(at), Qt::LeftButton, Qt::NoButton,
                        QGuiApplication::keyboardModifiers());
    QCoreApplication::sendEvent(viewport, &release);
    SetCursorOf(area, kept);
    return true;
}

} // namespace platform
