/*
 * Cuts program text into words, fields, numbers and names. Word rests on Field, while
 * BeginsWithWord, IsName and ReplaceNames share IsNameChar, so a change to that one test moves the
 * edge of a name for keywords and replacement alike. ReplaceNames looks up each run of name
 * characters in a NameValues, which Insert must have filled beforehand. Apart from NameValues,
 * nothing here keeps state between calls.
 */
#include "simulation/RoboActionText.h"

#include "shared/NumberFormat.h"

#include <cmath>
#include <vector>

namespace RoboActionText {

QString Word(const QString& line, int n)
{
    // Two spaces in a row enclose an empty word, so runs of spaces have to be collapsed before
    // words are counted.
    return Field(line, n, QStringLiteral(" "));
}

QString Field(const QString& text, int n, const QString& separator)
{
    if (n < 1 || separator.isEmpty())
        return QString();
    // Each pass moves start just behind one more separator: for field 2 of "A=5" the "=" is found
    // at 1, start becomes 2, and as no separator follows, the rest "5" is the field.
    qsizetype start = 0;
    for (int i = 1; i < n; ++i) {
        const qsizetype at = text.indexOf(separator, start, Qt::CaseInsensitive);
        if (at < 0)
            return QString();
        start = at + separator.size();
    }
    const qsizetype end = text.indexOf(separator, start, Qt::CaseInsensitive);
    return end < 0 ? text.mid(start) : text.mid(start, end - start);
}

namespace {

bool IsAsciiDigit(QChar c)
{
    return c.unicode() >= '0' && c.unicode() <= '9';
}

// Length of the number at the start of t (sign, digits, point, digits); 0 when there is none.
qsizetype NumberLength(const QString& t)
{
    qsizetype i = 0;
    if (i < t.size() && (t[i] == QLatin1Char('-') || t[i] == QLatin1Char('+')))
        ++i;
    qsizetype digits = 0;
    while (i < t.size() && IsAsciiDigit(t[i])) {
        ++i;
        ++digits;
    }
    if (i < t.size() && t[i] == QLatin1Char('.')) {
        qsizetype j = i + 1;
        qsizetype fraction = 0;
        while (j < t.size() && IsAsciiDigit(t[j])) {
            ++j;
            ++fraction;
        }
        // A point needs digits on at least one side: "5." and ".5" are numbers, while a lone "."
        // leaves digits at 0 and gives length 0.
        if (fraction > 0 || digits > 0) {
            digits += fraction;
            i = j;
        }
    }
    if (digits == 0)
        return 0;
    // An exponent counts only when digits follow it, as the number reader takes it.
    if (i < t.size() && (t[i] == QLatin1Char('e') || t[i] == QLatin1Char('E'))) {
        qsizetype j = i + 1;
        if (j < t.size() && (t[j] == QLatin1Char('-') || t[j] == QLatin1Char('+')))
            ++j;
        if (j < t.size() && IsAsciiDigit(t[j])) {
            while (j < t.size() && IsAsciiDigit(t[j]))
                ++j;
            i = j;
        }
    }
    return i;
}

} // namespace

double LeadingNumber(const QString& text)
{
    return ZylAction::ReadNumber(QStringView(text).trimmed());
}

bool IsNumeric(const QString& text)
{
    const QString t = text.trimmed();
    // The number must cover the whole text: in "10 STEP 2" it takes 2 of 9 characters, and in "1E"
    // the E is not counted, so both fail.
    return !t.isEmpty() && NumberLength(t) == t.size();
}

bool BeginsWith(const QString& line, const QString& keyword)
{
    return line.startsWith(keyword, Qt::CaseInsensitive);
}

bool BeginsWith(const QString& line, QLatin1String keyword)
{
    return line.startsWith(keyword, Qt::CaseInsensitive);
}

bool IsNameChar(QChar c)
{
    if (c.unicode() < 0x80) {
        const char16_t u = c.unicode();
        return (u >= 'a' && u <= 'z') || (u >= 'A' && u <= 'Z') || (u >= '0' && u <= '9') || u == '_';
    }
    // A character outside the basic plane (an emoji) comes as two surrogates; it is no letter
    // and ends a name as punctuation does: "END😀" is END.
    return c.isLetterOrNumber() || c == QLatin1Char('_') || c.isMark();
}

bool BeginsWithWord(const QString& line, const QString& keyword)
{
    if (!BeginsWith(line, keyword))
        return false;
    if (keyword.isEmpty() || !IsNameChar(keyword.back()))
        return true;
    // The prefix test has passed, so the line is at least as long as the keyword; ruling out equal
    // sizes first keeps the index inside the line.
    return line.size() == keyword.size() || !IsNameChar(line[keyword.size()]);
}

bool BeginsWithWord(const QString& line, QLatin1String keyword)
{
    if (!BeginsWith(line, keyword))
        return false;
    if (keyword.isEmpty() || !IsNameChar(QChar(keyword.back())))
        return true;
    return line.size() == keyword.size() || !IsNameChar(line[keyword.size()]);
}

bool IsName(const QString& text)
{
    if (text.isEmpty() || text[0].isDigit())
        return false;
    for (QChar c : text) {
        if (!IsNameChar(c))
            return false;
    }
    return true;
}

bool NameValues::Insert(const QString& name, const QString& value)
{
    const QString key = name.toCaseFolded();
    if (mValues.contains(key))
        return false;
    mValues.insert(key, value);
    // Case folding keeps the length of a text, so only names of a key's length need folding.
    const auto length = static_cast<size_t>(key.size());
    if (length >= mKeyLength.size())
        mKeyLength.resize(length + 1, false);
    mKeyLength[length] = true;
    return true;
}

const QString* NameValues::Find(QStringView name) const
{
    const auto length = static_cast<size_t>(name.size());
    // A length that no key has rules the name out before a string is built and folded for it; a
    // matching length proves nothing yet, so the hash still decides.
    if (length >= mKeyLength.size() || !mKeyLength[length])
        return nullptr;
    const auto found = mValues.constFind(name.toString().toCaseFolded());
    return found == mValues.constEnd() ? nullptr : &found.value();
}

int ReplaceNames(QString& text, const NameValues& values)
{
    if (values.IsEmpty())
        return 0;
    int count = 0;
    qsizetype i = 0;
    while (i < text.size()) {
        if (!IsNameChar(text[i])) {
            ++i;
            continue;
        }
        qsizetype end = i;
        while (end < text.size() && IsNameChar(text[end]))
            ++end;
        const QString* value = values.Find(QStringView(text).mid(i, end - i));
        if (value) {
            text.replace(i, end - i, *value);
            // Going on behind the inserted value means it is not searched itself, so a value
            // containing its own name cannot loop. With A standing for 10, "A+B" becomes "10+B"
            // and the scan resumes at index 2.
            end = i + value->size();
            ++count;
        }
        i = end;
    }
    return count;
}
QString WithoutComment(const QString& line)
{
    // A double quote flips this state, so a single quote after an unclosed string does not cut the
    // line.
    bool inString = false;
    for (qsizetype i = 0; i < line.size(); ++i) {
        const QChar c = line[i];
        if (c == QLatin1Char('"'))
            inString = !inString;
        else if (c == QLatin1Char('\'') && !inString)
            return line.left(i).trimmed();
    }
    return line.trimmed();
}

} // namespace RoboActionText
