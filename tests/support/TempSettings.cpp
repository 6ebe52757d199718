/*
 * Gives tests private user folders and whole-file reads and writes. A TempSettings creates four
 * subfolders in its temporary folder, then registers their paths as UserFolders overrides, which
 * are static and so reach code that is not handed the object.
 */
#include "support/TempSettings.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace testsupport {

using platform::UserFolders;

TempSettings::TempSettings()
{
    QDir root(mDir.path());
    for (const char* sub : {"Preferences", "Documents", "Pictures", "Movies"})
        root.mkpath(QLatin1String(sub));
    UserFolders::SetOverride(UserFolders::Kind::Preferences, Preferences());
    UserFolders::SetOverride(UserFolders::Kind::Documents, Documents());
    UserFolders::SetOverride(UserFolders::Kind::Pictures, Pictures());
    UserFolders::SetOverride(UserFolders::Kind::Movies, Movies());
}

TempSettings::~TempSettings()
{
    // Runs before mDir is destroyed, so no override still points into the temporary folder when it
    // is deleted.
    UserFolders::ClearOverrides();
}

QString TempSettings::Preferences() const { return mDir.filePath(QStringLiteral("Preferences")); }
QString TempSettings::Documents() const { return mDir.filePath(QStringLiteral("Documents")); }
QString TempSettings::Pictures() const { return mDir.filePath(QStringLiteral("Pictures")); }
QString TempSettings::Movies() const { return mDir.filePath(QStringLiteral("Movies")); }

QByteArray ReadAll(const QString& path)
{
    QFile f(path);
    // A file that cannot be opened reads the same as an empty one.
    if (!f.open(QIODevice::ReadOnly))
        return QByteArray();
    return f.readAll();
}

bool WriteAll(const QString& path, const QByteArray& data)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    return f.write(data) == data.size();
}

} // namespace testsupport
