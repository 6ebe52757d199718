#pragma once
#include <QByteArray>
#include <QString>

#include <array>

// The ten texts of the controller information window, decoded from the bytes the controller
// information exchange read: six controller bytes, the two checksum bytes and sixteen bytes of
// program information. `byteUnit` is the unit text behind sizes (" Byte" in English).
// A field whose bytes are missing stays empty; the file name shows the bytes that are there.
namespace CntlrInfoDecoding {

inline constexpr int kFieldCount = 10;

std::array<QString, kFieldCount> Decode(const QByteArray& controller, const QByteArray& checksum,
                                        const QByteArray& program, const QString& byteUnit);

// The eight name bytes as text: printable bytes as they are (Latin-1), control bytes as "·".
QString FileName(const QByteArray& bytes);

} // namespace CntlrInfoDecoding
