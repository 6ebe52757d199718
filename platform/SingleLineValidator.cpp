/*
 * Makes the text one line first, then judges the result by the number kind, so "12\n" becomes "12"
 * and passes as digits. The caller's text and caret are rewritten in place, even when the pattern
 * then refuses the text. Kind None skips the pattern.
 */
#include "platform/SingleLineValidator.h"

#include "platform/OneLine.h"

namespace platform {

namespace {

// Each part is optional, so an empty field, or a lone "-" for Signed, is already Acceptable and
// need not be a number.
QRegularExpression PatternOf(SingleLineValidator::Number number)
{
    switch (number) {
    case SingleLineValidator::Number::Digits: return QRegularExpression(QStringLiteral("[0-9]*"));
    case SingleLineValidator::Number::Decimal: return QRegularExpression(QStringLiteral("[0-9]*\\.?[0-9]*"));
    case SingleLineValidator::Number::Signed: return QRegularExpression(QStringLiteral("[+-]?[0-9]*\\.?[0-9]*"));
    default: return QRegularExpression(); // no number: any one line
    }
}

} // namespace

SingleLineValidator::SingleLineValidator(Number number, QObject* parent)
    : QValidator(parent), mNumber(number), mPattern(PatternOf(number))
{
}

SingleLineValidator::Number SingleLineValidator::NumberNamed(const QString& name)
{
    if (name == QLatin1String("digits"))
        return Number::Digits;
    if (name == QLatin1String("decimal"))
        return Number::Decimal;
    if (name == QLatin1String("signed"))
        return Number::Signed;
    return Number::None;
}

QValidator::State SingleLineValidator::validate(QString& input, int& pos) const
{
    const QString line = OneLine(input);
    if (line != input) {
        // The caret keeps its place among the characters kept.
        const QString before = OneLine(input.left(pos) + QLatin1Char('x'));
        // The added x keeps a break just before the caret from being dropped as trailing. For
        // "ab\n" with the caret at 3, before is "ab x", which gives 3, and the kept line "ab"
        // limits that to 2.
        pos = static_cast<int>(std::min(before.size() - 1, line.size()));
        input = line;
    }
    if (mNumber == Number::None)
        return Acceptable;
    return mPattern.validate(input, pos);
}

} // namespace platform
