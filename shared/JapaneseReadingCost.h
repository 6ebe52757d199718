#pragma once
#include "shared/GuessWeights.h"

#include <QByteArrayView>

#include <cstdint>
#include <cstring>

namespace ZylAction {

// How unlikely a reading of some bytes is as text a Japanese user wrote, in half-bits: the sum,
// over the characters of that reading, of what each costs (kana least, then common punctuation
// and level-1 kanji, full-width letters and signs, then Greek, box drawing, level-2 kanji, the
// IBM and user-defined characters; characters that no Shift-JIS text can hold, such as kanji
// outside JIS or a lone letter of another script, cost most), plus what odd neighbours cost (a
// small kana or sound mark after no kana, a half-width voiced mark after a letter that takes
// none). ASCII costs nothing. The guess compares the two readings of bytes that are valid UTF-8
// and clean Shift-JIS at once, or clean Shift-JIS and clean EUC-JP: the lower cost is the
// likelier text. What each class of character and each odd neighbour costs are the weights
// (GuessWeights); the classes of CP932's characters are those of Cp932Table.
class JapaneseReadingCost {
public:
    explicit JapaneseReadingCost(const GuessWeights& weights);
    // The costs by the fitted weights, which the guess uses.
    static const JapaneseReadingCost& Fitted();
    const GuessWeights& Weights() const { return mWeights; }

    // The UTF-8 reading; the bytes must be valid UTF-8.
    long Utf8(QByteArrayView bytes) const;
    // The Shift-JIS (CP932) reading; the bytes must read cleanly (every two-byte code assigned).
    // Against EUC-JP, the marks of what EUC-JP kanji make of half-width katakana count too: a
    // small kana after a letter that takes none (ｻｧ), a rare kanji beside half-width katakana.
    // (Against UTF-8 they say little: the two-byte letters of UTF-8 are what those make.)
    enum class Against { Utf8, EucJp };
    long ShiftJis(QByteArrayView bytes, Against against = Against::Utf8) const;
    // Over the EUC-JP kanji whose bytes Shift-JIS reads as two half-width katakana letters, how
    // much less likely (above 0) or likelier (below 0) they are as those kanji, by how often
    // each is in Japanese text, than as those letters, by how often each follows the one before
    // it in katakana words, in half-bits. The end of a word of such letters counts too, and so
    // does a run of two or more such kanji splitting wholly into words of a dictionary of kanji
    // words, or not; a run whose letters are a known katakana word too ("ｶｽﾃﾗ" is "興致")
    // says nothing either way. Measured tables alone: no weight enters it.
    static long KanjiOverHalfWidthWords(QByteArrayView bytes);
    // The EUC-JP reading, which costs as the same characters in Shift-JIS.
    long EucJp(QByteArrayView bytes) const;

    // Where the run of ASCII bytes from `from` ends: the first byte from there above 7F, or the
    // end. ASCII costs nothing in any reading and ends whatever came before, so the readings pass
    // over such a run (the commands between the comments of a program) eight bytes at a time.
    static qsizetype AsciiEnd(const unsigned char* p, qsizetype from, qsizetype n)
    {
        while (from + 8 <= n) {
            uint64_t eight;
            std::memcpy(&eight, p + from, 8);
            if (eight & 0x8080808080808080ull)
                break;
            from += 8;
        }
        while (from < n && p[from] < 0x80)
            ++from;
        return from;
    }

    // Where the run of bytes in lo..hi (both 80..FF) from `from` ends: the first byte from there
    // outside it, or the end. A text of half-width katakana alone (A1..DF), or of EUC-JP kanji
    // alone (A1..FE), is one long run of such bytes, which a reading that only asks whether the
    // bytes read cleanly passes over eight at a time.
    // (Out of line, so that the loops of the readings that call it, which most texts seldom leave
    // for it, stay as small as they were.)
    template <unsigned char kLo, unsigned char kHi>
    [[gnu::noinline]] static qsizetype RunEnd(const unsigned char* p, qsizetype from, qsizetype n)
    {
        auto in = [](unsigned char b) { return b >= kLo && b <= kHi; };
        // Byte by byte as far as eight bytes on (most runs are shorter), then eight at a time.
        for (const qsizetype first = from; from - first < 8; ++from)
            if (from == n || !in(p[from]))
                return from;
        while (from + 8 <= n && EightIn<kLo, kHi>(p + from))
            from += 8;
        while (from < n && in(p[from]))
            ++from;
        return from;
    }

    // Where the run of two-byte EUC-JP characters of JIS X 0208 (pairs of A1..FE) from `from`
    // ends.
    [[gnu::noinline]] static qsizetype EucPairsEnd(const unsigned char* p, qsizetype from, qsizetype n)
    {
        auto in = [](unsigned char b) { return b >= 0xA1 && b <= 0xFE; };
        // Pair by pair as far as four pairs on (most runs are shorter), then eight bytes at a time.
        for (const qsizetype first = from; from - first < 8; from += 2)
            if (from + 1 >= n || !in(p[from]) || !in(p[from + 1]))
                return from;
        while (from + 8 <= n && EightIn<0xA1, 0xFE>(p + from))
            from += 8;
        while (from + 1 < n && in(p[from]) && in(p[from + 1]))
            from += 2;
        return from;
    }

private:
    // True when each of the eight bytes from p is in lo..hi (both 80..FF).
    template <unsigned char kLo, unsigned char kHi>
    static bool EightIn(const unsigned char* p)
    {
        static_assert(kLo >= 0x80 && kLo <= kHi);
        constexpr uint64_t kOnes = 0x0101010101010101ull;
        constexpr uint64_t kHighBits = 0x8080808080808080ull;
        uint64_t eight;
        std::memcpy(&eight, p, 8);
        // Below the high bit each byte is 00..7F, so adding to it carries into no other byte: the
        // high bit of the first sum is set where the byte is lo or above (given its own high
        // bit), that of the second where it is above hi.
        const uint64_t low = eight & ~kHighBits;
        const uint64_t atLeastLo = low + kOnes * (0x80 - (kLo - 0x80));
        const uint64_t aboveHi = low + kOnes * (0x7F - (kHi - 0x80));
        return (eight & atLeastLo & ~aboveHi & kHighBits) == kHighBits;
    }

    // A character of CP932 by its cell (Cp932Table), after a kana or not.
    int ClassCost(uint8_t cell, bool afterKana) const;
    template <bool kEucJp>
    long ShiftJisCost(const unsigned char* p, qsizetype n) const;

    GuessWeights mWeights;
    int mClassCosts[8] = {};
    // What each half-width katakana (A1..DF) costs after the one before it (or none), plain and
    // against EUC-JP: [against EUC-JP][the row before, 0 for none][the letter's row].
    unsigned char mHalfWidthCosts[2][64][64] = {};
    // What each character of JIS X 0208 costs in the EUC-JP reading after no kana (low 16 bits)
    // and after kana (high ones), each times two plus 1 for kana ([row - 1][cell - 1]): a text of
    // such characters is read two bytes a look-up, and the next look-up waits for nothing.
    uint32_t mEucJpPairCosts[94][94] = {};
};

} // namespace ZylAction
