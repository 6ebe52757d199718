#pragma once
#include <QByteArray>
#include <QString>

namespace jpegtest {

// Bytes from a fixture text: two-digit hex bytes, and 'text' for ASCII runs ("FF D8 'ab' FF D9").
inline QByteArray Bytes(const char* fixture)
{
    QByteArray out;
    const QByteArray s(fixture);
    for (qsizetype i = 0; i < s.size();) {
        const char c = s[i];
        if (c == ' ') {
            ++i;
        } else if (c == '\'') {
            const qsizetype end = s.indexOf('\'', i + 1);
            out += s.mid(i + 1, end - i - 1);
            i = end + 1;
        } else {
            out.append(char(s.mid(i, 2).toInt(nullptr, 16)));
            i += 2;
        }
    }
    return out;
}

} // namespace jpegtest
