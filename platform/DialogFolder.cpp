/*
 * Keeps one folder for the whole process in a function's static string, which NoteUsed sets, Reset
 * clears and Start reads to choose where a dialog opens.
 */
#include "platform/DialogFolder.h"

#include "platform/UserFolders.h"

#include <QDir>
#include <QFileInfo>

namespace platform {

namespace {
QString& LastFolder()
{
    static QString folder;
    return folder;
}
} // namespace

QString DialogFolder::Start()
{
    const QString last = LastFolder();
    // Checked at every call, as the folder may have been removed since; it is not forgotten, so it
    // serves again if it returns.
    if (!last.isEmpty() && QFileInfo(last).isDir())
        return last;
    const QString documents = UserFolders::Path(UserFolders::Kind::Documents);
    if (!documents.isEmpty() && QFileInfo(documents).isDir())
        return documents;
    return QDir::homePath();
}

void DialogFolder::NoteUsed(const QString& filePath)
{
    if (filePath.isEmpty())
        return;
    LastFolder() = QDir::cleanPath(QFileInfo(filePath).absolutePath());
}

void DialogFolder::Reset()
{
    LastFolder().clear();
}

QString DialogFolder::SaveTarget(const QString& defaultName)
{
    if (QDir::isAbsolutePath(defaultName))
        return defaultName;
    return QDir(Start()).filePath(defaultName);
}

} // namespace platform
