#pragma once
// The short lines the guess's measure and its fitting tool take from real text: each line of a
// text cut at its first sentence mark, or at the last space within 40 characters (at 40 where it
// has no such space: no text a user writes ends in half a word); those that hold a character
// beyond ASCII, each once.
#include <QRegularExpression>
#include <QSet>
#include <QString>
#include <QStringList>

namespace tools {

inline void AddShortLines(const QString& text, QSet<QString>& seen, QStringList& out)
{
    static const QRegularExpression sentenceMark(QStringLiteral("[.。、,]"));
    for (const QString& raw : text.split(QLatin1Char('\n'))) {
        QString line = raw.simplified();
        const qsizetype stop = line.indexOf(sentenceMark);
        if (stop > 0)
            line.truncate(stop);
        if (line.size() > 40) {
            const qsizetype space = line.lastIndexOf(QLatin1Char(' '), 40);
            line.truncate(space > 0 ? space : 40);
        }
        line = line.trimmed();
        bool beyondAscii = false;
        for (QChar c : line)
            beyondAscii = beyondAscii || c.unicode() >= 0x80;
        if (beyondAscii && !line.contains(QChar(0xFFFD)) && !seen.contains(line)) {
            seen.insert(line);
            out.append(line);
        }
    }
}

} // namespace tools
