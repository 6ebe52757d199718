#pragma once
#include <QRegularExpressionValidator>

namespace platform {

// The rule of a single-line field: its text never holds a line break, however it came there
// (typed, pasted, dropped, set by code). A line break is made into a space, a trailing one
// dropped (OneLine). A number field takes besides only what its number can be:
//   Digits   digits ("250")
//   Decimal  digits and one point ("20.5")
//   Signed   a sign, digits and one point ("-12.375")
// Text that cannot become such a number is refused whole, as the field refuses a letter typed.
class SingleLineValidator : public QValidator {
    Q_OBJECT
public:
    enum class Number { None, Digits, Decimal, Signed };

    explicit SingleLineValidator(Number number, QObject* parent = nullptr);

    // The kind named in a layout table ("digits", "decimal", "signed"); None for anything else.
    static Number NumberNamed(const QString& name);

    Number Kind() const { return mNumber; }
    State validate(QString& input, int& pos) const override;

private:
    Number mNumber;
    QRegularExpressionValidator mPattern;
};

} // namespace platform
