#pragma once
#include <QByteArrayView>

namespace ZylAction {

// How unlikely a reading of some bytes is as text a Japanese user wrote: the sum, over the
// characters of that reading, of what each costs (kana least, then common punctuation and
// level-1 kanji, full-width letters and signs, then Greek, box drawing, level-2 kanji, the IBM
// and user-defined characters; characters that no Shift-JIS text can hold, such as kanji outside
// JIS or a lone letter of another script, cost most), plus what odd neighbours cost (a small
// kana or sound mark after no kana, a half-width voiced mark after a letter that takes none).
// ASCII costs nothing. The guess compares the two readings of bytes that are valid UTF-8 and
// clean Shift-JIS at once: the lower cost is the likelier text.
class JapaneseReadingCost {
public:
    // The UTF-8 reading; the bytes must be valid UTF-8.
    static long Utf8(QByteArrayView bytes);
    // The Shift-JIS (CP932) reading; the bytes must read cleanly (every two-byte code assigned).
    static long ShiftJis(QByteArrayView bytes);
};

} // namespace ZylAction
