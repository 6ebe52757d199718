#include "app/shared/NumberFormat.h"

#include <QByteArray>

#include <cmath>
#include <limits>
#include <string>

namespace ZylAction {

namespace {

struct Pattern {
    int fixedDecimals = 0;     // "0"s after the point
    int optionalDecimals = 0;  // "#"s after them
};

Pattern ParsePattern(const QString& pattern)
{
    // After the point: every "0" or "#" is one decimal; the decimals up to the last "0" are fixed.
    Pattern p;
    const qsizetype point = pattern.indexOf(QLatin1Char('.'));
    if (point < 0)
        return p;
    int places = 0;
    for (qsizetype i = point + 1; i < pattern.size(); ++i) {
        if (pattern[i] == QLatin1Char('0') || pattern[i] == QLatin1Char('#'))
            ++places;
        if (pattern[i] == QLatin1Char('0'))
            p.fixedDecimals = places;
    }
    p.optionalDecimals = places - p.fixedDecimals;
    return p;
}

// The digits of |value| rounded half away from zero to `decimals` places, without a point:
// 3.14159 with 2 places is "314". Empty when the value is too large for the quick path.
std::string ScaledDigits(double magnitude, int decimals)
{
    const double scaled = magnitude * std::pow(10.0, decimals);
    if (!(scaled < 9007199254740992.0))  // 2^53: beyond it the scaled value has no fraction left
        return std::string();
    // The product may land a hair below a true decimal half (0.15 * 10 = 1.4999999999999998
    // in some cases); a relative nudge of a few units in the last place settles it.
    const double nudged = scaled + scaled * 4 * std::numeric_limits<double>::epsilon();
    const auto n = static_cast<uint64_t>(std::floor(nudged + 0.5));
    return std::to_string(n);
}

} // namespace

QString FormatNumber(double value, const QString& pattern)
{
    if (!std::isfinite(value))
        return QStringLiteral("0");
    const Pattern p = ParsePattern(pattern);
    const int decimals = p.fixedDecimals + p.optionalDecimals;
    const bool negative = value < 0;
    const double magnitude = std::fabs(value);

    std::string digits = ScaledDigits(magnitude, decimals);
    std::string intPart;
    std::string fracPart;
    if (!digits.empty()) {
        if (static_cast<int>(digits.size()) <= decimals)
            digits.insert(0, static_cast<size_t>(decimals) + 1 - digits.size(), '0');
        intPart = digits.substr(0, digits.size() - static_cast<size_t>(decimals));
        fracPart = digits.substr(digits.size() - static_cast<size_t>(decimals));
    } else {
        // A huge value: its decimals are all zero, and Qt writes its whole digits exactly.
        intPart = QString::number(magnitude, 'f', 0).toStdString();
        fracPart.assign(static_cast<size_t>(decimals), '0');
    }
    while (static_cast<int>(fracPart.size()) > p.fixedDecimals && fracPart.back() == '0')
        fracPart.pop_back();

    const bool zero = intPart.find_first_not_of('0') == std::string::npos
        && fracPart.find_first_not_of('0') == std::string::npos;
    std::string out;
    if (negative && !zero)
        out += '-';
    out += intPart;
    if (!fracPart.empty()) {
        out += '.';
        out += fracPart;
    }
    return QString::fromStdString(out);
}

double ReadNumber(QStringView text)
{
    const qsizetype n = text.size();
    qsizetype i = 0;
    auto isDigit = [&](qsizetype k) { return k < n && text[k] >= QLatin1Char('0') && text[k] <= QLatin1Char('9'); };

    while (i < n && (text[i] == QLatin1Char(' ') || text[i] == QLatin1Char('\t')))
        ++i;
    QByteArray number;
    if (i < n && (text[i] == QLatin1Char('-') || text[i] == QLatin1Char('+'))) {
        if (text[i] == QLatin1Char('-'))
            number += '-';
        ++i;
    }
    QByteArray whole;
    QByteArray fraction;
    while (isDigit(i))
        whole += static_cast<char>(text[i++].unicode());
    if (i < n && text[i] == QLatin1Char('.')) {
        ++i;
        while (isDigit(i))
            fraction += static_cast<char>(text[i++].unicode());
    }
    if (whole.isEmpty() && fraction.isEmpty())
        return 0;
    number += whole.isEmpty() ? QByteArray("0") : whole;
    if (!fraction.isEmpty())
        number += '.' + fraction;
    // An exponent counts only when digits follow it.
    if (i < n && (text[i] == QLatin1Char('e') || text[i] == QLatin1Char('E'))) {
        qsizetype j = i + 1;
        QByteArray exponent("e");
        if (j < n && (text[j] == QLatin1Char('-') || text[j] == QLatin1Char('+')))
            exponent += static_cast<char>(text[j++].unicode());
        if (isDigit(j)) {
            while (isDigit(j))
                exponent += static_cast<char>(text[j++].unicode());
            number += exponent;
        }
    }
    // QByteArray::toDouble reads the C form whatever the user's locale; it gives an infinity on
    // overflow and 0 on underflow.
    double v = number.toDouble();
    if (std::isinf(v))
        v = std::copysign(std::numeric_limits<double>::max(), v);
    return std::isnan(v) ? 0 : v;
}

int32_t ToInt32(double value)
{
    if (std::isnan(value))
        return 0;
    if (value >= 2147483647.0)
        return std::numeric_limits<int32_t>::max();
    if (value <= -2147483648.0)
        return std::numeric_limits<int32_t>::min();
    return static_cast<int32_t>(value);
}

int32_t ReadInt32(QStringView text)
{
    return ToInt32(ReadNumber(text));
}

} // namespace ZylAction
