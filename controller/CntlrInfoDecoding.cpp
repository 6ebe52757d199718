/*
 * Turns three blocks of controller bytes into ten display texts, where the array index is the
 * field number. Decode checks a block's length before it reads single bytes from it, so a short
 * block leaves its later fields empty without disturbing the others.
 */
#include "controller/CntlrInfoDecoding.h"

#include "shared/ZylAction.h"

namespace CntlrInfoDecoding {

namespace {

bool Has(const QByteArray& bytes, int count)
{
    return bytes.size() >= count;
}

// Byte n counted from 1, as 0 to 255.
int Byte(const QByteArray& bytes, int n)
{
    // The cast matters where char is signed: byte C8 must give 200, not -56. The caller has to
    // check Has first, since at() needs a valid index.
    return static_cast<uint8_t>(bytes.at(n - 1));
}

QString Decimal(int value)
{
    return QString::number(value);
}

// The pattern "00": at least two digits.
QString TwoDigit(int value)
{
    return QStringLiteral("%1").arg(value, 2, 10, QLatin1Char('0'));
}

} // namespace

QString FileName(const QByteArray& bytes)
{
    QString name;
    for (char c : bytes) {
        const auto b = static_cast<uint8_t>(c);
        name.append(b < 0x20 || b == 0x7F || (b >= 0x80 && b < 0xA0) ? QChar(0x00B7) : QChar(b));
    }
    return name;
}

std::array<QString, kFieldCount> Decode(const QByteArray& controller, const QByteArray& checksum,
                                        const QByteArray& program, const QString& byteUnit)
{
    std::array<QString, kFieldCount> f;
    if (Has(controller, 1))
        f[0] = Decimal(Byte(controller, 1));
    // The parts are not padded: bytes 1 and 5 give "1.5".
    if (Has(controller, 3))
        f[1] = Decimal(Byte(controller, 2)) + QLatin1Char('.') + Decimal(Byte(controller, 3));
    if (Has(controller, 4))
        f[2] = Decimal(Byte(controller, 4)) + QLatin1Char('K') + byteUnit;
    if (Has(controller, 5))
        f[3] = Decimal(Byte(controller, 5)) + byteUnit;
    if (Has(controller, 6))
        f[4] = Decimal(Byte(controller, 6));
    if (Has(checksum, 2))
        f[5] = ZylAction::HexStr(checksum.left(1)) + ZylAction::HexStr(checksum.mid(1, 1));
    // left(8) gives what is there when the block is shorter, so no length check is needed.
    f[6] = FileName(program.left(8));
    // Year, month, day: bytes 5, 3, 9 give "2005/03/09".
    if (Has(program, 11))
        f[7] = QStringLiteral("20") + TwoDigit(Byte(program, 9)) + QLatin1Char('/') + TwoDigit(Byte(program, 10)) +
               QLatin1Char('/') + TwoDigit(Byte(program, 11));
    if (Has(program, 14))
        f[8] = TwoDigit(Byte(program, 12)) + QLatin1Char(':') + TwoDigit(Byte(program, 13)) + QLatin1Char(':') +
               TwoDigit(Byte(program, 14));
    // Low byte first: 34 12 in hex is 52 + 256 * 18 = 4660.
    if (Has(program, 16))
        f[9] = Decimal(Byte(program, 15) + 256 * Byte(program, 16)) + byteUnit;
    return f;
}

} // namespace CntlrInfoDecoding
