// Drops: pose text from what is dropped onto the window (dragged text, an exported TIFF picture,
// a JPEG pose snapshot; PoseDropReader finds it) pasted into the servo sliders, and a program
// file dropped onto the editor opened in this window, after the question about unsaved changes.
#include "mainwindow/definition/ActionWindow.h"

#include "mainwindow/document/ProgramFileAccess.h"
#include "mainwindow/document/SnapshotJpegComments.h"
#include "mainwindow/export/PoseDropReader.h"
#include "platform/Services.h"

#include <QMimeData>
#include <QUrl>

void ActionWindow::Event_DropObject(const QMimeData* item, int32_t)
{
    if (!item || !mRobo)
        return;
    if (const std::optional<QString> pose = PoseDropReader(SnapshotJpegComments()).PoseText(*item))
        DoPasteMoveData(*pose);
}

void ActionWindow::MoveEF_DropObject(MyActionFieldClass*, const QMimeData* item, int32_t)
{
    if (!item || !item->hasUrls() || item->urls().isEmpty())
        return;
    const QUrl first = item->urls().first();
    if (!first.isLocalFile())
        return;
    const QString path = first.toLocalFile();
    // A file that cannot be read changes nothing; the message says why, with no question first.
    const ProgramFileBytes read = ReadProgramFile(path);
    if (!read.problem.isEmpty()) {
        platform::Services::Messages().ShowMessage(read.problem);
        return;
    }
    // The program in the window is replaced only after Save, Don't Save or Cancel.
    if (!AskToSaveBeforeClosing())
        return;
    SetFile(path);
}
