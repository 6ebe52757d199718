#include "shared/JapaneseReadingCost.h"

#include "shared/Cp932Table.h"
#include "shared/HalfWidthKana.h"
#include "shared/KanjiWords.h"

#include <QChar>
#include <QVarLengthArray>

#include <algorithm>
#include <array>
#include <cstdint>
#include <iterator>

namespace ZylAction {

namespace {

using Byte = unsigned char;

constexpr uint8_t kClassMask = Cp932Table::kClassMask;
constexpr uint8_t kIsKana = Cp932Table::kIsKana;
constexpr uint8_t kNeedsKana = Cp932Table::kNeedsKana;

constexpr bool IsHalfWidthKana(Byte b) { return b >= 0xA1 && b <= 0xDF; }
constexpr bool IsHalfWidthLetter(Byte b) { return b >= 0xA6 && b <= 0xDD; }

// The letters (and marks, for the voiced ones) that a small vowel or a small ya, yu, yo follows.
constexpr bool TakesSmallVowel(Byte b)
{
    switch (b) {
    case 0xB3: case 0xB8: case 0xBC: case 0xC1: case 0xC2: case 0xC3: case 0xC4: case 0xCC: case 0xDE: case 0xDF:
        return true;  // ｳ ｸ ｼ ﾁ ﾂ ﾃ ﾄ ﾌ ﾞ ﾟ
    default:
        return false;
    }
}
constexpr bool TakesSmallY(Byte b)
{
    switch (b) {
    case 0xB7: case 0xBC: case 0xC1: case 0xC3: case 0xC6: case 0xCB: case 0xCC: case 0xD0: case 0xD8: case 0xDE: case 0xDF:
        return true;  // ｷ ｼ ﾁ ﾃ ﾆ ﾋ ﾌ ﾐ ﾘ ﾞ ﾟ
    default:
        return false;
    }
}

// A half-width katakana (as its Shift-JIS byte A1..DF) after the character before it (its byte
// when that was half-width katakana too, else 0): letters cost least inside a word of them, the
// long-vowel mark after a letter, the voiced marks after a letter that takes them; a stray mark
// is odd.
int HalfWidthCostOf(const GuessWeights& w, Byte b, Byte before, bool againstEucJp)
{
    const bool afterLetter = IsHalfWidthLetter(before) || before == 0xB0 || before == 0xDE || before == 0xDF;
    if (b == 0xB0) {
        if (afterLetter)
            return w.kana;
        return againstEucJp ? w.oddNeighbour + w.kana : w.rare;  // a word never starts with ｰ
    }
    if (b == 0xDE)
        return TakesVoicedMark(before) ? w.kana : w.oddNeighbour + w.kana;
    if (b == 0xDF)
        return TakesHalfVoicedMark(before) ? w.kana : w.oddNeighbour + w.kana;
    if (againstEucJp) {
        // What EUC-JP kanji make of half-width katakana and words seldom hold: a small kana after
        // a letter that takes none, the particle ｦ, punctuation inside a word.
        if (b >= 0xA7 && b <= 0xAB)  // ｧｨｩｪｫ: ﾌｧ, ｳｨ, ﾃｨ, ｼｪ, ｸｫ, ｳﾞｧ
            return TakesSmallVowel(before) ? w.kana : w.oddNeighbour + w.kana;
        if (b >= 0xAC && b <= 0xAE)  // ｬｭｮ: ｷｬ, ｼｭ, ﾁｮ, ﾋﾞｭ, ﾃｭ
            return TakesSmallY(before) ? w.kana : w.oddNeighbour + w.kana;
        if (b == 0xA6)
            return w.rare;
        if (b < 0xA6)
            return afterLetter ? w.oddNeighbour : w.oddNeighbour / 2;
    }
    if (IsHalfWidthLetter(b))
        return afterLetter ? w.kana : w.sign;
    return w.oddNeighbour / 2;  // ｡｢｣､･
}

// The half-width katakana before a character as a row of the cost table: 1..63 for A1..DF,
// 0 for none.
constexpr int HalfWidthRow(Byte before) { return before >= 0xA1 && before <= 0xDF ? before - 0xA0 : 0; }

// How much likelier (below 0) or less likely (above 0) each half-width katakana is after the one
// before it (or at the start of a word) in real katakana words than among random letters, and
// the end of a word after it, in half-bits (tools/make-japanese-tables.py). Rows: the start of a
// word, then A1..DF; columns: A1..DF, then the end of the word.
constexpr signed char kKatakanaBigrams[64][64] = {
#include "shared/KatakanaBigramTable.inc"
};
// A half-width letter among random ones: one in 64 (6 bits).
constexpr long kRandomLetterHalfBits = 12;

constexpr int kWordEnd = 63;

// How seldom each kanji of JIS X 0208 (rows 16..84, cells 1..94) is in Japanese messages, in
// half-bits above the most common kanji; 0 where there is none (tools/make-japanese-tables.py).
constexpr unsigned char kKanjiFrequency[69][94] = {
#include "shared/KanjiFrequencyTable.inc"
};
// The most common kanji: about one kanji in 64 (6 bits).
constexpr long kMostCommonKanjiHalfBits = 12;

#include "shared/OneLetterWordTable.inc"

bool IsOneLetterWord(char32_t cp)
{
    return std::find(std::begin(kOneLetterWords), std::end(kOneLetterWords), cp) != std::end(kOneLetterWords);
}

// Letters of the alphabets people write words in (Latin, Greek, Cyrillic, Hebrew, Arabic); the
// rest of the two-byte range (IPA, modifier letters, historic and rare letters) is what
// half-width katakana turns into.
bool IsTwoByteWordLetter(char32_t cp)
{
    const bool range = (cp >= 0xC0 && cp <= 0x24F) || (cp >= 0x370 && cp <= 0x3FF) || (cp >= 0x400 && cp <= 0x52F) ||
                       (cp >= 0x531 && cp <= 0x587) || (cp >= 0x5D0 && cp <= 0x5EA) || (cp >= 0x620 && cp <= 0x6D3);
    return range && QChar::isLetter(cp);
}

bool IsLetterOrMark(char32_t cp) { return QChar::isLetter(cp) || QChar::isMark(cp); }

bool IsHan(char32_t cp)
{
    return (cp >= 0x3400 && cp <= 0x4DBF) || (cp >= 0x4E00 && cp <= 0x9FFF) || (cp >= 0xF900 && cp <= 0xFAFF) ||
           (cp >= 0x20000 && cp <= 0x3FFFF);
}

bool IsLatin1Sign(char32_t cp) { return cp >= 0xA0 && cp <= 0xBF; }

// How many words of two or more ASCII letters stand on the line before position k.
int AsciiWordsBefore(const QVarLengthArray<char32_t, 256>& cps, qsizetype k)
{
    auto letter = [](char32_t c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); };
    int words = 0;
    qsizetype run = 0;
    for (qsizetype j = k - 1; j >= -1; --j) {
        const char32_t c = j >= 0 ? cps[j] : 0;
        if (j >= 0 && letter(c)) {
            ++run;
            continue;
        }
        words += run >= 2;
        run = 0;
        if (j < 0 || c == '\r' || c == '\n')
            break;
    }
    return words;
}

// A Latin-1 sign alone after a space at the end of a line, in a text with no other Latin
// character (`latinCharacters`, as ForeignCost counts them): what two half-width katakana make
// ('Go ﾂｰ is "'Go °"), no word; where Shift-JIS holds the sign, only after a word.
bool LoneLatin1SignAtLineEnd(const QVarLengthArray<char32_t, 256>& cps, qsizetype k, qsizetype latinCharacters)
{
    const char32_t after = k + 1 < cps.size() ? cps[k + 1] : 0;
    const bool lineEnd = after == 0 || after == '\r' || after == '\n';
    return IsLatin1Sign(cps[k]) && k > 0 && cps[k - 1] == ' ' && lineEnd && latinCharacters <= 1;
}

bool IsGreekOrCyrillic(char32_t cp) { return cp >= 0x370 && cp <= 0x52F; }

// A Greek or Cyrillic letter alone after an ASCII word and a space at the end of a line, in a
// text with no other such letter: what two half-width katakana after a word make ('Go ﾎｻ is
// "'Go λ", 'Go ﾎｦ is "'Go Φ"), no word. (Shift-JIS holds these letters, so they cost as its
// rare characters wherever else they stand.)
bool LoneGreekOrCyrillicLetterAfterAWord(const QVarLengthArray<char32_t, 256>& cps, qsizetype k)
{
    const char32_t after = k + 1 < cps.size() ? cps[k + 1] : 0;
    const bool lineEnd = after == 0 || after == '\r' || after == '\n';
    if (!IsGreekOrCyrillic(cps[k]) || k < 2 || cps[k - 1] != ' ' || !lineEnd || cps[k - 2] >= 0x80 ||
        !QChar::isLetterOrNumber(cps[k - 2]))
        return false;
    for (qsizetype j = 0; j < cps.size(); ++j)
        if (j != k && IsGreekOrCyrillic(cps[j]))
            return false;
    return true;
}

// True for a character of the Hebrew or the Arabic block beside another of its block.
bool SameBlockBeside(const QVarLengthArray<char32_t, 256>& cps, qsizetype k)
{
    auto block = [](char32_t c) { return c >= 0x590 && c <= 0x6FF ? (c < 0x600 ? 1 : 2) : 0; };
    const int own = block(cps[k]);
    return own != 0 && ((k > 0 && block(cps[k - 1]) == own) || (k + 1 < cps.size() && block(cps[k + 1]) == own));
}

// A character Shift-JIS does not hold, in the UTF-8 reading.
// `latinCharacters`: how many Latin-1 signs and Latin letters beyond ASCII the text holds.
int ForeignCost(const GuessWeights& w, const QVarLengthArray<char32_t, 256>& cps, qsizetype k, qsizetype latinCharacters)
{
    const char32_t cp = cps[k];
    const char32_t before = k > 0 ? cps[k - 1] : 0;
    const char32_t after = k + 1 < cps.size() ? cps[k + 1] : 0;
    if (cp < 0xA0)
        return w.foreign;  // C1 control
    if (IsHan(cp))
        return IsHan(before) || IsHan(after) ? w.wordLetter : w.foreign;  // kanji outside JIS: a Chinese word, or alone
    if (cp >= 0xAC00 && cp <= 0xD7A3) {
        // A Hangul syllable: a word or part of one, or a word of one syllable beside no other
        // letter; not one beside a lone letter of another script, which is what kanji make
        // ('盧雅文 in Shift-JIS is E0 A7 89 EB 95 B6, "ḉ땶").
        auto hangul = [](char32_t c) { return (c >= 0xAC00 && c <= 0xD7A3) || (c >= 0x1100 && c <= 0x11FF) || (c >= 0x3130 && c <= 0x318F); };
        auto apart = [&](char32_t c) { return c < 0x80 || hangul(c) || !QChar::isLetter(c); };
        return apart(before) && apart(after) ? w.wordLetter : w.foreign;
    }
    if (cp >= 0x1F000 && cp <= 0x1FAFF)
        return w.otherSign;  // emoji and other signs
    if (cp >= 0x10000) {
        // The scripts beyond the basic plane count in a word of their script ("𞤕𞤫𞤷𞤫"): a
        // user-defined character and what follows it make one such character, not two of a script.
        const QChar::Script script = QChar::script(cp);
        auto same = [&](char32_t c) { return c >= 0x10000 && IsLetterOrMark(c) && QChar::script(c) == script; };
        if (IsLetterOrMark(cp) && script > QChar::Script_Common && (same(before) || same(after)))
            return w.wordLetter;
        return w.foreign;    // alone, and the empty planes: what user-defined characters make
    }
    const char32_t afterNext = k + 2 < cps.size() ? cps[k + 2] : 0;
    auto asciiAlnum = [](char32_t c) { return c < 0x80 && QChar::isLetterOrNumber(c); };
    auto asciiPrintable = [](char32_t c) { return c >= 0x20 && c < 0x7F; };
    // Beside a word or a number: after one, or before two of its characters (before one alone it
    // is what a kanji and an ASCII byte after it make), or beside a space.
    const bool besideAsciiWord = asciiAlnum(before) || before == ' ' || after == ' ' || (asciiAlnum(after) && asciiAlnum(afterNext));
    if (cp < 0x800) {
        if (cp <= 0xBF) {
            // The Latin-1 signs, written beside a number, a word or a space ("90°", "±5",
            // "« mot »"), between signs ("«%s»") or beside letters ("«слово»"); not alone after a
            // space at the end of a line (LoneLatin1SignAtLineEnd).
            const bool betweenAscii = asciiPrintable(before) && asciiPrintable(after);
            const bool besideLetter = (before >= 0x80 && QChar::isLetter(before)) || (after >= 0x80 && QChar::isLetter(after));
            const bool besideSpace = after == ' ' || (before == ' ' && !LoneLatin1SignAtLineEnd(cps, k, latinCharacters));
            return asciiAlnum(before) || asciiAlnum(after) || besideSpace || betweenAscii || besideLetter
                       ? w.wordLetter
                       : w.foreign;
        }
        if (IsTwoByteWordLetter(cp)) {
            // In a word: after a letter of its script ("café", "naïve"), or before two of them
            // ("été", "Über"), or a word of its own between spaces ("non è una"). Before one ASCII
            // letter alone it is what a half-width katakana and the code after it make ('ﾃ〉 is
            // 27 C3 81 72, "'Ár"). Beside a Latin-1 sign it is a word too ("n°", and "Â«", the
            // UTF-8 of « read as Latin-1).
            // A letter whose second byte is A0..BF ("é" is C3 A9) is no such pair: that byte is a
            // half-width katakana of its own ('ér).
            const QChar::Script script = QChar::script(cp);
            auto same = [&](char32_t c) { return c != 0 && QChar::isLetter(c) && QChar::script(c) == script; };
            auto wordChar = [&](char32_t c) { return same(c) || c == '_'; };
            const bool secondByteIsKana = (cp & 0x3F) >= 0x20;
            // After an elided word ("c'è", "l'été"): an ASCII letter and an apostrophe.
            // (Not after a command: "WAIT'ﾓｼﾞｭﾗｽ" is "WAIT'Ӽޭ׽".)
            const bool elided = before == '\'' && k >= 2 && cps[k - 2] >= 'a' && cps[k - 2] <= 'z' &&
                                QChar::script(cp) == QChar::Script_Latin;
            // A letter between spaces or punctuation is a word of one letter in the alphabets
            // that have them ("non è una", "'è stato", "и в"); in Hebrew and Arabic such words
            // are written joined to the next. A lone letter at the end of a line is what two
            // half-width katakana make ('Go ﾘｽ is "'Go ؽ", 'Go ﾃｨ is "'Go è").
            auto boundary = [](char32_t c) { return c == ' ' || c == '\'' || c == '(' || c == '"'; };
            auto punctuation = [](char32_t c) { return c == ' ' || c == ':' || c == ',' || c == '.' || c == ';' || c == ')' || c == '"'; };
            // A Latin letter beside a space in a text that holds other Latin characters ("mas não é")
            // is a word of one letter too.
            const bool latin = script == QChar::Script_Latin;
            // A letter that stands alone as a word in real text ("é", "à") is one as a whole comment.
            const bool lineEnd = after == 0 || after == '\r' || after == '\n';
            const bool wholeComment = (k == 0 || before == '\'' || (before == ' ' && k >= 2 && cps[k - 2] == '\'')) && lineEnd;
            // ... and so is one at the end of a line after a phrase of ASCII words ("gruppo DEFINE
            // non è"), where half-width katakana follow a word or a command, seldom a phrase.
            const bool endsPhrase = before == ' ' && lineEnd && AsciiWordsBefore(cps, k) >= 2;
            const bool oneLetterWord = (cp < 0x590 && ((boundary(before) && punctuation(after)) ||
                                                       (latin && (before == ' ' || after == ' ') && latinCharacters > 1))) ||
                                       ((wholeComment || endsPhrase) && IsOneLetterWord(cp));
            return same(before) || elided ||
                           (same(after) && (after >= 0x80 || wordChar(afterNext) || afterNext == ' ' || secondByteIsKana)) ||
                           (after == '_' && same(afterNext)) || oneLetterWord ||
                           IsLatin1Sign(before) ||
                           IsLatin1Sign(after) ||
                           SameBlockBeside(cps, k)
                       ? w.wordLetter
                       : w.foreign;
        }
        // IPA letters and modifier letters inside a Latin word ("Zəngilan", "gwichʼin").
        // After a letter, before a combining accent ("Dɔ̂s"); a modifier letter at the start of a
        // Latin word ("-ʻaisilia", the Hawaiian and Tongan ʻokina) where its second byte is a
        // half-width katakana's (A0..BF), not a lead byte that takes the letter after it.
        auto latinLetter = [](char32_t c) { return c != 0 && QChar::isLetter(c) && QChar::script(c) == QChar::Script_Latin; };
        const bool markAfter = after != 0 && QChar::isMark(after);
        const bool modifierBeforeWord = cp >= 0x2B0 && (cp & 0x3F) >= 0x20 && latinLetter(after) && latinLetter(afterNext);
        if (cp >= 0x250 && cp <= 0x2FF && ((latinLetter(before) && (latinLetter(after) || markAfter)) || modifierBeforeWord))
            return w.wordLetter;
        if (QChar::category(cp) == QChar::Mark_NonSpacing && before != 0 && QChar::isLetter(before))
            return w.combiningMark;  // a combining accent on a letter
        // The punctuation and digits of Hebrew and Arabic beside their letters ("ה־GIF", "חג׳ר");
        // not their rare symbols (the Sindhi signs ۽ ۾, what the half-width "ﾛｽﾚｽ" makes).
        const QChar::Category category = QChar::category(cp);
        const bool symbol = category == QChar::Symbol_Other || category == QChar::Symbol_Math ||
                            category == QChar::Symbol_Currency || category == QChar::Symbol_Modifier;
        if (!symbol && SameBlockBeside(cps, k))
            return w.wordLetter;
        return w.foreign;
    }
    if (IsLetterOrMark(cp)) {
        // A letter of another script (Indic, Thai, Hangul, Latin Extended Additional) counts in a
        // word of its script ("Việt"); alone, or only before an ASCII letter, it is what a level-2
        // kanji and the code after it make ('槇。 is 27 EA A0 81 42, "'ꠁB").
        const QChar::Script script = QChar::script(cp);
        // (Signs of its script count too: the Tibetan syllable mark in "ཊ་མ".)
        auto same = [&](char32_t c) {
            return c != 0 && (IsLetterOrMark(c) || (c >= 0x80 && script > QChar::Script_Common)) && QChar::script(c) == script;
        };
        // A Latin letter before an ASCII one ("ảnh") is a word too where its last byte is no
        // lead byte of Shift-JIS (A0..BF): those bytes would be a level-2 kanji, a half-width
        // katakana and a letter.
        const bool beforeAsciiLetter = script == QChar::Script_Latin && (cp & 0x3F) >= 0x20 && same(after);
        if (same(before) || (after >= 0x80 && same(after)) || beforeAsciiLetter)
            return QChar::isLetter(cp) ? w.wordLetter : w.combiningMark;
        return w.foreign;
    }
    // Spaces, signs and forms of the three-byte range that Shift-JIS lacks: the signs a Japanese
    // user writes (→, ○, ★, ♪, ①, ㍉) are in it, and others are written beside words and
    // numbers ("11∶46", "„Zone", "•centered"). What is left is what a level-2 kanji and the
    // code after it make ('窶　 is 27 E2 80 81 40, "' @" with an EM QUAD; '窶杙 is "'„Z").
    // A sign before a digit ("€5", "≤5") is no Shift-JIS text: no two-byte code ends in a digit,
    // so its bytes would be a level-2 kanji, a half-width katakana and the digit.
    const bool beforeDigit = after >= '0' && after <= '9';
    if ((besideAsciiWord || beforeDigit) && QChar::category(cp) != QChar::Separator_Space)
        return w.wordLetter;
    return w.foreign;
}

// True for a letter of an alphabet beside a letter of the same script that is not ASCII.
bool InWordOfItsScript(const QVarLengthArray<char32_t, 256>& cps, qsizetype k)
{
    const char32_t cp = cps[k];
    if (cp >= 0x800 || !QChar::isLetter(cp))
        return false;
    const QChar::Script script = QChar::script(cp);
    auto same = [&](qsizetype j) { return j >= 0 && j < cps.size() && cps[j] >= 0x80 && QChar::isLetter(cps[j]) && QChar::script(cps[j]) == script; };
    return same(k - 1) || same(k + 1);
}

// The code point of a valid UTF-8 sequence at i and its length.
int Utf8At(QByteArrayView s, qsizetype i, char32_t& cp)
{
    const Byte b = static_cast<Byte>(s[i]);
    int len = b < 0x80 ? 1 : b < 0xE0 ? 2 : b < 0xF0 ? 3 : 4;
    if (i + len > s.size())
        len = static_cast<int>(s.size() - i);
    cp = len == 1 ? b : len == 2 ? (b & 0x1F) : len == 3 ? (b & 0x0F) : (b & 0x07);
    for (int k = 1; k < len; ++k)
        cp = (cp << 6) | (static_cast<Byte>(s[i + k]) & 0x3F);
    return len;
}

// The Shift-JIS reading's cost (JapaneseReadingCost::ShiftJis), against EUC-JP or not.
} // namespace

template <bool kEucJp>
long JapaneseReadingCost::ShiftJisCost(const Byte* p, qsizetype n) const
{
    const Cp932Table& table = Cp932Table::Get();
    const auto& halfWidthCosts = mHalfWidthCosts[kEucJp];
    const int odd = mWeights.oddNeighbour;
    long cost = 0;
    int halfWidthRow = 0;     // the half-width katakana before (HalfWidthRow), 0 for none
    bool kanaBefore = false;
    bool rareBefore = false;  // the character before was a rare two-byte character
    for (qsizetype i = 0; i < n;) {
        const Byte b = p[i];
        if (b < 0x80) {
            halfWidthRow = 0;
            kanaBefore = false;
            rareBefore = false;
            i = JapaneseReadingCost::AsciiEnd(p, i + 1, n);
        } else if (b >= 0xA1 && b <= 0xDF) {
            // Rare kanji and half-width katakana side by side are what other bytes make
            // (EUC-JP kanji are such a string).
            cost += kEucJp && rareBefore ? odd : 0;
            kanaBefore = false;
            rareBefore = false;
            // The run of half-width katakana from here, each after the one before (the costs after
            // each letter, its row of the table, are ready for the next).
            const Byte* q = p + i;
            const Byte* const end = p + n;
            const unsigned char* costsAfter = halfWidthCosts[halfWidthRow];
            do {
                const unsigned row = *q - 0xA0u;
                cost += costsAfter[row];
                costsAfter = halfWidthCosts[row];
            } while (++q != end && *q - 0xA1u <= 0xDF - 0xA1);  // A1..DF
            halfWidthRow = q[-1] - 0xA0;
            i = q - p;
        } else if (((b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC)) && i + 1 < n) {
            const uint8_t cell = table.CodeCell(b, p[i + 1]);
            rareBefore = !cell || (cell & kClassMask) >= Cp932Table::kRare;
            cost += cell ? ClassCost(cell, kanaBefore) : mWeights.foreign;
            cost += kEucJp && rareBefore && halfWidthRow != 0 ? odd : 0;
            kanaBefore = (cell & kIsKana) != 0;
            halfWidthRow = 0;
            i += 2;
        } else {
            cost += mWeights.foreign;
            rareBefore = false;
            ++i;
        }
    }
    return cost;
}

namespace {

// The cost cell of each character of JIS X 0208 (row and cell 1..94, the EUC-JP bytes less A0),
// as Cp932Table holds it under the Shift-JIS code of the same character.
using JisCells = std::array<std::array<uint8_t, 94>, 94>;
const JisCells& EucJpCells()
{
    static const JisCells cells = [] {
        const Cp932Table& table = Cp932Table::Get();
        JisCells out{};
        for (int row = 1; row <= 94; ++row)
            for (int cell = 1; cell <= 94; ++cell) {
                const Byte lead = static_cast<Byte>(row <= 62 ? (row + 1) / 2 + 0x80 : (row + 1) / 2 + 0xC0);
                const Byte trail = static_cast<Byte>(row % 2 ? cell + 0x3F + (cell >= 64 ? 1 : 0) : cell + 0x9E);
                out[row - 1][cell - 1] = table.CodeCell(lead, trail);
            }
        return out;
    }();
    return cells;
}

// Over a pair of half-width letters that is a kanji of rows 16..84 in EUC-JP (B0..DF, then
// A1..DF), what KanjiOverHalfWidthWords adds for it but for the bigram of its first letter after
// the letter before (which lies outside the pair); kNotKanji where the pair is no such kanji.
constexpr int kNotKanji = INT16_MIN;
struct KanjiPairTable {
    int16_t halfBits[64][64] = {};  // [first letter - A0][second letter - A0]
};
constexpr KanjiPairTable kKanjiPairs = [] {
    KanjiPairTable t;
    for (int lead = 0xA0; lead <= 0xDF; ++lead)
        for (int trail = 0xA0; trail <= 0xDF; ++trail) {
            const bool kanji = lead >= 0xB0 && trail >= 0xA1 && kKanjiFrequency[lead - 0xB0][trail - 0xA1] != 0;
            if (!kanji) {
                t.halfBits[lead - 0xA0][trail - 0xA0] = kNotKanji;
                continue;
            }
            const long halfBits = kMostCommonKanjiHalfBits + kKanjiFrequency[lead - 0xB0][trail - 0xA1] -
                                  2 * kRandomLetterHalfBits - kKatakanaBigrams[lead - 0xA0][trail - 0xA1];
            if (halfBits <= kNotKanji || halfBits > INT16_MAX)
                throw "a kanji's half-bits beyond an entry";  // not a constant expression: the build fails
            t.halfBits[lead - 0xA0][trail - 0xA0] = static_cast<int16_t>(halfBits);
        }
    return t;
}();

} // namespace

JapaneseReadingCost::JapaneseReadingCost(const GuessWeights& weights) : mWeights(weights)
{
    const int byClass[] = {weights.foreign, weights.kana, weights.common, weights.sign,
                           weights.necSign, weights.rare, weights.rarest, weights.rarest};
    std::copy(std::begin(byClass), std::end(byClass), std::begin(mClassCosts));
    for (int against = 0; against < 2; ++against)
        for (int row = 0; row < 64; ++row)
            for (int b = 0xA1; b <= 0xDF; ++b) {
                const int cost = HalfWidthCostOf(weights, static_cast<Byte>(b), static_cast<Byte>(row ? row + 0xA0 : 0), against != 0);
                mHalfWidthCosts[against][row][b - 0xA0] = static_cast<unsigned char>(std::clamp(cost, 0, 255));
            }
    const JisCells& cells = EucJpCells();
    for (int row = 0; row < 94; ++row)
        for (int cell = 0; cell < 94; ++cell) {
            const uint8_t c = cells[row][cell];
            const uint32_t kana = (c & kIsKana) ? 1 : 0;
            auto entry = [&](bool afterKana) {
                return static_cast<uint32_t>(std::clamp(c ? ClassCost(c, afterKana) : weights.foreign, 0, 0x7FFF)) * 2 + kana;
            };
            mEucJpPairCosts[row][cell] = entry(false) | entry(true) << 16;
        }
}

const JapaneseReadingCost& JapaneseReadingCost::Fitted()
{
    static const JapaneseReadingCost costs(GuessWeights::Fitted());
    return costs;
}

int JapaneseReadingCost::ClassCost(uint8_t cell, bool afterKana) const
{
    return mClassCosts[cell & kClassMask] + ((cell & kNeedsKana) && !afterKana ? mWeights.oddNeighbour : 0);
}

long JapaneseReadingCost::Utf8(QByteArrayView bytes) const
{
    const Cp932Table& table = Cp932Table::Get();
    QVarLengthArray<char32_t, 256> cps;
    for (qsizetype i = 0; i < bytes.size();) {
        char32_t cp = 0;
        i += Utf8At(bytes, i, cp);
        cps.append(cp);
    }
    qsizetype latinCharacters = 0;
    for (char32_t cp : cps)
        latinCharacters += (cp >= 0xA0 && cp <= 0xBF) || (cp >= 0xC0 && cp < 0x250 && QChar::isLetter(cp));
    long cost = 0;
    for (qsizetype k = 0; k < cps.size(); ++k) {
        const char32_t cp = cps[k];
        if (cp < 0x80)
            continue;
        const char32_t before = k > 0 ? cps[k - 1] : 0;
        if (cp >= 0xFF61 && cp <= 0xFF9F) {
            const Byte previous = before >= 0xFF61 && before <= 0xFF9F ? static_cast<Byte>(before - 0xFF61 + 0xA1) : 0;
            cost += mHalfWidthCosts[0][HalfWidthRow(previous)][cp - 0xFF61 + 1];
        } else if (LoneLatin1SignAtLineEnd(cps, k, latinCharacters) && k >= 2 && cps[k - 2] < 0x80 &&
                   QChar::isLetterOrNumber(cps[k - 2])) {
            cost += mWeights.foreign;  // after a word; a comment of the sign alone ("' °") is the sign
        } else if (LoneGreekOrCyrillicLetterAfterAWord(cps, k)) {
            cost += mWeights.foreign;
        } else if (const uint8_t cell = table.CharacterCell(cp)) {
            cost += ClassCost(cell, (table.CharacterCell(before) & kIsKana) != 0);
            const int classCost = mClassCosts[cell & kClassMask];
            if (classCost > mWeights.wordLetter && InWordOfItsScript(cps, k))
                cost -= classCost - mWeights.wordLetter;  // a Greek or Cyrillic word
        } else {
            cost += ForeignCost(mWeights, cps, k, latinCharacters);
        }
    }
    return cost;
}

long JapaneseReadingCost::ShiftJis(QByteArrayView bytes, Against against) const
{
    const Byte* const p = reinterpret_cast<const Byte*>(bytes.data());
    return against == Against::EucJp ? ShiftJisCost<true>(p, bytes.size()) : ShiftJisCost<false>(p, bytes.size());
}

long JapaneseReadingCost::KanjiOverHalfWidthWords(QByteArrayView bytes)
{
    long halfBits = 0;
    int before = 0;         // the half-width letter before, in the Shift-JIS reading (HalfWidthRow), 0 for none
    qsizetype runFrom = 0;  // where the run of such kanji began
    const qsizetype n = bytes.size();
    auto endRun = [&](qsizetype at) {
        if (before != 0)
            halfBits += KanjiWords::RunHalfBits(bytes, runFrom, at) - kKatakanaBigrams[before][kWordEnd];
        before = 0;
    };
    const Byte* const p = reinterpret_cast<const Byte*>(bytes.data());
    for (qsizetype i = 0; i < n;) {
        if (p[i] < 0x80) {
            endRun(i);
            i = AsciiEnd(p, i + 1, n);
            continue;
        }
        // The kanji from here, each after the one before: pairs of half-width letters (only they
        // can be such kanji), whose table says which are.
        int pair;
        while (i + 1 < n && IsHalfWidthKana(p[i]) && IsHalfWidthKana(p[i + 1]) &&
               (pair = kKanjiPairs.halfBits[p[i] - 0xA0][p[i + 1] - 0xA0]) != kNotKanji) {
            if (before == 0)
                runFrom = i;
            halfBits += pair - kKatakanaBigrams[before][p[i] - 0xA1];
            before = p[i + 1] - 0xA0;
            i += 2;
        }
        if (i == n || p[i] < 0x80)
            continue;
        // A byte that starts no such kanji: it and the byte after it where they would be an
        // EUC-JP pair.
        endRun(i);
        i += p[i] >= 0xA1 && p[i] <= 0xFE && i + 1 < n ? 2 : 1;
    }
    endRun(n);
    return halfBits;
}

long JapaneseReadingCost::EucJp(QByteArrayView bytes) const
{
    long cost = 0;
    Byte halfWidthBefore = 0;
    bool kanaBefore = false;
    const qsizetype n = bytes.size();
    const Byte* const p = reinterpret_cast<const Byte*>(bytes.data());
    for (qsizetype i = 0; i < n;) {
        const Byte b = p[i];
        const Byte next = i + 1 < n ? p[i + 1] : 0;
        if (b < 0x80) {
            halfWidthBefore = 0;
            kanaBefore = false;
            i = AsciiEnd(p, i + 1, n);
        } else if (b >= 0xA1 && b <= 0xFE && next >= 0xA1 && next <= 0xFE) {
            // The run of such characters from here, each after the one before.
            bool afterKana = kanaBefore;
            do {
                const uint32_t both = mEucJpPairCosts[p[i] - 0xA1][p[i + 1] - 0xA1];
                const uint32_t e = afterKana ? both >> 16 : both & 0xFFFF;
                cost += e >> 1;
                afterKana = (e & 1) != 0;
                i += 2;
            } while (i + 1 < n && p[i] - 0xA1u <= 0xFE - 0xA1 && p[i + 1] - 0xA1u <= 0xFE - 0xA1);  // both A1..FE
            kanaBefore = afterKana;
            halfWidthBefore = 0;
        } else if (b == 0x8E && next >= 0xA1 && next <= 0xDF) {
            cost += mHalfWidthCosts[0][HalfWidthRow(halfWidthBefore)][next - 0xA0];
            halfWidthBefore = next;
            kanaBefore = false;
            i += 2;
        } else if (b == 0x8F && i + 2 < n && next >= 0xA1 && next <= 0xFE) {
            cost += mWeights.rarest;  // JIS X 0212
            halfWidthBefore = 0;
            kanaBefore = false;
            i += 3;
        } else {
            cost += mWeights.foreign;
            ++i;
        }
    }
    return cost;
}

} // namespace ZylAction
