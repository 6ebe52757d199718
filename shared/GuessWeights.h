#pragma once

namespace ZylAction {

// Every weight of the Japanese encoding guess's reading costs (JapaneseReadingCost) and of its
// margins (TextEncoding::Guess), in one unit, the half-bit, as the tables of measured text are
// (the katakana letter pairs, the kanji frequencies, the kanji words). None is set by hand: the
// fitting tool (tools/fit-guess-weights.cpp) fits them all on the message catalogues a Debian
// system installs and writes GuessWeights.inc, which is committed.
struct GuessWeights {
    // What a character of CP932 costs in a reading, by its class (Cp932Table::CostClass): kana,
    // the common punctuation and level-1 kanji, row 2 and 3 signs and full-width letters, the NEC
    // row-13 signs, the rare ones (Greek, Cyrillic, box drawing, level-2 kanji) and the rarest
    // (IBM extensions, user-defined characters).
    int kana;
    int common;
    int sign;
    int necSign;
    int rare;
    int rarest;
    // A character no Shift-JIS text holds, alone; a letter in a word of its own script ("café",
    // "ไทย", "한글"); emoji and the signs beside them; a combining accent on a letter.
    int foreign;
    int wordLetter;
    int otherSign;
    int combiningMark;
    // An odd neighbour: a small kana or sound mark after no kana, a stray voiced mark.
    int oddNeighbour;
    // How much less a Shift-JIS reading of valid UTF-8 must cost before it wins, and how much more
    // for each multi-byte sequence of the UTF-8 beyond the first.
    int utf8Margin;
    int utf8MarginPerSequence;
    // How much less an EUC-JP reading of clean Shift-JIS must cost before it wins; and how much
    // more where the EUC-JP reading holds no kana, a single character beside half-width katakana
    // and no user-defined character in the Shift-JIS reading (a lone EUC-JP pair is what two
    // half-width katakana look like: 'Go ﾘｽ is 'Go 林).
    int eucJpMargin;
    int eucJpLonePairMargin;

    static const GuessWeights& Fitted();
};

} // namespace ZylAction
