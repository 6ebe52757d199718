#pragma once
// What the half-width katakana bytes of Shift-JIS (A1..DF) take after them, for the encoding
// guess (TextEncoding) and the cost of a reading (JapaneseReadingCost).

namespace ZylAction {

// The half-width kana that take the voiced mark ﾞ: ｳ, ｶ..ﾄ, ﾊ..ﾎ; the half-voiced mark ﾟ: ﾊ..ﾎ.
constexpr bool TakesVoicedMark(unsigned char b) { return b == 0xB3 || (b >= 0xB6 && b <= 0xC4) || (b >= 0xCA && b <= 0xCE); }
constexpr bool TakesHalfVoicedMark(unsigned char b) { return b >= 0xCA && b <= 0xCE; }

} // namespace ZylAction
