#pragma once
#include <QString>
#include <QStringView>

#include <cstdint>

namespace ZylAction {

// The number patterns in use, for readability at the call sites.
inline constexpr const char* kPatternServo = "###";          // servo values in MOVE lines
inline constexpr const char* kPatternBody = "-#.0";          // body position and angle values
inline constexpr const char* kPatternTwoPlaces = "#.00";     // two fixed decimals
inline constexpr const char* kPatternReal = "#.##########";  // settings files: up to 10 decimals

// The one writer of every number pattern. In a pattern, a "0" after the point is a fixed decimal
// and a "#" an optional one (trailing zeros are dropped, and the point with them); the digits
// before the point are as many as the value needs, at least one. Rounding is half away from zero
// (decimal: 0.15 with one decimal is "0.2"). A minus sign is written only for a value that is
// still negative after rounding, whatever the pattern says ("-" in a pattern changes nothing).
//   FormatNumber(1, "#.##########")  -> "1"       FormatNumber(0.5, "-#.0")  -> "0.5"
//   FormatNumber(-0.5, "-#.0")       -> "-0.5"    FormatNumber(0.03, "#.00") -> "0.03"
//   FormatNumber(99.5, "###")        -> "100"     FormatNumber(-0.04, "-#.0") -> "0.0"
// NaN and infinities give "0".
QString FormatNumber(double value, const QString& pattern);

// The one reader of every number text: the leading number of a text. Leading blanks (spaces,
// tabs) are skipped; then an optional sign, digits with an optional point and decimals (".5" and
// "-.5" count), and an optional exponent ("1.5e3") are read as far as they go; the rest is
// ignored. No number at the start gives 0:
//   "12abc" -> 12, "abc" -> 0, ".5" -> 0.5, "-.5" -> -0.5, "1e" -> 1, "" -> 0.
// A value too large for a double gives the largest double of its sign.
double ReadNumber(QStringView text);

// Real -> Int32: truncates toward zero and saturates at the Int32 bounds; NaN gives 0.
int32_t ToInt32(double value);

// The leading number of a text as an Int32 (ReadNumber, then ToInt32).
int32_t ReadInt32(QStringView text);

} // namespace ZylAction
