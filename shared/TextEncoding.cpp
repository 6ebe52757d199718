#include "shared/TextEncoding.h"

#include <QSet>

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
    char32_t cp;
    for (qsizetype i = 0; i < s.size();) {
        const int len = Utf8Sequence(s, i, cp);
        if (len == 0)
            return false;
        i += len;
    }
    return true;
}

constexpr long kBroken = -10;     // a byte that starts no valid sequence
constexpr long kUnassigned = -5;  // a pair in a row of JIS X 0208 that holds nothing

// What a two-byte character of JIS row (ku) 1 to 120 says about the text being Japanese.
long RowScore(int row)
{
    if (row == 4 || row == 5)        // hiragana, katakana
        return 3;
    if (row == 1)                    // Japanese punctuation 、。「」
        return 2;
    if (row >= 16 && row <= 47)      // level-1 kanji
        return 2;
    if (row == 2 || row == 3 || row == 13 || (row >= 48 && row <= 84))  // symbols, full-width
        return 1;                    // letters, NEC specials, level-2 kanji
    if ((row >= 6 && row <= 8) || (row >= 89 && row <= 92) || (row >= 115 && row <= 119))
        return 0;                    // Greek, Cyrillic, box drawing, the IBM extensions
    return kUnassigned;
}

long ScoreShiftJis(QByteArrayView s)
{
    long score = 0;
    const qsizetype n = s.size();
    for (qsizetype i = 0; i < n;) {
        const Byte b = static_cast<Byte>(s[i]);
        if (b < 0x80) {
            ++i;
        } else if (b >= 0xA1 && b <= 0xDF) {
            // Half-width katakana; the half-width punctuation A1..A5 says little.
            score += b >= 0xA6 ? 1 : 0;
            ++i;
        } else if (((b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC)) && i + 1 < n) {
            const Byte t = static_cast<Byte>(s[i + 1]);
            if ((t >= 0x40 && t <= 0x7E) || (t >= 0x80 && t <= 0xFC)) {
                int row = (b <= 0x9F ? (b - 0x81) : (b - 0xC1)) * 2 + 1;
                if (t >= 0x9F)
                    ++row;
                score += RowScore(row);
                i += 2;
            } else {
                score += kBroken;
                ++i;
            }
        } else {
            score += kBroken;
            ++i;
        }
    }
    return score;
}

bool IsEucByte(Byte b) { return b >= 0xA1 && b <= 0xFE; }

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
            score += RowScore(b - 0xA0);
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

struct ConverterCloser {
    void operator()(UConverter* c) const { ucnv_close(c); }
};
using Converter = std::unique_ptr<UConverter, ConverterCloser>;

Converter OpenConverter(const char* name)
{
    UErrorCode err = U_ZERO_ERROR;
    Converter c(ucnv_open(name, &err));
    if (U_FAILURE(err))
        return nullptr;
    return c;
}

// The bytes through an ICU converter; false when there is no such converter.
bool IcuDecode(const char* name, QByteArrayView bytes, QString& out)
{
    Converter cnv = OpenConverter(name);
    if (!cnv)
        return false;
    out.clear();
    if (bytes.isEmpty())
        return true;
    // These converters never make more UTF-16 units than they read bytes; the loop copes anyway.
    out.resize(bytes.size() + 16);
    const char* src = bytes.data();
    const char* const srcEnd = src + bytes.size();
    qsizetype used = 0;
    for (;;) {
        UChar* const base = reinterpret_cast<UChar*>(out.data());
        UChar* target = base + used;
        UErrorCode err = U_ZERO_ERROR;
        ucnv_toUnicode(cnv.get(), &target, base + out.size(), &src, srcEnd, nullptr, true, &err);
        used = target - base;
        if (err == U_BUFFER_OVERFLOW_ERROR) {
            out.resize(out.size() * 2);
            continue;
        }
        break;
    }
    out.truncate(used);
    return true;
}

// Characters that CP932 holds under another code point: the JIS look-alikes that a Mac or an
// EUC-JP text spells differently. They are written as the CP932 character they stand for.
char16_t Cp932Form(char16_t c)
{
    switch (c) {
    case 0x301C: return 0xFF5E;  // WAVE DASH -> FULLWIDTH TILDE
    case 0x2212: return 0xFF0D;  // MINUS SIGN -> FULLWIDTH HYPHEN-MINUS
    case 0x2016: return 0x2225;  // DOUBLE VERTICAL LINE -> PARALLEL TO
    case 0x2014: return 0x2015;  // EM DASH -> HORIZONTAL BAR
    case 0x00A2: return 0xFFE0;  // CENT SIGN -> FULLWIDTH CENT SIGN
    case 0x00A3: return 0xFFE1;  // POUND SIGN -> FULLWIDTH POUND SIGN
    case 0x00AC: return 0xFFE2;  // NOT SIGN -> FULLWIDTH NOT SIGN
    case 0x00A6: return 0xFFE4;  // BROKEN BAR -> FULLWIDTH BROKEN BAR
    case 0x00A5: return 0x005C;  // YEN SIGN -> 0x5C, the yen of a Japanese system
    case 0x203E: return 0x007E;  // OVERLINE -> 0x7E
    default: return c;
    }
}

struct UnmappableLog {
    QString* text;
    QSet<char32_t> seen;
};

// Writes "?" for a character that the converter cannot hold and notes the character.
void OnUnmappable(const void* context, UConverterFromUnicodeArgs* args, const UChar*, int32_t,
                  UChar32 codePoint, UConverterCallbackReason reason, UErrorCode* err)
{
    if (reason != UCNV_UNASSIGNED && reason != UCNV_ILLEGAL && reason != UCNV_IRREGULAR)
        return;
    auto* log = static_cast<UnmappableLog*>(const_cast<void*>(context));
    const char32_t cp = codePoint < 0 ? 0xFFFD : static_cast<char32_t>(codePoint);
    if (!log->seen.contains(cp)) {
        log->seen.insert(cp);
        log->text->append(QString::fromUcs4(&cp, 1));
    }
    *err = U_ZERO_ERROR;
    ucnv_cbFromUWriteBytes(args, "?", 1, 0, err);
}

} // namespace

JapaneseEncoding TextEncoding::Guess(QByteArrayView bytes)
{
    if (bytes.isEmpty())
        return JapaneseEncoding::None;
    if (IsSevenBit(bytes))
        return HasJisEscape(bytes) ? JapaneseEncoding::ISO2022JP : JapaneseEncoding::None;
    if (bytes.startsWith("\xEF\xBB\xBF") || IsValidUtf8(bytes))
        return JapaneseEncoding::UTF8;

    const long sjis = ScoreShiftJis(bytes);
    const long euc = ScoreEucJp(bytes);
    const long utf8 = ScoreUtf8(bytes);
    if (sjis >= euc && sjis >= utf8)
        return JapaneseEncoding::ShiftJIS;
    if (euc >= utf8)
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
        if (IcuDecode(name, bytes, text))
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
    Converter cnv = OpenConverter(ConverterName(JapaneseEncoding::ShiftJIS));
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
    QString mapped;
    mapped.reserve(text.size());
    for (QChar c : text)
        if (c.unicode() != 0xFEFF)
            mapped.append(QChar(Cp932Form(c.unicode())));
    if (mapped.isEmpty())
        return result;
    UnmappableLog log{&result.unmappable, {}};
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
