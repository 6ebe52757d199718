#pragma once
#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringView>

namespace ZylAction {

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
//   4. valid UTF-8 to the last byte: UTF-8, unless it also reads cleanly as Shift-JIS and the
//      Shift-JIS reading is plainly the likelier text: both readings are weighed over the whole
//      text, character by character (JapaneseReadingCost: kana and level-1 kanji are common,
//      level-2 kanji rare; a letter, sign or kanji that no Shift-JIS text holds is cheap in a
//      word of its script (a Chinese, Korean, French or Hebrew word) and dearest alone; a JIS
//      look-alike (WAVE DASH, MINUS SIGN, EM DASH, ...) costs as the CP932 character it stands
//      for; odd neighbours such as a small kana after no kana count against), and valid UTF-8
//      weighs more the more multi-byte sequences it holds. So '前Front (27 E5 89 8D 46 ...),
//      '〜End, '错误 and « %s » stay UTF-8, while the short half-width katakana 'ﾃｽ (C3 BD,
//      "ý") and the level-2 kanji and sign '槇。 (27 EA A0 81 42, "'ꠁB") are Shift-JIS. Where
//      the same bytes are two likely texts, UTF-8 wins: '謇騎 saved in Shift-JIS is byte for
//      byte the UTF-8 of '手R;
//   5. a clean Shift-JIS reading (no broken byte, no code that CP932 leaves empty, such as
//      98 78) whose EUC-JP reading has no kana and which holds no user-defined character:
//      Shift-JIS (EUC-JP kanji pairs alone are what half-width katakana looks like), unless the
//      bytes are clean EUC-JP too and its kanji are plainly likelier than the Shift-JIS reading
//      (rare kanji beside half-width katakana, stray small kana and marks: '右足 in EUC-JP is
//      'ｱｦﾂｭ);
//   6. otherwise each of Shift-JIS, EUC-JP and UTF-8 reads the bytes and scores what it finds:
//      kana and Japanese punctuation score high, kanji and symbols less, half-width katakana as
//      much as a symbol and its long-vowel and voiced marks as much as kana, a user-defined
//      character (F0..F9, read as the private use area) as much as a level-2 kanji; unassigned
//      codes lose and broken sequences lose most (a UTF-8 character cut off at the very end
//      loses nothing).
//      The best score wins; a tie goes to Shift-JIS, then EUC-JP, so that a doubtful text saves
//      back to the bytes it came from.
// Text in no Japanese encoding (Korean, Latin-1) still gets one of the answers, always the same
// one for the same bytes; it is never a reason to fail.
class TextEncoding {
public:
    static JapaneseEncoding Guess(QByteArrayView bytes);

    // The bytes as text in the given encoding. Bytes that are not valid there become U+FFFD; a
    // UTF-8 byte order mark is dropped. None reads UTF-8.
    static QString Decode(QByteArrayView bytes, JapaneseEncoding encoding);

    // Guess, then decode.
    static QString DecodeJapanese(QByteArrayView bytes) { return Decode(bytes, Guess(bytes)); }

    struct ShiftJisText {
        QByteArray bytes;
        // Every character that Shift-JIS cannot hold, once each, in order of first appearance.
        // Each of them was written as "?".
        QString unmappable;
        bool Complete() const { return unmappable.isEmpty(); }
    };

    // The text in Shift-JIS (CP932). The JIS look-alikes that CP932 spells differently (WAVE DASH,
    // MINUS SIGN, DOUBLE VERTICAL LINE, EM DASH, CENT, POUND and NOT SIGN, BROKEN BAR, YEN SIGN,
    // OVERLINE) are written as their CP932 forms; anything else that no CP932 code reads back as
    // (kanji variants, and U+F86F, which the converter would write as 87 82, "№") is written as
    // "?" and reported in `unmappable`. A byte order mark (U+FEFF) is left out.
    static ShiftJisText EncodeShiftJIS(QStringView text);

    // The ICU converter name of an encoding (nullptr for None and UTF-8, which Qt reads itself).
    static const char* ConverterName(JapaneseEncoding encoding);
    // A short name for messages and tests: "none", "ISO-2022-JP", "UTF-8", "EUC-JP", "Shift-JIS".
    static QString Name(JapaneseEncoding encoding);
};

} // namespace ZylAction
