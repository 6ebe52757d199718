// The program document for now: loading a file into the window, saving it (Shift-JIS, CR LF,
// atomically, Mac creator "ZylA"), the question before closing an edited window, the command
// templates of the Insert menu and the menu refresh. The roboScript forms, the initial-state
// block and the command writer's own lines come with the document's full reader and writer.
#include "mainwindow/definition/ActionWindow.h"

#include "menus/ApplicationObject.h"
#include "menus/FileTypes.h"
#include "menus/MenuItem.h"
#include "platform/AtomicFile.h"
#include "platform/HandlerGuard.h"
#include "platform/Services.h"
#include "shared/SaveQuestions.h"
#include "shared/ZylAction.h"
#include "widgets/MyActionFieldClass.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QTextBlock>
#include <QTextCursor>

namespace {

// Program files larger than this are not program files; they are refused with a message
// instead of freezing the window.
constexpr qint64 kMaxDocumentBytes = 16 * 1024 * 1024;

QString Tr(const char* text)
{
    return QCoreApplication::translate("ActionWindow", text);
}

} // namespace

void ActionWindow::SetFile(const QString& path)
{
    ApplicationObject* app = ApplicationObject::Instance();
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
    if (!problem.isEmpty()) {
        platform::Services::Messages().ShowMessage(problem.arg(info.fileName()));
        close();
        return;
    }

    mFile = info.canonicalFilePath();
    // The text goes in as the document: Undo starts from it and the mark is clear.
    MoveEF()->LoadText(ZylAction::ToUTF8(bytes));
    mPrevSave = MoveEF()->Text();
    setWindowTitle(info.fileName() + QStringLiteral("[*]"));
    setWindowFilePath(mFile);
    setWindowModified(false);
    show();
    platform::HandlerGuard::Run(QStringLiteral("ActionWindow.SetFile"), [this, app] {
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

bool ActionWindow::DoSave(const QString& file)
{
    QString path = file;
    if (path.isEmpty()) {
        const QString defaultName =
            QStringLiteral("Untitled%1.bas").arg(mWinID, 2, 10, QLatin1Char('0'));
        path = platform::Services::FileDialogs().GetSaveFile(Tr("Save"), defaultName,
                                                             FileTypes::DialogFilters(QStringLiteral("RIZURUZAR")));
        if (path.isEmpty())
            return false;
    }
    const QString text = MoveEF()->Text();
    QString crlf = text;
    crlf.replace(QLatin1Char('\r'), QStringLiteral("\r\n"));
    QString unmappable;
    const QByteArray bytes = ZylAction::UTF8TOSJIS(crlf, &unmappable);
    if (!unmappable.isEmpty()) {
        if (!ZylAction::AskSaveDespiteUnmappable(unmappable))
            return false;
    }
    QString error;
    if (!platform::AtomicFile::Write(path, bytes, &error)) {
        platform::Services::Sound().Beep();
        platform::Services::Messages().ShowMessage(
            Tr("The file \u201c%1\u201d could not be saved: %2").arg(QFileInfo(path).fileName(), error));
        return false;
    }
    FileTypes::WriteMacCodes(path, QStringLiteral("RIZURUZAR"), QStringLiteral("ZylA"));
    const QFileInfo info(path);
    mFile = info.canonicalFilePath();
    mPrevSave = text;
    setWindowTitle(info.fileName() + QStringLiteral("[*]"));
    setWindowFilePath(mFile);
    setWindowModified(false);
    if (ApplicationObject* app = ApplicationObject::Instance())
        app->ChangeTitleTishWindow(this);
    return true;
}

bool ActionWindow::AskToSaveBeforeClosing()
{
    // The text as it stands now, not as of the last typing pause.
    if (MoveEF()->Text() == mPrevSave)
        return true;
    const QString name = mFile.isEmpty() ? Title() : QFileInfo(mFile).fileName();
    switch (ZylAction::AskSaveChanges(name)) {
    case platform::MessageService::Answer::Action:
        return DoSave(mFile);
    case platform::MessageService::Answer::Alternate:
        return true;
    case platform::MessageService::Answer::Cancel:
        break;
    }
    return false;
}

void ActionWindow::DoCommandWrite(const QString& line)
{
    QPlainTextEdit* editor = MoveEF();
    QTextCursor cursor = editor->textCursor();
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
        cursor.insertText(QLatin1Char('\n') + line + QLatin1Char('\n'));
    }
    editor->setTextCursor(cursor);
}

bool ActionWindow::_kMenu_InsertCommand_Action(int32_t index)
{
    // The templates go into the text as a line of their own at the caret. MOVE, DIR, SPEED and
    // DELAY are built from the command writer rows.
    const menus::MenuItem* item = kMenu_InsertCommand(index);
    if (!item)
        return false;
    const QString text = item->Text();
    for (const char* keyword : {"MOVE", "DIR", "SPEED", "DELAY"})
        if (text.compare(QLatin1String(keyword), Qt::CaseInsensitive) == 0)
            return false;
    DoCommandWrite(text);
    return false;
}

void ActionWindow::Event_EnableMenuItems()
{
    for (menus::MenuItem* item : {FileClose(), FileSave(), FileSaveAs()})
        if (item)
            item->Enable();
    if (menus::MenuItem* markers = InsertkMenu_InsertSpecficOther())
        markers->SetVisible(false);
    for (int index = 0; index < 80; ++index)
        if (menus::MenuItem* item = kMenu_InsertCommand(index))
            item->Enable();
}

bool ActionWindow::_FileClose_Action()
{
    close();
    return false;
}

bool ActionWindow::_FileSaveAs_Action()
{
    DoSave(QString());
    return false;
}

bool ActionWindow::_FileSave_Action()
{
    DoSave(mFile);
    return false;
}

bool ActionWindow::_FileExportPictureExport_Action()
{
    DoExportPicture();
    return false;
}

bool ActionWindow::_FileExportMovieExport_Action()
{
    DoExportMovie();
    return false;
}
