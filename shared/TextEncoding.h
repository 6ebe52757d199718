#pragma once
#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QString>
#include <QStringView>

namespace ZylAction {

class JapaneseReadingCost;

// The encodings a text file may come in. None: the text holds no sign of any of them (pure ASCII
// or empty) and is taken as UTF-8 as it is.
enum class JapaneseEncoding { None, ISO2022JP, UTF8, EUCJP, ShiftJIS };

// Text encodings of program files and pose texts. Shift-JIS is CP932 (ICU "windows-31j", with
// the NEC and IBM extensions); ICU does every conversion, except that the control bytes 1A, 1C
// and 7F pass through unchanged both ways (the ICU table turns them round). The guess is our own
// and deterministic:
//   1. empty, or 7-bit without a JIS escape: None;
//   2. 7-bit with a JIS designation (ESC $ @, ESC $ B, ESC $ ( D, ESC ( I): ISO-2022-JP;
//   3. a UTF-8 byte order mark: UTF-8;
//   4. every reading that is clean (valid UTF-8 to the last byte; Shift-JIS with no broken byte
//      and no code that CP932 leaves empty, such as 98 78; EUC-JP with every byte above 7F in
//      a character) is weighed as text, over the whole text, character by character
//      (JapaneseReadingCost: kana and level-1 kanji are common, level-2 kanji rare; a letter,
//      sign or kanji that no Shift-JIS text holds is cheap in a word of its script (a Chinese,
//      Korean, French, Armenian or Hebrew word, a sign before a digit, a letter that stands alone
//      as a word ("é", "è") as a whole comment or after a phrase of ASCII words at the end of a
//      line) and dearest alone, as is a Latin-1 sign alone after a space at the end of a line
//      even where CP932 holds it (the "°" that 'Go ﾂｰ makes), and a Greek or Cyrillic letter
//      alone after an ASCII word there (the "λ" that 'Go ﾎｻ makes); a JIS look-alike (WAVE
//      DASH, MINUS SIGN, EM DASH, ...) costs as the CP932 character it stands for; odd
//      neighbours such as a small kana after no kana count against). One reading wins only
//      where it is clearly the likelier text than each other clean reading:
//      - valid UTF-8 wins unless another reading is clearly likelier, by a margin that grows with
//        each multi-byte sequence it holds (bytes of another encoding are seldom valid UTF-8, and
//        ever more seldom the more such sequences they hold). So '前Front (27 E5 89 8D 46 ...),
//        '〜End, '错误 and « %s » stay UTF-8, while the short half-width katakana 'ﾃｽ (C3 BD,
//        "ý") and the level-2 kanji and sign '槇。 (27 EA A0 81 42, "'ꠁB") are Shift-JIS; where
//        the same bytes are two likely texts, UTF-8 wins: '謇騎 saved in Shift-JIS is byte for
//        byte the UTF-8 of '手R. Valid UTF-8 reads as EUC-JP only where both its Shift-JIS and
//        EUC-JP readings are clearly likelier than it, and the EUC-JP one than the Shift-JIS one
//        ('動物 in EUC-JP is C6 B0 CA AA, "ưʪ");
//      - against clean Shift-JIS, EUC-JP wins where it is clearly the likelier text, by a
//        further margin where it holds no kana, no two characters whose bytes Shift-JIS reads
//        with half-width katakana, and the Shift-JIS reading no user-defined character (a lone
//        EUC-JP pair is what two half-width katakana look like: 'Go ﾘｽ is 'Go 林). The
//        half-width katakana are weighed as a word (letter pairs of real katakana words) against
//        the kanji as words ('右足 in EUC-JP is 'ｱｦﾂｭ; '上に移動 is 'ｾ螟ﾋｰﾜﾆｰ);
//      a tie keeps UTF-8, then Shift-JIS: a doubtful text saves back to the bytes it came from.
//      What each character and neighbour costs and every margin are weights (GuessWeights), in
//      half-bits like the measured tables, fitted on real text by tools/fit-guess-weights.cpp;
//   5. no reading is clean: each of Shift-JIS, EUC-JP and UTF-8 reads the bytes and scores what
//      it finds: kana and Japanese punctuation score high, kanji and symbols less, half-width
//      katakana as much as a symbol and its long-vowel and voiced marks as much as kana, a
//      user-defined character (F0..F9, read as the private use area) as much as a level-2 kanji;
//      unassigned codes lose and broken sequences lose most (a UTF-8 character cut off at the
//      very end loses nothing). The best score wins; a tie goes to Shift-JIS, then EUC-JP.
// Text in no Japanese encoding (Korean, Latin-1) still gets one of the answers, always the same
// one for the same bytes; it is never a reason to fail.
class TextEncoding {
public:
    static JapaneseEncoding Guess(QByteArrayView bytes);
    // The same guess by other weights than the fitted ones (the tool that fits them).
    static JapaneseEncoding Guess(QByteArrayView bytes, const JapaneseReadingCost& costs);

    // The bytes as text in the given encoding. Bytes that are not valid there become U+FFFD; a
    // UTF-8 byte order mark is dropped. None reads UTF-8.
    static QString Decode(QByteArrayView bytes, JapaneseEncoding encoding);

    // Guess, then decode.
    static QString DecodeJapanese(QByteArrayView bytes) { return Decode(bytes, Guess(bytes)); }

    // A character that a Shift-JIS file holds only as a look-alike: written as the CP932
    // character `readsAs`, which is what the file reads back as (EM DASH as HORIZONTAL BAR).
    struct LookAlike {
        char16_t character;
        char16_t readsAs;
        bool operator==(const LookAlike&) const = default;
    };

    // What a save writes, and every character of the text that the bytes will not read back
    // as: each is either in `unmappable` or in `lookAlikes`, never in both.
    struct ShiftJisText {
        QByteArray bytes;
        // Every character that Shift-JIS cannot hold, once each, in order of first appearance.
        // Each of them was written as "?".
        QString unmappable;
        // Every JIS look-alike written in its CP932 form, once each, in order of first appearance,
        // with the character it will read back as.
        QList<LookAlike> lookAlikes;
        // True when every character has a code (none became "?"); look-alikes may still change.
        bool Complete() const { return unmappable.isEmpty(); }
        // True when the bytes read back as the text, character for character.
        bool Exact() const { return unmappable.isEmpty() && lookAlikes.isEmpty(); }
    };

    // The text in Shift-JIS (CP932). The JIS look-alikes that CP932 spells differently (WAVE DASH,
    // MINUS SIGN, DOUBLE VERTICAL LINE, EM DASH, CENT, POUND and NOT SIGN, BROKEN BAR, YEN SIGN,
    // OVERLINE: Cp932Table::Form) are written as their CP932 forms, as files and the board know
    // them, and reported in `lookAlikes`; anything else that no CP932 code reads back as (kanji
    // variants, and U+F86F, which the converter would write as 87 82, "№") is written as "?" and
    // reported in `unmappable`. Every other character reads back as itself. A byte order mark
    // (U+FEFF) is left out.
    static ShiftJisText EncodeShiftJIS(QStringView text);

    // The ICU converter name of an encoding (nullptr for None and UTF-8, which Qt reads itself).
    static const char* ConverterName(JapaneseEncoding encoding);
    // A short name for messages and tests: "none", "ISO-2022-JP", "UTF-8", "EUC-JP", "Shift-JIS".
    static QString Name(JapaneseEncoding encoding);
};

} // namespace ZylAction
