/*
 * Reads the built-in resource as Latin-1 on the first call and caches it; a failed open yields
 * empty text.
 */
#include "mainwindow/definition/SampleProgram.h"

#include <QFile>

namespace SampleProgram {

QString Text()
{
    static const QString text = [] {
        QFile file(QStringLiteral(":/mainwindow/SampleProgram.bas"));
        if (!file.open(QIODevice::ReadOnly))
            return QString();
        return QString::fromLatin1(file.readAll());
    }();
    return text;
}

} // namespace SampleProgram
