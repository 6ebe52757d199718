#include "platform/AtomicFile.h"

#include <QFile>
#include <QSaveFile>

#include <sys/xattr.h>

namespace platform {

bool AtomicFile::Write(const QString& path, const QByteArray& data, QString* error)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        if (error)
            *error = file.errorString();
        return false;
    }
    if (file.write(data) != data.size()) {
        if (error)
            *error = file.errorString();
        file.cancelWriting();
        return false;
    }
    if (!file.commit()) {
        if (error)
            *error = file.errorString();
        return false;
    }
    return true;
}

namespace {
void SetAttribute(const QString& path, const char* name, const QString& value)
{
    if (value.isEmpty())
        return;
    const QByteArray file = QFile::encodeName(path);
    const QByteArray bytes = value.toLatin1();
    ::setxattr(file.constData(), name, bytes.constData(), static_cast<size_t>(bytes.size()), 0);
}

QString GetAttribute(const QString& path, const char* name)
{
    const QByteArray file = QFile::encodeName(path);
    char buffer[64];
    const ssize_t n = ::getxattr(file.constData(), name, buffer, sizeof buffer);
    return n > 0 ? QString::fromLatin1(buffer, static_cast<int>(n)) : QString();
}
} // namespace

void MacFileAttributes::Set(const QString& path, const QString& type, const QString& creator)
{
    SetAttribute(path, "user.mac.type", type);
    SetAttribute(path, "user.mac.creator", creator);
}

QString MacFileAttributes::Type(const QString& path)
{
    return GetAttribute(path, "user.mac.type");
}

QString MacFileAttributes::Creator(const QString& path)
{
    return GetAttribute(path, "user.mac.creator");
}

} // namespace platform
