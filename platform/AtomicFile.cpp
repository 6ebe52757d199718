/*
 * Replaces a file's contents in one step and keeps short text codes as extended attributes beside
 * the data. Write() sends the bytes to a QSaveFile and commits only when the full count was
 * accepted, so each failure path returns false with the target unreplaced. The attribute half is
 * separate: Write() sets no codes, so a caller wanting them calls Set() for a path that already
 * exists.
 */
#include "platform/AtomicFile.h"

#include <QFile>
#include <QSaveFile>

#include <sys/xattr.h>

namespace platform {

bool AtomicFile::Write(const QString& path, const QByteArray& data, QString* error)
{
    QSaveFile file(path);
    // Unbuffered, so that a short write (a full disk, the file-size limit) shows here: through
    // the buffer it went unnoticed, and commit() put the cut-off file in place of the old one.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) {
        if (error)
            *error = file.errorString();
        return false;
    }
    const qint64 written = file.write(data);
    // write() gives -1 on an error and a smaller count on a short write. If 4096 of 10000 bytes
    // went through, the message names both numbers, since errorString() may have nothing to say
    // about it.
    if (written != data.size()) {
        if (error)
            *error = written < 0 ? file.errorString()
                                 : QStringLiteral("only %1 of %2 bytes could be written (is the disk full?)")
                                       .arg(written)
                                       .arg(data.size());
        file.cancelWriting();
        return false;
    }
    // Only here does the temporary file take the target's place, and this step can fail by itself.
    if (!file.commit()) {
        if (error)
            *error = file.errorString();
        return false;
    }
    return true;
}

namespace {
// An empty value leaves an attribute already on the file as it was; it does not remove it. The
// result of setxattr is not passed on to the caller.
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
    // A value longer than 64 bytes makes getxattr fail with -1, which reads as an empty string,
    // just like a missing attribute.
    char buffer[64];
    const ssize_t n = ::getxattr(file.constData(), name, buffer, sizeof buffer);
    // The bytes carry no closing zero, so the length has to come from n.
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
