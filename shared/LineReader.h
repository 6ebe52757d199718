#pragma once
#include <QString>
#include <QStringList>

namespace ZylAction {

// The lines of a settings text split at CR LF, CR or LF. A line end after the last line opens no
// further line; an empty text is one empty line. Past the end every line reads as empty.
class LineReader {
public:
    explicit LineReader(QString text)
    {
        text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
        text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
        mLines = text.split(QLatin1Char('\n'));
        if (mLines.size() > 1 && mLines.last().isEmpty())
            mLines.removeLast();
    }
    bool AtEnd() const { return mNext >= mLines.size(); }
    QString Next() { return AtEnd() ? QString() : mLines[mNext++]; }

private:
    QStringList mLines;
    qsizetype mNext = 0;
};

} // namespace ZylAction
