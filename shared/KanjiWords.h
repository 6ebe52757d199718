#pragma once
#include <QByteArrayView>

namespace ZylAction {

// What the encoding guess knows of words where EUC-JP kanji and half-width katakana share their
// bytes: the commoner words of two to four kanji whose EUC-JP bytes Shift-JIS reads as half-width
// katakana, and the katakana words that are such kanji byte for byte ("ｶｽﾃﾗ" is "興致"). Both
// are made once from ICU's word-break dictionary by tools/make-japanese-tables.py and committed
// (KanjiWordTable.inc), with what a run of kanji that splits into the words says for the kanji.
class KanjiWords {
public:
    // Bytes [from, to) of `bytes` hold a run of EUC-JP kanji, each two bytes in A1..DF. How much
    // less likely (above 0) or likelier (below 0) the run is as those kanji than as half-width
    // katakana, in half-bits, by whether it splits wholly into words of the table: nothing for a
    // single kanji, nor where the letters around the run are, all of them, a known katakana word.
    static long RunHalfBits(QByteArrayView bytes, qsizetype from, qsizetype to);

    // True when the run of such kanji splits wholly into words of two to four of them.
    static bool SplitsIntoWords(QByteArrayView run);
    // True when the half-width letters are a katakana word that is such kanji words.
    static bool IsKnownKatakanaWord(QByteArrayView letters);
};

} // namespace ZylAction
