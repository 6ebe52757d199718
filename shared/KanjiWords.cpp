#include "shared/KanjiWords.h"

#include <cstdint>
#include <string_view>
#include <vector>

namespace ZylAction {

namespace {

using Byte = unsigned char;

#include "shared/KanjiWordTable.inc"

// The table writes a half-width byte A1..DF as the character 0x30..0x6E; a word packs into a
// number six bits a byte, with its length above, so that a word is one number to look up.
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

// Packed words in a table of twice as many slots as words, found at their hash or after it.
class PackedWordSet {
public:
    explicit PackedWordSet(const std::vector<uint64_t>& words)
    {
        int bits = 4;
        while ((size_t{1} << bits) < 2 * words.size())
            ++bits;
        mShift = 64 - bits;
        mSlots.assign(size_t{1} << bits, 0);
        for (uint64_t word : words) {
            size_t at = Slot(word);
            while (mSlots[at] != 0 && mSlots[at] != word)
                at = (at + 1) & (mSlots.size() - 1);
            mSlots[at] = word;
        }
    }
    bool Contains(uint64_t word) const
    {
        for (size_t at = Slot(word);; at = (at + 1) & (mSlots.size() - 1)) {
            if (mSlots[at] == word)
                return true;
            if (mSlots[at] == 0)
                return false;  // a packed word is never 0: its length is in it
        }
    }

private:
    size_t Slot(uint64_t word) const { return static_cast<size_t>((word * 0x9E3779B97F4A7C15ull) >> mShift); }
    int mShift = 0;
    std::vector<uint64_t> mSlots;
};

// The words of the table written as a string: fixed-width ones, or ones between spaces.
std::vector<uint64_t> FixedWidthWords(std::string_view all, size_t width)
{
    std::vector<uint64_t> words;
    for (size_t at = 0; at + width <= all.size(); at += width)
        words.push_back(Packed(Unshifted(all.substr(at, width))));
    return words;
}
std::vector<uint64_t> SpacedWords(std::string_view all)
{
    std::vector<uint64_t> words;
    while (!all.empty()) {
        const size_t space = all.find(' ');
        if (space > 0)
            words.push_back(Packed(Unshifted(all.substr(0, space))));
        all.remove_prefix(space == std::string_view::npos ? all.size() : space + 1);
    }
    return words;
}

const PackedWordSet& KanjiWordSet()
{
    static const PackedWordSet words = [] {
        std::vector<uint64_t> all;
        for (int n = 2; n <= 4; ++n) {
            const std::vector<uint64_t> ofLength = FixedWidthWords(kKanjiWords[n - 2], 2 * static_cast<size_t>(n));
            all.insert(all.end(), ofLength.begin(), ofLength.end());
        }
        return PackedWordSet(all);
    }();
    return words;
}

const PackedWordSet& KatakanaWordSet()
{
    static const PackedWordSet words(SpacedWords(kKnownKatakanaWords));
    return words;
}

} // namespace

bool KanjiWords::SplitsIntoWords(QByteArrayView run)
{
    const PackedWordSet& words = KanjiWordSet();
    const qsizetype kanji = run.size() / 2;
    // Which of the kanji from i to i + 4 a split into words reaches (bit k for i + k): a word is
    // at most four long, so where none is reached no split goes further.
    unsigned reached = 1;
    for (qsizetype i = 0; i < kanji; ++i, reached >>= 1) {
        if (reached == 0)
            return false;
        if (!(reached & 1))
            continue;
        for (qsizetype n = 2; n <= 4 && i + n <= kanji; ++n)
            if (!(reached & (1u << n)) && words.Contains(Packed(run.sliced(2 * i, 2 * n))))
                reached |= 1u << n;
    }
    return (reached & 1) != 0;
}

bool KanjiWords::IsKnownKatakanaWord(QByteArrayView letters)
{
    return letters.size() <= kLongestKnownKatakanaWord && KatakanaWordSet().Contains(Packed(letters));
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
