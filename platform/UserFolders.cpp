/*
 * Finds the user's folders through QStandardPaths unless an override is set for that kind.
 * Overrides live in one table for the whole process, so one set anywhere changes later Path()
 * calls everywhere until it is removed. Path() creates nothing; CreateFolder() is a separate step.
 */
#include "platform/UserFolders.h"

#include <QDir>
#include <QHash>
#include <QStandardPaths>

namespace platform {

namespace {
struct OverrideEntry {
    QString path;
    bool none = false;
};

QHash<int, OverrideEntry>& Overrides()
{
    static QHash<int, OverrideEntry> overrides;
    return overrides;
}

QStandardPaths::StandardLocation LocationOf(UserFolders::Kind kind)
{
    switch (kind) {
    case UserFolders::Kind::Preferences: return QStandardPaths::GenericConfigLocation;
    case UserFolders::Kind::Documents: return QStandardPaths::DocumentsLocation;
    case UserFolders::Kind::Pictures: return QStandardPaths::PicturesLocation;
    case UserFolders::Kind::Movies: return QStandardPaths::MoviesLocation;
    case UserFolders::Kind::Temporary: return QStandardPaths::TempLocation;
    }
    return QStandardPaths::TempLocation;
}
} // namespace

QString UserFolders::Path(Kind kind)
{
    const auto it = Overrides().constFind(static_cast<int>(kind));
    // An entry marked none gives an empty path, which differs from having no entry, where the
    // system's folder is used.
    if (it != Overrides().constEnd())
        return it->none ? QString() : it->path;
    return QStandardPaths::writableLocation(LocationOf(kind));
}

void UserFolders::SetOverride(Kind kind, const QString& path, bool none)
{
    // An empty path without none removes the override; with none set, the entry is stored and its
    // path is ignored.
    if (path.isEmpty() && !none)
        Overrides().remove(static_cast<int>(kind));
    else
        Overrides().insert(static_cast<int>(kind), OverrideEntry{path, none});
}

void UserFolders::ClearOverrides()
{
    Overrides().clear();
}

void UserFolders::CreateFolder(const QString& path)
{
    // mkpath creates missing parents too and accepts a folder that exists. Its result is dropped,
    // so callers are not told of a failure.
    if (!path.isEmpty())
        QDir().mkpath(path);
}

} // namespace platform
