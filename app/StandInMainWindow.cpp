/*
 * Holds one program document in a plain text editor, from loading to closing. A window registers
 * itself with ZylRobo when it is built, and SetFile then either shows it untitled or fills it from
 * a file. Text has LF line ends inside the editor; bytes and other line ends are dealt with only
 * on loading and saving. IsModified compares the editor with mPrevSave, so each load or successful
 * save must refresh that copy. Closing runs through closeEvent, which may save first, and mClosed
 * then marks the window as already taken off the list.
 */
#include "app/StandInMainWindow.h"

#include "menus/ApplicationObject.h"
#include "menus/FileTypes.h"
#include "menus/MenuBar1.h"
#include "menus/QtMenuBar.h"
#include "menus/ZylRobo.h"
#include "shared/ZylAction.h"
#include "platform/AtomicFile.h"
#include "platform/HandlerGuard.h"
#include "platform/Services.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QPlainTextEdit>
#include <QTextBlock>

namespace {

// Program files larger than this are not program files; they are refused with a message
// instead of freezing the window.
constexpr qint64 kMaxDocumentBytes = 16 * 1024 * 1024;

// Without a translation for this context the source text comes back unchanged, "%1" included, so
// callers can apply arg() to the result either way.
QString Tr(const char* text)
{
    return QCoreApplication::translate("StandInMainWindow", text);
}

QString ToEditorText(QString text)
{
    // CR LF has to go first: "a\r\nb\rc" becomes "a\nb\nc", while replacing lone CRs first would
    // turn the CR LF into two line ends.
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return text;
}

} // namespace

StandInMainWindow::StandInMainWindow()
{
    // An accepted close deletes the object, so a window that is going to be closed must have been
    // made with new.
    setAttribute(Qt::WA_DeleteOnClose);
    mEditor = new QPlainTextEdit(this);
    mEditor->setObjectName(QStringLiteral("MoveEF"));
    setCentralWidget(mEditor);
    menus::QtMenuBar::Install(MenuBar1::Instance(), this);
    resize(800, 600);
    AddMenuHandlers();

    // The Open event: the next number, the list of open main windows, the title.
    mWinID = ZylRobo::AddActiveWindow(this);
    setWindowTitle(ZylRobo::UntitledTitle(mWinID));
    mPrevSave = mEditor->toPlainText();
}

StandInMainWindow::~StandInMainWindow()
{
    // Event_Close has already given the number back when mClosed is set; the test keeps it from
    // being removed twice.
    if (!mClosed) // destroyed without a close (end of a test, end of the run)
        ZylRobo::RemoveActiveWindow(mWinID);
}

void StandInMainWindow::AddMenuHandlers()
{
    menus::MenuHandlers& h = Handlers();
    // Goes through close() and so through closeEvent, which asks about unsaved changes.
    h.Bind(QStringLiteral("FileClose"), [this] {
        close();
        return false;
    });
    h.Bind(QStringLiteral("FileSave"), [this] {
        DoSave(false);
        return true;
    });
    h.Bind(QStringLiteral("FileSaveAs"), [this] {
        DoSave(true);
        return true;
    });
    // The templates go into the text as a line of their own at the caret. MOVE, DIR, SPEED and
    // DELAY are built from the command panel of the real main window; this one has none.
    h.BindIndexed(QStringLiteral("kMenu_InsertCommand"), [this](int index) {
        const menus::MenuItem* item = MenuBar1::Instance().FindItem(QStringLiteral("kMenu_InsertCommand"), index);
        if (!item)
            return false;
        const QString text = item->Text();
        // The whole caption must match, in upper or lower case: "move" is left out, but a longer
        // caption that merely begins with MOVE is still inserted.
        for (const char* keyword : {"MOVE", "DIR", "SPEED", "DELAY"})
            if (text.compare(QLatin1String(keyword), Qt::CaseInsensitive) == 0)
                return false;
        DoCommandWrite(text);
        return false;
    });
}

void StandInMainWindow::DoCommandWrite(const QString& line)
{
    QTextCursor cursor = mEditor->textCursor();
    // The selection goes first, so the tests below judge the caret's place in the text that
    // remains. textCursor() gives a copy: edits made through it change the document, but the
    // visible caret moves only with setTextCursor at the end.
    cursor.removeSelectedText();
    if (cursor.atBlockStart()) {
        cursor.insertText(line + QLatin1Char('\n')); // at the start of the text or of a line
    } else if (cursor.block().next().isValid()) {
        // inside a line: at the start of the next one
        cursor.movePosition(QTextCursor::NextBlock);
        cursor.insertText(line + QLatin1Char('\n'));
    } else {
        // in the last line, which has no line end yet
        cursor.movePosition(QTextCursor::End);
        // With "AB\nCD", a caret after "A" takes the branch above and gives "AB\nX\nCD"; a caret
        // after "C" comes here and gives "AB\nCD\nX\n". In both cases the caret ends up just after
        // the inserted line.
        cursor.insertText(QLatin1Char('\n') + line + QLatin1Char('\n'));
    }
    mEditor->setTextCursor(cursor);
}

void StandInMainWindow::Event_EnableMenuItems()
{
    MenuBar1& bar = MenuBar1::Instance();
    for (const char* name : {"FileClose", "FileSave", "FileSaveAs"})
        if (menus::MenuItem* item = bar.FindItem(QLatin1String(name)))
            item->Enable();
    if (menus::MenuItem* markers = bar.FindItem(QStringLiteral("InsertkMenu_InsertSpecficOther")))
        markers->SetVisible(false);
    // Indexes from 0 to 79 are tried, and those without an item are skipped, so gaps in the menu
    // do no harm.
    for (int index = 0; index < 80; ++index)
        if (menus::MenuItem* item = bar.FindItem(QStringLiteral("kMenu_InsertCommand"), index))
            item->Enable();
}

void StandInMainWindow::SetFile(const QString& path)
{
    ApplicationObject* app = ApplicationObject::Instance();
    // An untitled window is shown and announced to the application, but adds nothing to the recent
    // files since it has no path.
    if (path.isEmpty()) {
        show();
        if (app)
            app->OpenThisWindow(this);
        return;
    }

    QFile file(path);
    const QFileInfo info(path);
    QString problem;
    QByteArray bytes;
    if (!info.isFile())
        problem = Tr("The file \u201c%1\u201d cannot be found.");
    else if (info.size() > kMaxDocumentBytes)
        problem = Tr("The file \u201c%1\u201d is too large to be a program.");
    else if (!file.open(QIODevice::ReadOnly))
        problem = Tr("The file \u201c%1\u201d cannot be read.");
    else {
        bytes = file.read(kMaxDocumentBytes + 1);
        if (file.error() != QFileDevice::NoError)
            problem = Tr("The file \u201c%1\u201d cannot be read.");
    }
    // The editor has not been touched at this point, so a fresh window closes without a question
    // and its number is released by Event_Close.
    if (!problem.isEmpty()) {
        platform::Services::Messages().ShowMessage(problem.arg(info.fileName()));
        close();
        return;
    }

    const QString text = ToEditorText(ZylAction::ToUTF8(bytes));
    mFile = info.canonicalFilePath();
    setWindowTitle(info.fileName());
    setWindowFilePath(mFile);
    mEditor->setPlainText(text);
    // Taken from the editor rather than from `text`, because toPlainText may return some
    // characters changed (a no-break space comes back as a space), and the document would then
    // count as modified right after loading.
    mPrevSave = mEditor->toPlainText();
    show();
    platform::HandlerGuard::Run(QStringLiteral("StandInMainWindow.SetFile"), [this, app] {
        if (app) {
            app->OpenThisWindow(this);
            try {
                app->PushOpenRecent(mFile);
            } catch (...) {
                // no Preferences folder: the recent list lives for this run only
            }
        }
    });
}

void StandInMainWindow::ApplyPreferenceChanges(bool, bool)
{
    update(); // no 3D view here: nothing to rebuild
}

bool StandInMainWindow::IsModified() const
{
    return mEditor->toPlainText() != mPrevSave;
}

bool StandInMainWindow::DoSave(bool askForFile)
{
    QString path = mFile;
    if (askForFile || path.isEmpty()) {
        // The number is padded to two digits: window 3 suggests "Untitled03.bas", window 12
        // "Untitled12.bas".
        const QString defaultName =
            QStringLiteral("Untitled%1.bas").arg(mWinID, 2, 10, QLatin1Char('0'));
        path = platform::Services::FileDialogs().GetSaveFile(Tr("Save"), defaultName,
                                                             FileTypes::DialogFilters(QStringLiteral("RIZURUZAR")));
        if (path.isEmpty())
            return false;
    }
    QString text = mEditor->toPlainText();
    // Only this copy gets CR LF; the editor keeps LF, and mPrevSave below is taken from the editor
    // again so that the two stay comparable.
    text.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
    QString unmappable;
    const QByteArray bytes = ZylAction::UTF8TOSJIS(text, &unmappable);
    // Asked before the file is touched: any answer but Save Anyway leaves the file on disk and the
    // window's state as they were.
    if (!unmappable.isEmpty()) {
        const auto answer = platform::Services::Messages().Ask(
            Tr("Some characters cannot be saved in Shift-JIS: %1").arg(unmappable),
            Tr("They will be written as \u201c?\u201d."), Tr("Save Anyway"), Tr("Cancel"), QString());
        if (answer != platform::MessageService::Answer::Action)
            return false;
    }
    QString error;
    // On failure mFile, the title and mPrevSave keep their values, so the document still counts as
    // modified, and a close that asked for this save is called off.
    if (!platform::AtomicFile::Write(path, bytes, &error)) {
        platform::Services::Sound().Beep();
        platform::Services::Messages().ShowMessage(
            Tr("The file \u201c%1\u201d could not be saved: %2").arg(QFileInfo(path).fileName(), error));
        return false;
    }
    FileTypes::WriteMacCodes(path, QStringLiteral("RIZURUZAR"), QStringLiteral("ZylA"));
    // Looked up after the write, since canonicalFilePath() is empty for a file that does not exist
    // yet, as with a first save under a new name.
    const QFileInfo info(path);
    mFile = info.canonicalFilePath();
    setWindowTitle(info.fileName());
    setWindowFilePath(mFile);
    mPrevSave = mEditor->toPlainText();
    return true;
}

bool StandInMainWindow::AskToSaveBeforeClosing()
{
    if (!IsModified())
        return true;
    // An untitled document has no file name, so the question uses the window's title.
    const QString name = mFile.isEmpty() ? windowTitle() : QFileInfo(mFile).fileName();
    const auto answer = platform::Services::Messages().Ask(
        Tr("Do you want to save the changes you made to \u201c%1\u201d?").arg(name),
        Tr("Your changes will be lost if you don't save them."), Tr("Save"), Tr("Cancel"), Tr("Don't Save"));
    switch (answer) {
    case platform::MessageService::Answer::Action:
        // A cancelled file dialog or a failed write returns false here, which keeps the window
        // open with its text.
        return DoSave(false);
    case platform::MessageService::Answer::Alternate:
        return true;
    case platform::MessageService::Answer::Cancel:
        break;
    }
    return false;
}

void StandInMainWindow::closeEvent(QCloseEvent* event)
{
    // A further close event after the first accepted one passes without a second question or a
    // second Event_Close.
    if (mClosed) {
        event->accept();
        return;
    }
    // Starts as false, so the window stays open unless the question was answered to the end.
    bool mayClose = false;
    platform::HandlerGuard::Run(QStringLiteral("StandInMainWindow.Close"),
                                [this, &mayClose] { mayClose = AskToSaveBeforeClosing(); });
    if (!mayClose) {
        event->ignore();
        return;
    }
    // Set before Event_Close, so that an activation change during the clean-up no longer makes
    // this window the front one.
    mClosed = true;
    event->accept();
    platform::HandlerGuard::Run(QStringLiteral("StandInMainWindow.Event_Close"), [this] { Event_Close(); });
}

void StandInMainWindow::Event_Close()
{
    // The window must leave the list first, or the list could not be empty below when the last
    // window closes, and gPosWin would stay open.
    ZylRobo::RemoveActiveWindow(mWinID);
    if (ZylRobo::OpenMainWindows().isEmpty() && ZylAction::gPosWin) {
        ZylAction::gPosWin->close();
        ZylAction::gPosWin = nullptr;
    }
    if (ApplicationObject* app = ApplicationObject::Instance())
        app->CloseThisWindow(this);
}

void StandInMainWindow::changeEvent(QEvent* event)
{
    QMainWindow::changeEvent(event);
    // ActivationChange comes both on gaining and on losing activation; isActiveWindow() picks out
    // the gain.
    if (event->type() == QEvent::ActivationChange && isActiveWindow() && !mClosed)
        ZylRobo::SetFrontWindow(this);
}
