#pragma once
#include <QByteArray>
#include <QString>

namespace platform {

// Every file the app writes goes through here: the data lands in a temporary file beside the
// target, which replaces the target only when everything was written. A failed write keeps the
// old file; the error text says why.
class AtomicFile {
public:
    static bool Write(const QString& path, const QByteArray& data, QString* error = nullptr);
};

// Mac file type and creator codes kept as the extended attributes user.mac.type and
// user.mac.creator where the file system allows; silently skipped where it does not.
class MacFileAttributes {
public:
    static void Set(const QString& path, const QString& type, const QString& creator);
    static QString Type(const QString& path);
    static QString Creator(const QString& path);
};

} // namespace platform
