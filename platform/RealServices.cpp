/*
 * Carries out the app's services with Qt: message boxes, file and colour dialogs, sounds,
 * clipboard, clock and event processing. The three Ask forms all lead to one private Show, which
 * builds the box and maps the clicked button to an Answer. The dialogs are modal, so their calls
 * return only when the user has finished, and events are handled meanwhile.
 */
#include "platform/RealServices.h"

#include "platform/DialogFolder.h"

#include <QApplication>
#include <QClipboard>
#include <QColorDialog>
#include <QCoreApplication>
#include <QDesktopServices>
#include <QFileDialog>
#include <QRegularExpression>
#include <QFileInfo>
#include <QGuiApplication>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QSoundEffect>
#include <QUrl>

namespace platform {

void RealMessageService::ShowMessage(const QString& text)
{
    // Widgets need a QApplication. Under a plain QCoreApplication, or with no application at all,
    // the text goes to the log instead of a box.
    if (!qobject_cast<QApplication*>(QCoreApplication::instance())) {
        qWarning("%s", qPrintable(text));
        return;
    }
    QMessageBox box(QMessageBox::NoIcon, QCoreApplication::applicationName(), text, QMessageBox::Ok);
    box.exec();
}

MessageService::Answer RealMessageService::Ask(const QString& message, const QString& explanation,
                                               const QString& action, const QString& cancel,
                                               const QString& alternate)
{
    return AskTitled(QString(), Icon::None, message, explanation, action, cancel, alternate);
}

MessageService::Answer RealMessageService::AskTitled(const QString& title, Icon icon, const QString& message,
                                                     const QString& explanation, const QString& action,
                                                     const QString& cancel, const QString& alternate)
{
    return Show(title, icon, message, explanation, action, cancel, alternate, Answer::Action);
}

MessageService::Answer RealMessageService::AskWithDefault(const QString& message, const QString& explanation,
                                                          const QString& action, const QString& cancel,
                                                          const QString& alternate, Answer defaultButton)
{
    return Show(QString(), Icon::None, message, explanation, action, cancel, alternate, defaultButton);
}

MessageService::Answer RealMessageService::Show(const QString& title, Icon icon, const QString& message,
                                                const QString& explanation, const QString& action,
                                                const QString& cancel, const QString& alternate,
                                                Answer defaultButton)
{
    // With no way to show a box the question counts as cancelled, so callers must treat Cancel as
    // the answer that changes nothing.
    if (!qobject_cast<QApplication*>(QCoreApplication::instance()))
        return Answer::Cancel;
    QMessageBox box;
    box.setWindowTitle(title);
    switch (icon) {
    case Icon::Note: box.setIcon(QMessageBox::Information); break;
    case Icon::Caution: box.setIcon(QMessageBox::Warning); break;
    case Icon::Stop: box.setIcon(QMessageBox::Critical); break;
    case Icon::Question: box.setIcon(QMessageBox::Question); break;
    case Icon::None: break;
    }
    box.setText(message);
    box.setInformativeText(explanation);
    // The action button exists in every box, while an empty cancel or alternate label leaves that
    // button out and its pointer null.
    QPushButton* actionButton = box.addButton(action.isEmpty() ? QStringLiteral("OK") : action, QMessageBox::AcceptRole);
    QPushButton* cancelButton = cancel.isEmpty() ? nullptr : box.addButton(cancel, QMessageBox::RejectRole);
    QPushButton* alternateButton = alternate.isEmpty() ? nullptr : box.addButton(alternate, QMessageBox::DestructiveRole);
    // Return presses the action button unless the requested default was really added; asking for
    // Cancel with an empty cancel label therefore still gives the action button.
    QPushButton* defaultPush = actionButton;
    if (defaultButton == Answer::Cancel && cancelButton)
        defaultPush = cancelButton;
    else if (defaultButton == Answer::Alternate && alternateButton)
        defaultPush = alternateButton;
    box.setDefaultButton(defaultPush);
    // Makes Escape and closing the window count as the cancel button.
    if (cancelButton)
        box.setEscapeButton(cancelButton);
    box.exec();
    if (box.clickedButton() == actionButton)
        return Answer::Action;
    // The null check matters: clickedButton() may be null as well, and two nulls would compare
    // equal and report Alternate.
    if (alternateButton && box.clickedButton() == alternateButton)
        return Answer::Alternate;
    return Answer::Cancel;
}

QString RealFileDialogService::GetOpenFile(const QString& title, const QStringList& filters)
{
    // Qt takes the filters as one string with ";;" between them. A dismissed dialog gives an empty
    // string.
    return QFileDialog::getOpenFileName(QApplication::activeWindow(), title, DialogFolder::Start(),
                                        filters.join(QStringLiteral(";;")));
}

QString RealFileDialogService::GetSaveFile(const QString& title, const QString& defaultName, const QStringList& filters)
{
    // Built by hand instead of with getSaveFileName, because the default suffix has to be set and
    // then follow the chosen filter.
    QFileDialog dialog(QApplication::activeWindow(), title, DialogFolder::SaveTarget(defaultName));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    if (!filters.isEmpty())
        dialog.setNameFilters(filters);
    // The dialog adds the suffix to a bare name itself, so that its question about replacing a
    // file asks about the file that is then written.
    dialog.setDefaultSuffix(SuffixOfFilter(filters.value(0)));
    // Keeps the suffix in step when the user picks another filter. The dialog is both sender and
    // context, so the captured reference is not used after it is gone.
    QObject::connect(&dialog, &QFileDialog::filterSelected, &dialog,
                     [&dialog](const QString& filter) { dialog.setDefaultSuffix(SuffixOfFilter(filter)); });
    if (dialog.exec() != QDialog::Accepted)
        return QString();
    return dialog.selectedFiles().value(0);
}

QString RealFileDialogService::SuffixOfFilter(const QString& filter)
{
    // Captures the first pattern after the opening bracket, up to a space or the closing bracket.
    // "Archive (*.tar.gz)" gives "tar.gz"; "(*.*)" does not match, since wildcards are excluded,
    // and captured(1) is then empty.
    static const QRegularExpression firstPattern(QStringLiteral("\\(\\s*\\*\\.([^\\s*?()\\[\\]]+)[\\s)]"));
    return firstPattern.match(filter).captured(1);
}

QString RealFileDialogService::SelectFolder(const QString& title, const QString& startFolder)
{
    return QFileDialog::getExistingDirectory(QApplication::activeWindow(), title,
                                             startFolder.isEmpty() ? DialogFolder::Start() : startFolder);
}

void RealSoundService::Beep()
{
    QApplication::beep();
}

void RealSoundService::PlaySound(const QString& path)
{
    // A missing file is passed over silently.
    if (!QFileInfo::exists(path))
        return;
    // One effect per file, kept for the run: creating an effect per play would cut the sound off.
    // Held weakly: the effects go with the application object.
    static QHash<QString, QPointer<QSoundEffect>> effects;
    // A reference to the hash's own entry, so the assignment below stores the new effect. An entry
    // is null on first use and again after an earlier application object took its effects with it.
    QPointer<QSoundEffect>& effect = effects[path];
    if (!QCoreApplication::instance())
        return;
    if (!effect) {
        // The application object owns the effect and deletes it; the hash must not.
        effect = new QSoundEffect(QCoreApplication::instance());
        effect->setSource(QUrl::fromLocalFile(path));
    }
    effect->play();
}

bool RealClipboardService::HasText()
{
    // An empty text counts as no text, as does a clipboard holding only other kinds of data.
    return !Text().isEmpty();
}

QString RealClipboardService::Text()
{
    if (auto* clipboard = QGuiApplication::clipboard())
        return clipboard->text();
    return QString();
}

void RealClipboardService::SetText(const QString& text)
{
    if (auto* clipboard = QGuiApplication::clipboard())
        clipboard->setText(text);
}

bool RealDesktopService::OpenWithSystem(const QString& path)
{
    return QDesktopServices::openUrl(QUrl::fromLocalFile(path));
}

bool RealDesktopService::PickColor(QColor& colour, const QString& prompt)
{
    // The passed colour is the dialog's starting choice. Cancelling returns an invalid colour, and
    // the caller's value then stays untouched.
    const QColor chosen = QColorDialog::getColor(colour, QApplication::activeWindow(), prompt);
    if (!chosen.isValid())
        return false;
    colour = chosen;
    return true;
}

RealClockService::RealClockService()
{
    mStart.start();
}

int64_t RealClockService::Ticks()
{
    // Sixty ticks a second: 1.5 s is 1,500,000,000 ns, times 60, divided by 1,000,000,000, which
    // is 90. Multiplying first keeps the fraction of a second; dividing first would advance the
    // count only in jumps of 60. The product fits in 64 bits for over four years of running.
    return mStart.nsecsElapsed() * 60 / 1000000000;
}

int64_t RealClockService::Microseconds()
{
    return mStart.nsecsElapsed() / 1000;
}

void RealEventPump::Pump(bool excludeUserInput)
{
    // Excluded user input is not lost: it stays queued and is delivered by a later call that
    // allows it. Handlers run inside this call, so callers must be ready for their state to
    // change.
    QCoreApplication::processEvents(excludeUserInput ? QEventLoop::ExcludeUserInputEvents : QEventLoop::AllEvents);
}

Qt::KeyboardModifiers RealModifierKeyService::Modifiers()
{
    // Asks for the keys held at this moment; keyboardModifiers() would give the state as of the
    // last event received.
    return QGuiApplication::queryKeyboardModifiers();
}

} // namespace platform
