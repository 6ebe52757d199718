// The program document's files: loading a file into the window (SetFile), saving it (DoSave:
// Shift-JIS, CR LF, the roboScript header of its kind, atomically, Mac type and creator), the
// question before closing an edited window and the File menu's Close, Save and Save As. The
// bytes themselves are ProgramFileCodec's.
#include "mainwindow/definition/ActionWindow.h"
#include "mainwindow/document/ActionWindowTr.h"
#include "mainwindow/document/OptionalControl.h"
#include "mainwindow/document/ProgramFileAccess.h"

#include "mainwindow/program/ProgramFileCodec.h"
#include "mainwindow/program/RobotInfoClass.h"
#include "menus/ApplicationObject.h"
#include "menus/FileTypes.h"
#include "platform/AtomicFile.h"
#include "platform/DialogFolder.h"
#include "platform/HandlerGuard.h"
#include "platform/Services.h"
#include "shared/SaveQuestions.h"
#include "shared/ZylAction.h"
#include "widgets/MyActionFieldClass.h"
#include "widgets/MyPicBtnClass.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QLabel>

namespace {

QString TypeOfKind(int32_t kind)
{
    return kind > 0 ? QStringLiteral("ROBOSCRIPT") : QStringLiteral("RIZURUZAR");
}

} // namespace

// The writer rows as a plain document has them: every row usable and shown, the delay row
// writing DELAY. Visibility follows the delay row, which the panel switch of the compact layout
// shows and hides with the others.
static void ResetWriterRows(ActionWindow& w)
{
    for (int i = 0; i < 2; ++i)
        if (QComboBox* menu = OptionalControl<QComboBox>(w, "WriteCmdPM", i))
            menu->setEnabled(true);
    if (QLabel* label = OptionalControl<QLabel>(w, "WriteCmdST", 1))
        label->setEnabled(true);
    if (MyPicBtnClass* button = OptionalControl<MyPicBtnClass>(w, "WriteCB", 4))
        button->SetEnable(true);
    QLabel* delay = OptionalControl<QLabel>(w, "WriteCmdST", 3);
    const bool shown = !delay || !delay->isHidden();
    if (QLabel* label = OptionalControl<QLabel>(w, "WriteCmdST", 4))
        label->setVisible(shown);
    if (MyPicBtnClass* button = OptionalControl<MyPicBtnClass>(w, "WriteCB", 7))
        button->setVisible(shown);
    if (delay)
        delay->setText(QStringLiteral("DELAY"));
}

// A roboScript document: one whole-pose MOVE form, no DIR row, no WAIT row; form 2 delays are
// written as WAIT.
static void FixWriterRows(ActionWindow& w, int32_t kind)
{
    if (QComboBox* menu = OptionalControl<QComboBox>(w, "WriteCmdPM", 0))
        menu->setEnabled(false);
    if (QLabel* label = OptionalControl<QLabel>(w, "WriteCmdST", 1))
        label->setEnabled(false);
    if (QComboBox* menu = OptionalControl<QComboBox>(w, "WriteCmdPM", 1))
        menu->setEnabled(false);
    if (MyPicBtnClass* button = OptionalControl<MyPicBtnClass>(w, "WriteCB", 4))
        button->SetEnable(false);
    if (QLabel* label = OptionalControl<QLabel>(w, "WriteCmdST", 4))
        label->setVisible(false);
    if (MyPicBtnClass* button = OptionalControl<MyPicBtnClass>(w, "WriteCB", 7))
        button->setVisible(false);
    if (kind == 2)
        if (QLabel* label = OptionalControl<QLabel>(w, "WriteCmdST", 3))
            label->setText(QStringLiteral("WAIT"));
}

void ActionWindow::SetFile(const QString& path)
{
    ApplicationObject* app = ApplicationObject::Instance();
    if (path.isEmpty()) {
        show();
        if (app)
            app->OpenThisWindow(this);
        return;
    }

    // A window that is already shown holds a document: it keeps it when the file cannot be read.
    // A window made for the file goes.
    const bool holdsDocument = isVisible();
    const QFileInfo info(path);
    const ProgramFileBytes read = ReadProgramFile(path);
    if (!read.problem.isEmpty()) {
        platform::Services::Messages().ShowMessage(read.problem);
        if (!holdsDocument)
            close();
        return;
    }

    // Every load starts as a plain document; the header found decides the kind.
    mIsRsf = 0;
    mIsMax1 = false;
    ResetWriterRows(*this);
    const ProgramFileCodec::Loaded loaded = ProgramFileCodec::Load(read.bytes);
    mIsRsf = loaded.kind;
    mIsMax1 = loaded.max1;

    mFile = info.canonicalFilePath();
    setWindowTitle(info.fileName() + QStringLiteral("[*]"));
    // The text goes in as the document: Undo starts from it and the mark is clear.
    MoveEF()->LoadText(loaded.text);
    mPrevSave = MoveEF()->Text();
    setWindowFilePath(mFile);
    setWindowModified(false);
    show();
    raise();
    platform::HandlerGuard::Run(QStringLiteral("ActionWindow.SetFile"), [this, app, holdsDocument] {
        if (app) {
            if (holdsDocument)
                app->ChangeTitleTishWindow(this);
            else
                app->OpenThisWindow(this);
            try {
                app->PushOpenRecent(mFile);
            } catch (...) {
                // no Preferences folder: the recent list lives for this run only
            }
        }
    });
    platform::HandlerGuard::Run(QStringLiteral("ActionWindow.SetFile"), [this, &loaded] {
        if (mIsRsf != 1)
            DoCheckDirection(loaded.text);
        if (mIsRsf > 0)
            FixWriterRows(*this, mIsRsf);
        mInfo = std::make_shared<RobotInfoClass>(loaded.text);
        if (mInfo->mExist)
            InitialStateApplyOffBoard(-1);
    });
}

QString ActionWindow::CheckRsfType(const QString& text)
{
    // The text holds the file's bytes one character each.
    const ProgramFileCodec::Header header = ProgramFileCodec::CheckRsfType(text.toLatin1());
    if (header.kind > 0) {
        mIsRsf = header.kind;
        if (header.max1)
            mIsMax1 = true;
    }
    return QString::fromLatin1(header.text);
}

QString ActionWindow::AddRsfHeader(const QString& text)
{
    return QString::fromLatin1(ProgramFileCodec::AddRsfHeader(text.toLatin1(), mIsRsf));
}

bool ActionWindow::DoSave(const QString& file)
{
    QString path = file;
    const bool chosen = path.isEmpty();
    if (chosen) {
        const QString suffix = mIsRsf > 0 ? QStringLiteral(".rsf") : QStringLiteral(".bas");
        const QString defaultName = QStringLiteral("Untitled%1").arg(mWinID, 2, 10, QLatin1Char('0')) + suffix;
        path = platform::Services::FileDialogs().GetSaveFile(ActionWindowTr("Save"), defaultName,
                                                             FileTypes::DialogFilters(TypeOfKind(mIsRsf)));
        if (path.isEmpty())
            return false;
    }
    const QString text = MoveEF()->Text();
    const ProgramFileCodec::Saved saved = ProgramFileCodec::Save(text, mIsRsf);
    if (!saved.Exact() && !ZylAction::AskSaveDespiteUnmappable(saved.unmappable, saved.lookAlikes))
        return false;
    QString error;
    if (!platform::AtomicFile::Write(path, saved.bytes, &error)) {
        platform::Services::Sound().Beep();
        QString message = kSaveError();
        const QFileInfo target(path);
        if (target.exists() && target.isWritable())
            message += QLatin1Char('\n') + kFileUsing().trimmed();
        message += QLatin1Char('\n') + ActionWindowTr("\u201c%1\u201d: %2").arg(target.fileName(), error);
        platform::Services::Messages().ShowMessage(message);
        return false;
    }
    FileTypes::WriteMacCodes(path, TypeOfKind(mIsRsf), QStringLiteral("ZylA"));
    if (chosen)
        platform::DialogFolder::NoteUsed(path);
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
