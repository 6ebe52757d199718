#pragma once
// What the writer and the reader of the initial-state block (RobotInfoClass, RobotStateClass)
// share about its lines.

#include <QLatin1String>
#include <QString>
#include <QStringList>

namespace StateBlockText {

// The block's line end.
inline const QString kEnd = QStringLiteral("\r\n");

// Whether a keyword read is the one named, in any case.
inline bool Is(const QString& keyword, const char* name)
{
    return keyword.compare(QLatin1String(name), Qt::CaseInsensitive) == 0;
}

// A field of a line, or nothing past its last one.
inline QString Field(const QStringList& fields, int index)
{
    return index < fields.size() ? fields[index] : QString();
}

} // namespace StateBlockText
