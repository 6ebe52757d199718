#include "shared/KanjiWords.h"

#include <QVarLengthArray>

#include <algorithm>
#include <cstdint>
#include <string_view>
#include <vector>

namespace ZylAction {

namespace {

using Byte = unsigned char;

#include "shared/KanjiWordTable.inc"

// The table writes a half-width byte A1..DF as the character 0x30..0x6E; a word packs into a
// number six bits a byte, with its length above, so that words compare as numbers.
constexpr int kLengthShift = 58;

bool IsHalfWidth(Byte b) { return b >= 0xA1 && b <= 0xDF; }

uint64_t Packed(QByteArrayView bytes)
{
    uint64_t key = static_cast<uint64_t>(bytes.size()) << kLengthShift;
    for (qsizetype k = 0; k < bytes.size(); ++k)
        key |= static_cast<uint64_t>(static_cast<Byte>(bytes[k]) - 0xA1) << (6 * k);
    return key;
}

// The table's words as the bytes they stand for.
QByteArray Unshifted(std::string_view written)
{
    QByteArray bytes(static_cast<qsizetype>(written.size()), Qt::Uninitialized);
    for (size_t k = 0; k < written.size(); ++k)
        bytes[static_cast<qsizetype>(k)] = static_cast<char>(static_cast<Byte>(written[k]) + 0x71);
    return bytes;
}

struct Words {
    std::vector<uint64_t> kanji;     // packed, sorted
    std::vector<uint64_t> katakana;  // packed, sorted
};

const Words& Table()
{
    static const Words words = [] {
        Words w;
        for (int n = 2; n <= 4; ++n) {
            const std::string_view all = kKanjiWords[n - 2];
            const size_t width = 2 * static_cast<size_t>(n);
            for (size_t at = 0; at + width <= all.size(); at += width)
                w.kanji.push_back(Packed(Unshifted(all.substr(at, width))));
        }
        std::string_view rest = kKnownKatakanaWords;
        while (!rest.empty()) {
            const size_t space = rest.find(' ');
            if (space > 0)
                w.katakana.push_back(Packed(Unshifted(rest.substr(0, space))));
            rest.remove_prefix(space == std::string_view::npos ? rest.size() : space + 1);
        }
        std::sort(w.kanji.begin(), w.kanji.end());
        std::sort(w.katakana.begin(), w.katakana.end());
        return w;
    }();
    return words;
}

bool Holds(const std::vector<uint64_t>& words, QByteArrayView bytes)
{
    return std::binary_search(words.begin(), words.end(), Packed(bytes));
}

} // namespace

bool KanjiWords::SplitsIntoWords(QByteArrayView run)
{
    const std::vector<uint64_t>& words = Table().kanji;
    const qsizetype kanji = run.size() / 2;
    QVarLengthArray<bool, 64> reached(kanji + 1, false);
    reached[0] = true;
    for (qsizetype i = 0; i < kanji; ++i) {
        if (!reached[i])
            continue;
        for (qsizetype n = 2; n <= 4 && i + n <= kanji; ++n)
            if (!reached[i + n] && Holds(words, run.sliced(2 * i, 2 * n)))
                reached[i + n] = true;
    }
    return reached[kanji];
}

bool KanjiWords::IsKnownKatakanaWord(QByteArrayView letters)
{
    return letters.size() <= kLongestKnownKatakanaWord && Holds(Table().katakana, letters);
}

long KanjiWords::RunHalfBits(QByteArrayView bytes, qsizetype from, qsizetype to)
{
    if (to - from < 4)
        return 0;
    if (!SplitsIntoWords(bytes.sliced(from, to - from)))
        return -kNoKanjiWordsHalfBits;
    // The letters around the run, as far as a known word could reach (a long run of them is not
    // walked to its ends).
    auto halfWidth = [&](qsizetype i) { return IsHalfWidth(static_cast<Byte>(bytes[i])); };
    while (from > 0 && halfWidth(from - 1) && to - from <= kLongestKnownKatakanaWord)
        --from;
    while (to < bytes.size() && halfWidth(to) && to - from <= kLongestKnownKatakanaWord)
        ++to;
    return IsKnownKatakanaWord(bytes.sliced(from, to - from)) ? 0 : -kKanjiWordsHalfBits;
}

} // namespace ZylAction
