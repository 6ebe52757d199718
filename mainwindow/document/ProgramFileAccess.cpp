/*
 * Reads a program file whole, or gives a message for the user in its place. The checks run from
 * existence to size to opening, and the first that fails picks the message; at the end a non-empty
 * problem means that bytes is empty.
 */
#include "mainwindow/document/ProgramFileAccess.h"

#include "mainwindow/document/ActionWindowTr.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>

namespace {

// Program files larger than this are not program files; they are refused with a message
// instead of freezing the window.
constexpr qint64 kMaxDocumentBytes = 16 * 1024 * 1024;

} // namespace

ProgramFileBytes ReadProgramFile(const QString& path)
{
    ProgramFileBytes read;
    QFile file(path);
    const QFileInfo info(path);
    QString problem;
    if (!info.isFile())
        problem = ActionWindowTr("The file \u201c%1\u201d cannot be found.");
    else if (info.size() > kMaxDocumentBytes)
        problem = ActionWindowTr("The file \u201c%1\u201d is too large to be a program.");
    else if (!file.open(QIODevice::ReadOnly))
        problem = ActionWindowTr("The file \u201c%1\u201d cannot be read: %2");
    else {
        // The read has its own bound, because the file can grow after its size was checked.
        read.bytes = file.read(kMaxDocumentBytes + 1);
        if (file.error() != QFileDevice::NoError)
            problem = ActionWindowTr("The file \u201c%1\u201d cannot be read: %2");
    }
    if (!problem.isEmpty()) {
        // A read that failed midway may have left part of the file here; the caller must not take
        // it for a program.
        read.bytes.clear();
        read.problem = problem.arg(info.fileName());
        if (read.problem.contains(QLatin1String("%2")))
            read.problem = read.problem.arg(file.errorString());
    }
    return read;
}
