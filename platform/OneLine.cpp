#include "platform/OneLine.h"

namespace platform {

bool IsLineBreak(QChar c)
{
    switch (c.unicode()) {
    case u'\n':
    case u'\v':
    case u'\f':
    case u'\r':
    case 0x0085: // NEL
    case 0x2028: // line separator
    case 0x2029: // paragraph separator
        return true;
    default:
        return false;
    }
}

QString OneLine(const QString& text)
{
    qsizetype i = 0;
    while (i < text.size() && !IsLineBreak(text.at(i)))
        ++i;
    if (i == text.size())
        return text; // the usual case: nothing to copy
    QString out = text.left(i);
    out.reserve(text.size());
    qsizetype breaks = 0; // line breaks seen since the last character kept
    for (; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (IsLineBreak(c)) {
            // CR LF is one line break; every other one is its own.
            if (!(c == u'\n' && i > 0 && text.at(i - 1) == u'\r'))
                ++breaks;
            continue;
        }
        out += QString(breaks, QLatin1Char(' '));
        breaks = 0;
        out += c;
    }
    return out;
}

} // namespace platform
