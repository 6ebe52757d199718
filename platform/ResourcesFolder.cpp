/*
 * Finds the Resources folder from the override, or else from the running executable's path, and
 * files directly inside it. The path is worked out anew at each call, so a changed override takes
 * effect at once.
 */
#include "platform/ResourcesFolder.h"

#include <QDir>
#include <QFileInfo>

#include "platform/NilObjectError.h"

namespace platform {

namespace {
QString& Override()
{
    static QString folder;
    return folder;
}

bool& ExecutableUnavailable()
{
    static bool unavailable = false;
    return unavailable;
}

QString ExecutablePath()
{
    if (ExecutableUnavailable())
        return QString();
    const QFileInfo self(QStringLiteral("/proc/self/exe"));
    // Empty when the link cannot be read, which Path and Locate take as having no executable path.
    return self.symLinkTarget();
}
} // namespace

QString ResourcesFolder::Path()
{
    QString folder = Override();
    if (folder.isEmpty()) {
        const QString exe = ExecutablePath();
        if (exe.isEmpty())
            return QString();
        // For /opt/app/bin/ZylAction this is /opt/app/bin; going up and adding the name gives
        // /opt/app/Resources.
        QDir dir = QFileInfo(exe).dir(); // bin
        if (!dir.cdUp())                 // its parent
            return QString();
        folder = dir.filePath(QStringLiteral("Resources"));
    }
    // An override passes the same test, so one that names no existing folder gives an empty
    // result, not the default folder.
    return QFileInfo(folder).isDir() ? QDir::cleanPath(folder) : QString();
}

QString ResourcesFolder::FilePath(const QString& name)
{
    if (name.isEmpty() || name == QLatin1String(".") || name == QLatin1String("..") ||
        name.contains(QLatin1Char('/')) || name.contains(QLatin1Char('\\')))
        return QString();
    const QString folder = Path();
    if (folder.isEmpty())
        return QString();
    const QString path = QDir(folder).filePath(name);
    return QFileInfo(path).isFile() ? path : QString();
}

QString ResourcesFolder::Locate()
{
    // With an override set the executable is not needed, so its absence is no error.
    if (Override().isEmpty() && ExecutablePath().isEmpty())
        throw NilObjectError("the application's executable file");
    return Path();
}

void ResourcesFolder::SetExecutableUnavailable(bool unavailable)
{
    ExecutableUnavailable() = unavailable;
}

void ResourcesFolder::SetOverride(const QString& folder)
{
    Override() = folder;
}

} // namespace platform
