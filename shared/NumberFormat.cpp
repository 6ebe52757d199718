#include "shared/NumberFormat.h"

#include <QByteArray>

#include <algorithm>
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

// |value| as whole digits and decimal digits, rounded half away from zero to `decimals` places.
// The value is first taken to the 15 significant digits a double holds, so that rounding works on
// the decimal number the user sees: 0.15 is 0.15 (not 0.1499999999999999944...) and gives 0.2.
void DecimalParts(double magnitude, int decimals, std::string& whole, std::string& fraction)
{
    // "d.dddddddddddddde+XX", the same whatever the user's locale.
    const std::string e = QString::number(magnitude, 'e', 14).toStdString();
    const std::string digits = e.substr(0, 1) + e.substr(2, 14);
    const int point = std::stoi(e.substr(17)) + 1;  // digits before the point
    const int count = static_cast<int>(digits.size());
    if (point <= 0) {
        whole = "0";
        fraction = std::string(static_cast<size_t>(-point), '0') + digits;
    } else if (point >= count) {
        whole = digits + std::string(static_cast<size_t>(point - count), '0');
        fraction.clear();
    } else {
        whole = digits.substr(0, static_cast<size_t>(point));
        fraction = digits.substr(static_cast<size_t>(point));
    }
    bool roundUp = false;
    if (static_cast<int>(fraction.size()) > decimals) {
        roundUp = fraction[static_cast<size_t>(decimals)] >= '5';
        fraction.resize(static_cast<size_t>(decimals));
    }
    fraction.append(static_cast<size_t>(decimals) - fraction.size(), '0');
    if (roundUp) {
        std::string all = whole + fraction;
        size_t i = all.size();
        while (i > 0 && all[i - 1] == '9')
            all[--i] = '0';
        if (i == 0)
            all.insert(all.begin(), '1');
        else
            ++all[i - 1];
        whole = all.substr(0, all.size() - static_cast<size_t>(decimals));
        fraction = all.substr(all.size() - static_cast<size_t>(decimals));
    }
    const size_t firstDigit = whole.find_first_not_of('0');
    whole = firstDigit == std::string::npos ? "0" : whole.substr(firstDigit);
}

// The decimal exponent of the first significant digit of a number read as whole digits,
// decimals and an exponent (saturated), for numbers a double cannot hold.
long OrderOfMagnitude(const QByteArray& whole, const QByteArray& fraction, const QByteArray& number)
{
    long exponent = 0;
    const qsizetype e = number.indexOf('e');
    if (e >= 0) {
        const bool negative = number.at(e + 1) == '-';
        for (qsizetype i = e + 1; i < number.size(); ++i) {
            if (number[i] >= '0' && number[i] <= '9')
                exponent = std::min(exponent * 10 + (number[i] - '0'), 100000000L);
        }
        if (negative)
            exponent = -exponent;
    }
    qsizetype firstDigit = 0;
    while (firstDigit < whole.size() && whole[firstDigit] == '0')
        ++firstDigit;
    if (firstDigit < whole.size())
        return static_cast<long>(whole.size() - firstDigit - 1) + exponent;
    qsizetype zeros = 0;
    while (zeros < fraction.size() && fraction[zeros] == '0')
        ++zeros;
    if (zeros == fraction.size())
        return std::numeric_limits<long>::min();  // the number is zero
    return exponent - static_cast<long>(zeros) - 1;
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

    std::string intPart;
    std::string fracPart;
    DecimalParts(magnitude, decimals, intPart, fracPart);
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
    // QByteArray::toDouble reads the C form whatever the user's locale.
    bool ok = false;
    const double v = number.toDouble(&ok);
    if (ok && std::isfinite(v))
        return v;
    // Out of range: beyond the largest double, or too small to be anything but 0.
    const bool negative = number.startsWith('-');
    return OrderOfMagnitude(whole, fraction, number) > 0 ? (negative ? -1 : 1) * std::numeric_limits<double>::max() : 0.0;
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
