#include "shared/TextEncoding.h"

#include "shared/Cp932Table.h"
#include "shared/HalfWidthKana.h"
#include "shared/IcuConverter.h"
#include "shared/JapaneseReadingCost.h"

#include <QSet>
#include <QVarLengthArray>

#include <unicode/ucnv.h>
#include <unicode/ucnv_cb.h>

#include <memory>

namespace ZylAction {

namespace {

using Byte = unsigned char;

// ---------------------------------------------------------------------------------------------
// The guess

bool HasJisEscape(QByteArrayView s)
{
    for (qsizetype i = 0; i + 2 < s.size(); ++i) {
        if (s[i] != '\x1b')
            continue;
        const char a = s[i + 1];
        const char b = s[i + 2];
        if (a == '$' && (b == '@' || b == 'B'))
            return true;
        if (a == '(' && b == 'I')
            return true;
        if (a == '$' && b == '(' && i + 3 < s.size() && s[i + 3] == 'D')
            return true;
    }
    return false;
}

bool IsSevenBit(QByteArrayView s)
{
    for (char c : s)
        if (static_cast<Byte>(c) >= 0x80)
            return false;
    return true;
}

// Length of the valid UTF-8 sequence at i and its code point; 0 when the bytes there are not
// one (overlong forms, surrogates and values above U+10FFFF are not).
int Utf8Sequence(QByteArrayView s, qsizetype i, char32_t& cp)
{
    const Byte b = static_cast<Byte>(s[i]);
    int len;
    char32_t min;
    if (b < 0x80) {
        cp = b;
        return 1;
    } else if (b >= 0xC2 && b <= 0xDF) {
        len = 2, cp = b & 0x1F, min = 0x80;
    } else if (b >= 0xE0 && b <= 0xEF) {
        len = 3, cp = b & 0x0F, min = 0x800;
    } else if (b >= 0xF0 && b <= 0xF4) {
        len = 4, cp = b & 0x07, min = 0x10000;
    } else {
        return 0;
    }
    if (i + len > s.size())
        return 0;
    for (int k = 1; k < len; ++k) {
        const Byte c = static_cast<Byte>(s[i + k]);
        if ((c & 0xC0) != 0x80)
            return 0;
        cp = (cp << 6) | (c & 0x3F);
    }
    if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))
        return 0;
    return len;
}

// True for the start of a UTF-8 sequence cut off by the end of the text (a lead byte and the
// continuation bytes that fit).
bool IsCutUtf8Tail(QByteArrayView s, qsizetype i)
{
    const Byte b = static_cast<Byte>(s[i]);
    const qsizetype need = (b >= 0xC2 && b <= 0xDF) ? 2 : (b >= 0xE0 && b <= 0xEF) ? 3 : (b >= 0xF0 && b <= 0xF4) ? 4 : 0;
    if (need == 0 || i + need <= s.size())
        return false;
    for (qsizetype k = i + 1; k < s.size(); ++k)
        if ((static_cast<Byte>(s[k]) & 0xC0) != 0x80)
            return false;
    return true;
}

// Valid UTF-8 to the last byte. A text whose last character is cut off is left to the scores,
// where that tail counts for nothing: otherwise a short Shift-JIS text of half-width katakana
// ("ﾃｽﾄ" is C3 BD C4) would pass for UTF-8 with a cut-off end.
bool IsValidUtf8(QByteArrayView s)
{
    const Byte* const p = reinterpret_cast<const Byte*>(s.data());
    char32_t cp;
    for (qsizetype i = 0; i < s.size();) {
        if (p[i] < 0x80) {
            i = JapaneseReadingCost::AsciiEnd(p, i + 1, s.size());
            continue;
        }
        const int len = Utf8Sequence(s, i, cp);
        if (len == 0)
            return false;
        i += len;
    }
    return true;
}

// The margins by which one reading must be likelier than another before it wins are weights
// (GuessWeights): a doubtful text reads as the UTF-8 it is, by a margin that grows with each
// multi-byte sequence (bytes of another encoding are seldom valid UTF-8, and ever more seldom
// the more such sequences they hold); words of half-width katakana, which the app's own files
// hold, are EUC-JP kanji byte for byte, and the kanji win only where they are plainly the likelier
// text: the Shift-JIS reading is odd (rare kanji beside half-width katakana, a stray small kana
// or mark), or its letters are unlike a katakana word where the kanji are common ones
// (JapaneseReadingCost::KanjiOverHalfWidthWords).

// The multi-byte sequences of valid UTF-8: its lead bytes.
long Utf8MultiByteSequences(QByteArrayView s)
{
    long n = 0;
    for (char c : s)
        n += static_cast<Byte>(c) >= 0xC0;
    return n;
}

constexpr long kBroken = -10;     // a byte that starts no valid sequence
constexpr long kUnassigned = Cp932Table::kUnassigned;  // a code that CP932 leaves empty

bool IsHalfWidthKanaLetter(Byte b) { return b >= 0xA6 && b <= 0xDD; }

// What a half-width katakana byte (A1..DF) says, given the byte before it. Half-width katakana
// is common in the comments of these programs, so it weighs: each letter as much as a symbol,
// and the signs that only katakana words have (the long-vowel mark after a letter, a voiced or
// half-voiced mark after a letter that takes it) as much as kana. The half-width punctuation
// A1..A5 says nothing: those bytes lead the hiragana and katakana rows of EUC-JP.
long HalfWidthKanaScore(Byte b, Byte before)
{
    if (b == 0xB0)                                   // ｰ
        return IsHalfWidthKanaLetter(before) || before == 0xDE || before == 0xDF ? 3 : 1;
    if (b == 0xDE)                                   // ﾞ
        return TakesVoicedMark(before) ? 3 : 0;
    if (b == 0xDF)                                   // ﾟ
        return TakesHalfVoicedMark(before) ? 3 : 0;
    return IsHalfWidthKanaLetter(b) ? 1 : 0;
}

struct ShiftJisReading {
    long score = 0;            // with kScored only: what the guess makes of bytes no reading reads cleanly
    bool clean = true;         // no broken byte and no pair that CP932 leaves empty
    bool userDefined = false;  // it holds a user-defined character (lead F0..F9)
    bool halfWidth = false;    // it holds half-width katakana
};

template <bool kScored>
ShiftJisReading ReadShiftJis(QByteArrayView s)
{
    const Cp932Table& cells = Cp932Table::Get();
    ShiftJisReading r;
    const qsizetype n = s.size();
    const Byte* const p = reinterpret_cast<const Byte*>(s.data());
    Byte before = 0;
    for (qsizetype i = 0; i < n;) {
        const Byte b = p[i];
        if (b < 0x80) {
            i = JapaneseReadingCost::AsciiEnd(p, i + 1, n);
            before = p[i - 1];  // the byte the next one follows
            continue;
        } else if (b >= 0xA1 && b <= 0xDF) {
            if constexpr (kScored)
                r.score += HalfWidthKanaScore(b, before);
            r.halfWidth = true;
            ++i;
            // Unscored, a run of half-width katakana says nothing more: it is passed over.
            if (!kScored && i < n && p[i] >= 0xA1 && p[i] <= 0xDF)
                i = JapaneseReadingCost::RunEnd<0xA1, 0xDF>(p, i + 1, n);
        } else if (((b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC)) && i + 1 < n) {
            const Byte t = static_cast<Byte>(s[i + 1]);
            if ((t >= 0x40 && t <= 0x7E) || (t >= 0x80 && t <= 0xFC)) {
                const long score = cells.Score(b, t);
                if constexpr (kScored)
                    r.score += score;
                r.clean = r.clean && score != kUnassigned;
                r.userDefined = r.userDefined || Cp932Table::IsUserDefined(b);
                i += 2;
            } else {
                r.score += kBroken;
                r.clean = false;
                ++i;
            }
        } else {
            r.score += kBroken;
            r.clean = false;
            ++i;
        }
        before = b;
    }
    return r;
}

bool IsEucByte(Byte b) { return b >= 0xA1 && b <= 0xFE; }

// True when the bytes hold an EUC-JP pair of hiragana or katakana (rows 4 and 5), which
// Japanese text in EUC-JP hardly ever lacks.
bool HasEucKana(QByteArrayView s)
{
    for (qsizetype i = 0; i + 1 < s.size(); ++i) {
        const Byte b = static_cast<Byte>(s[i]);
        if (b < 0x80)
            continue;
        if ((b == 0xA4 || b == 0xA5) && IsEucByte(static_cast<Byte>(s[i + 1])))
            return true;
        ++i;  // the second byte of a pair (or of a broken one: it decides nothing here)
    }
    return false;
}

// True when the EUC-JP reading of the bytes holds two or more two-byte characters of JIS X 0208.
bool HasTwoEucJpPairs(QByteArrayView s)
{
    int n = 0;
    for (qsizetype i = 0; i + 1 < s.size(); ++i) {
        if (!IsEucByte(static_cast<Byte>(s[i])) || !IsEucByte(static_cast<Byte>(s[i + 1])))
            continue;
        if (++n == 2)
            return true;
        ++i;
    }
    return false;
}

// True when every byte above 7F is part of an EUC-JP character.
bool IsCleanEucJp(QByteArrayView s)
{
    const qsizetype n = s.size();
    const Byte* const p = reinterpret_cast<const Byte*>(s.data());
    for (qsizetype i = 0; i < n;) {
        const Byte b = p[i];
        const Byte next = i + 1 < n ? p[i + 1] : 0;
        if (b < 0x80) {
            i = JapaneseReadingCost::AsciiEnd(p, i + 1, n);
        } else if (IsEucByte(b) && IsEucByte(next)) {
            i += 2;
            if (i + 1 < n && IsEucByte(p[i]) && IsEucByte(p[i + 1]))
                i = JapaneseReadingCost::EucPairsEnd(p, i, n);  // a run of pairs, passed over as one
        } else if (b == 0x8E && next >= 0xA1 && next <= 0xDF) {
            i += 2;
        } else if (b == 0x8F && IsEucByte(next) && i + 2 < n && IsEucByte(static_cast<Byte>(s[i + 2]))) {
            i += 3;
        } else {
            return false;
        }
    }
    return true;
}

long ScoreEucJp(QByteArrayView s)
{
    long score = 0;
    const qsizetype n = s.size();
    for (qsizetype i = 0; i < n;) {
        const Byte b = static_cast<Byte>(s[i]);
        if (b < 0x80) {
            ++i;
        } else if (b == 0x8E && i + 1 < n && static_cast<Byte>(s[i + 1]) >= 0xA1
                   && static_cast<Byte>(s[i + 1]) <= 0xDF) {
            i += 2;                  // half-width katakana: rare in EUC-JP, no evidence
        } else if (b == 0x8F && i + 2 < n && IsEucByte(static_cast<Byte>(s[i + 1]))
                   && IsEucByte(static_cast<Byte>(s[i + 2]))) {
            i += 3;                  // JIS X 0212
        } else if (IsEucByte(b) && i + 1 < n && IsEucByte(static_cast<Byte>(s[i + 1]))) {
            score += Cp932Table::RowScore(b - 0xA0);
            i += 2;
        } else {
            score += kBroken;
            ++i;
        }
    }
    return score;
}

long ScoreUtf8(QByteArrayView s)
{
    long score = 0;
    for (qsizetype i = 0; i < s.size();) {
        char32_t cp = 0;
        const int len = Utf8Sequence(s, i, cp);
        if (len == 0 && IsCutUtf8Tail(s, i))
            break;                   // the last character cut off: no evidence either way
        if (len == 0) {
            score += kBroken;
            ++i;
            continue;
        }
        if (cp >= 0x3040 && cp <= 0x30FF)
            score += 3;
        else if ((cp >= 0x3000 && cp <= 0x303F) || (cp >= 0x4E00 && cp <= 0x9FFF))
            score += 2;
        else if (cp >= 0xFF00 && cp <= 0xFFEF)
            score += 1;
        i += len;
    }
    return score;
}

// ---------------------------------------------------------------------------------------------
// ICU

IcuConverter OpenConverter(const char* name)
{
    UErrorCode err = U_ZERO_ERROR;
    IcuConverter c(ucnv_open(name, &err));
    if (U_FAILURE(err))
        return nullptr;
    return c;
}

// Appends the bytes as decoded by the converter, which starts afresh.
void AppendDecoded(UConverter* cnv, QByteArrayView bytes, QString& out)
{
    if (bytes.isEmpty())
        return;
    ucnv_reset(cnv);
    // These converters never make more UTF-16 units than they read bytes; the loop copes anyway.
    const qsizetype start = out.size();
    out.resize(start + bytes.size() + 16);
    const char* src = bytes.data();
    const char* const srcEnd = src + bytes.size();
    qsizetype used = start;
    for (;;) {
        UChar* const base = reinterpret_cast<UChar*>(out.data());
        UChar* target = base + used;
        UErrorCode err = U_ZERO_ERROR;
        ucnv_toUnicode(cnv, &target, base + out.size(), &src, srcEnd, nullptr, true, &err);
        used = target - base;
        if (err == U_BUFFER_OVERFLOW_ERROR) {
            out.resize(out.size() * 2);
            continue;
        }
        break;
    }
    out.truncate(used);
}

bool IsPassedControl(char c) { return c == '\x1A' || c == '\x1C' || c == '\x7F'; }

// The bytes through an ICU converter; false when there is no such converter. With
// `passControls` (for stateless converters) the control bytes 1A, 1C and 7F are taken as the
// characters they are, whatever the converter's table says, and what the converter writes for a
// byte it cannot read (its substitute, U+001A) becomes U+FFFD.
bool IcuDecode(const char* name, QByteArrayView bytes, QString& out, bool passControls = false)
{
    IcuConverter cnv = OpenConverter(name);
    if (!cnv)
        return false;
    out.clear();
    if (!passControls) {
        AppendDecoded(cnv.get(), bytes, out);
        return true;
    }
    qsizetype from = 0;
    for (qsizetype i = 0; i <= bytes.size(); ++i) {
        if (i < bytes.size() && !IsPassedControl(bytes[i]))
            continue;
        const qsizetype segmentStart = out.size();
        AppendDecoded(cnv.get(), bytes.sliced(from, i - from), out);
        for (qsizetype k = segmentStart; k < out.size(); ++k)
            if (out[k] == QChar(0x1A))
                out[k] = QChar(0xFFFD);
        if (i < bytes.size())
            out.append(QChar(static_cast<unsigned char>(bytes[i])));
        from = i + 1;
    }
    return true;
}

// The control bytes 1A, 1C and 7F are the same characters in every encoding here, but ICU's
// "windows-31j" (an IBM table) turns them round (1A reads as U+001C, 1C as U+007F, 7F as
// U+001A, and back), so that a program ending in Ctrl-Z would be saved ending in 7F. What the
// converter makes of each of them is asked once, and the text to encode is mended before it;
// reading passes them by the converter (IcuDecode), so they pass through unchanged both ways.
struct ControlMap {
    char16_t decoded[3] = {0x1A, 0x1C, 0x7F};  // what the converter reads 1A, 1C, 7F as
};
constexpr char16_t kControls[3] = {0x1A, 0x1C, 0x7F};

ControlMap AskControlMap(const char* name);

const ControlMap& ShiftJisControls()
{
    static const ControlMap map = AskControlMap("windows-31j");
    return map;
}

// The character to hand the converter so that it writes the control byte `c`.
char16_t ControlForConverter(const ControlMap& map, char16_t c)
{
    for (int k = 0; k < 3; ++k)
        if (kControls[k] == c)
            return map.decoded[k];
    return c;
}

struct UnmappableLog {
    QString* text;
    QSet<char32_t> seen;
    void Note(char32_t cp)
    {
        if (!seen.contains(cp)) {
            seen.insert(cp);
            text->append(QString::fromUcs4(&cp, 1));
        }
    }
};

// Writes "?" for a character that the converter cannot hold and notes the character.
void OnUnmappable(const void* context, UConverterFromUnicodeArgs* args, const UChar*, int32_t,
                  UChar32 codePoint, UConverterCallbackReason reason, UErrorCode* err)
{
    if (reason != UCNV_UNASSIGNED && reason != UCNV_ILLEGAL && reason != UCNV_IRREGULAR)
        return;
    auto* log = static_cast<UnmappableLog*>(const_cast<void*>(context));
    const char32_t cp = codePoint < 0 ? 0xFFFD : static_cast<char32_t>(codePoint);
    log->Note(cp);
    *err = U_ZERO_ERROR;
    ucnv_cbFromUWriteBytes(args, "?", 1, 0, err);
}

ControlMap AskControlMap(const char* name)
{
    ControlMap map;
    QString text;
    if (IcuDecode(name, QByteArrayView("\x1A\x1C\x7F", 3), text) && text.size() == 3) {
        bool permutation = true;
        for (QChar c : text)
            permutation = permutation && (c == QChar(0x1A) || c == QChar(0x1C) || c == QChar(0x7F));
        if (permutation)
            for (int k = 0; k < 3; ++k)
                map.decoded[k] = text[k].unicode();
    }
    return map;
}

// For bytes that read cleanly as both Shift-JIS and EUC-JP: true where the EUC-JP reading is
// plainly the likelier text. EUC-JP pairs that are neither kana nor two or more of them are what
// half-width katakana and kanji of Shift-JIS look like ('ｱｲ is the EUC-JP 院, 'Go ﾘｽ is 'Go 林):
// unless the EUC-JP reading holds kana, or two or more pairs beside half-width katakana in the
// Shift-JIS reading, or that reading holds a user-defined character, it must be likelier by a
// further margin. Then the kanji win where they are plainly likelier than the string of
// half-width katakana and rare kanji that Shift-JIS makes of them ('移動 in EUC-JP is 'ｰﾜﾆｰ,
// '使用 is 'ｻﾈﾍﾑ, letters no katakana word strings together; '発生 is 'ﾈｯﾀｸ, where the kanji are a
// word and the letters none; '上に移動 is 'ｾ螟ﾋｰﾜﾆｰ).
bool EucJpOverShiftJis(const JapaneseReadingCost& costs, QByteArrayView bytes, const ShiftJisReading& reading, long eucCost)
{
    const GuessWeights& w = costs.Weights();
    const bool lonePair = !reading.userDefined && !(reading.halfWidth && HasTwoEucJpPairs(bytes)) && !HasEucKana(bytes);
    const long margin = w.eucJpMargin + (lonePair ? w.eucJpLonePairMargin : 0);
    return eucCost + margin + JapaneseReadingCost::KanjiOverHalfWidthWords(bytes) <
           costs.ShiftJis(bytes, JapaneseReadingCost::Against::EucJp);
}

} // namespace

JapaneseEncoding TextEncoding::Guess(QByteArrayView bytes)
{
    return Guess(bytes, JapaneseReadingCost::Fitted());
}

JapaneseEncoding TextEncoding::Guess(QByteArrayView bytes, const JapaneseReadingCost& costs)
{
    if (bytes.isEmpty())
        return JapaneseEncoding::None;
    if (IsSevenBit(bytes))
        return HasJisEscape(bytes) ? JapaneseEncoding::ISO2022JP : JapaneseEncoding::None;
    if (bytes.startsWith("\xEF\xBB\xBF"))
        return JapaneseEncoding::UTF8;
    const bool utf8 = IsValidUtf8(bytes);
    const ShiftJisReading reading = ReadShiftJis<false>(bytes);
    const bool sjis = reading.clean;
    const bool euc = IsCleanEucJp(bytes);
    if (utf8 && !sjis)
        return JapaneseEncoding::UTF8;  // EUC-JP beats valid UTF-8 only beside a likelier Shift-JIS
    if (utf8 || sjis || euc) {
        // Every clean reading is weighed as text; one wins only where it is clearly the likelier
        // text than each other clean reading.
        const GuessWeights& w = costs.Weights();
        const long utf8Cost = utf8 ? costs.Utf8(bytes) : 0;
        const long utf8Bar = utf8 ? w.utf8Margin + w.utf8MarginPerSequence * (Utf8MultiByteSequences(bytes) - 1) : 0;
        const bool sjisOverUtf8 = sjis && (!utf8 || costs.ShiftJis(bytes) + utf8Bar <= utf8Cost);
        if (euc && (!utf8 || sjisOverUtf8)) {
            const long eucCost = costs.EucJp(bytes);
            const bool overUtf8 = !utf8 || eucCost + utf8Bar <= utf8Cost;
            if (overUtf8 && (!sjis || EucJpOverShiftJis(costs, bytes, reading, eucCost)))
                return JapaneseEncoding::EUCJP;
        }
        if (sjisOverUtf8)
            return JapaneseEncoding::ShiftJIS;
        if (utf8)
            return JapaneseEncoding::UTF8;
    }

    // No reading is clean: each of Shift-JIS, EUC-JP and UTF-8 reads the bytes and scores what
    // it finds; a tie goes to Shift-JIS, then EUC-JP.
    const long sjisScore = ReadShiftJis<true>(bytes).score;
    const long eucScore = ScoreEucJp(bytes);
    const long utf8Score = ScoreUtf8(bytes);
    if (sjisScore >= eucScore && sjisScore >= utf8Score)
        return JapaneseEncoding::ShiftJIS;
    if (eucScore >= utf8Score)
        return JapaneseEncoding::EUCJP;
    return JapaneseEncoding::UTF8;
}

const char* TextEncoding::ConverterName(JapaneseEncoding encoding)
{
    switch (encoding) {
    case JapaneseEncoding::ISO2022JP: return "ISO_2022,locale=ja,version=4";
    case JapaneseEncoding::EUCJP: return "EUC-JP";
    case JapaneseEncoding::ShiftJIS: return "windows-31j";
    case JapaneseEncoding::None:
    case JapaneseEncoding::UTF8: break;
    }
    return nullptr;
}

QString TextEncoding::Name(JapaneseEncoding encoding)
{
    switch (encoding) {
    case JapaneseEncoding::None: return QStringLiteral("none");
    case JapaneseEncoding::ISO2022JP: return QStringLiteral("ISO-2022-JP");
    case JapaneseEncoding::UTF8: return QStringLiteral("UTF-8");
    case JapaneseEncoding::EUCJP: return QStringLiteral("EUC-JP");
    case JapaneseEncoding::ShiftJIS: return QStringLiteral("Shift-JIS");
    }
    return QString();
}

QString TextEncoding::Decode(QByteArrayView bytes, JapaneseEncoding encoding)
{
    if (const char* name = ConverterName(encoding)) {
        QString text;
        if (IcuDecode(name, bytes, text, encoding != JapaneseEncoding::ISO2022JP))
            return text;
        // No converter: the bytes stay as they are, taken as UTF-8.
    }
    if (bytes.startsWith("\xEF\xBB\xBF"))
        bytes = bytes.sliced(3);
    return QString::fromUtf8(bytes);
}

TextEncoding::ShiftJisText TextEncoding::EncodeShiftJIS(QStringView text)
{
    ShiftJisText result;
    IcuConverter cnv = OpenConverter(ConverterName(JapaneseEncoding::ShiftJIS));
    if (!cnv) {
        result.bytes = text.toUtf8();
        return result;
    }
    if (text.isEmpty())
        return result;
    // No ICU fallbacks: besides the look-alikes above they would silently write some kanji as
    // a different kanji (U+555E as U+5516), which a save must report instead.
    // A byte order mark (U+FEFF) means nothing inside a Shift-JIS file, and the converter would
    // write it as "?" without a word: it is left out, as the reader leaves it out.
    // The converter also writes a few characters that no code reads back as (U+F86F as 87 82,
    // which reads as "№"): a character that no code of CP932 reads as is reported like any other
    // it cannot hold. So every character that the bytes will not read back as is reported, either
    // as unmappable ("?") or as a look-alike (its CP932 form).
    UnmappableLog log{&result.unmappable, {}};
    const Cp932Table& table = Cp932Table::Get();
    QString mapped;
    mapped.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c.isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
            log.Note(QChar::surrogateToUcs4(c, text[++i]));  // CP932 holds nothing beyond U+FFFF
            mapped.append(QLatin1Char('?'));
            continue;
        }
        const char16_t form = Cp932Table::Form(c.unicode());
        if (form == 0xFEFF)
            continue;
        if (!c.isSurrogate() && !table.Holds(form)) {
            log.Note(form);
            mapped.append(QLatin1Char('?'));
            continue;
        }
        // A look-alike reads back as its CP932 form, not as what the text holds: reported.
        if (form != c.unicode()) {
            const TextEncoding::LookAlike lookAlike{c.unicode(), form};
            if (!result.lookAlikes.contains(lookAlike))
                result.lookAlikes.append(lookAlike);
        }
        mapped.append(QChar(ControlForConverter(ShiftJisControls(), form)));
    }
    if (mapped.isEmpty())
        return result;
    UErrorCode err = U_ZERO_ERROR;
    ucnv_setFromUCallBack(cnv.get(), OnUnmappable, &log, nullptr, nullptr, &err);

    QByteArray& out = result.bytes;
    out.resize(text.size() * 2 + 16);
    const UChar* src = reinterpret_cast<const UChar*>(mapped.utf16());
    const UChar* const srcEnd = src + mapped.size();
    qsizetype used = 0;
    for (;;) {
        char* const base = out.data();
        char* target = base + used;
        err = U_ZERO_ERROR;
        ucnv_fromUnicode(cnv.get(), &target, base + out.size(), &src, srcEnd, nullptr, true, &err);
        used = target - base;
        if (err == U_BUFFER_OVERFLOW_ERROR) {
            out.resize(out.size() * 2);
            continue;
        }
        break;
    }
    out.truncate(used);
    return result;
}

} // namespace ZylAction
