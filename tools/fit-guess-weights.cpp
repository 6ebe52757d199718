// Fits the weights of the Japanese encoding guess (GuessWeights) on real text and writes
// shared/GuessWeights.inc. The text is what the guess's measured tables are made from
// (tools/make-japanese-tables.py): the message catalogues a Debian system installs
// (/usr/share/locale/<language>/LC_MESSAGES/*.mo), as short lines, each as a lone comment and as
// the one comment of a program: every language in UTF-8, and in Shift-JIS where it holds the
// line; Japanese in UTF-8, Shift-JIS and EUC-JP; the katakana words of the table half of the
// catalogues' words (the other half is the tests') in half-width Shift-JIS and UTF-8. The manual
// pages and Qt's translations, which tools/measure-guess.cpp measures the guess on, are never
// read here.
//
// The fit starts from the weights in use and goes down one weight at a time (coordinate
// descent). What it lowers is the sum, over the kinds of training text (other languages, the
// same decomposed as some editors write accents and saved in Shift-JIS as the app saves them,
// Japanese in each encoding, half-width words), of the share of each that reads wrong, so that a
// kind of few lines weighs as much as one of many; a move must lower it by one in 10,000 at
// least, and no kind may read wrong more often than with the weights the fit started from. A
// move is refused too where more of the short comments that the guess has to tell apart read
// wrong than with the weights it started from (two half-width letters after a word, every
// two-character Shift-JIS comment, a user-defined character beside every other one, every
// one-character UTF-8 comment beside each ASCII character), or more of the real texts the tests
// hold; a commoner class of characters never costs more than a rarer one.
//
// Run from the top of the tree: build/bench/zyl_fit_guess_weights [--check]
// (--check measures the weights in use and writes nothing).
#include "shared/GuessWeights.h"
#include "shared/JapaneseReadingCost.h"
#include "shared/TextEncoding.h"
#include "shared/ZylAction.h"
#include "tests/shared/EncodingSweepCharacters.h"
#include "tests/shared/IcuEncoded.h"
#include "tools/ShortLines.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QtEndian>

#include <unicode/translit.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstring>
#include <functional>
#include <memory>
#include <thread>
#include <vector>

using namespace ZylAction;

namespace {

// The kinds of training text; each weighs as much as any other in the fit, however many lines
// it has.
enum Group {
    kOtherLanguages,
    kOtherLanguagesDecomposed,
    kOtherLanguagesSaved,
    kJapaneseUtf8,
    kJapaneseShiftJis,
    kEucJpWithKana,
    kEucJpKanjiAlone,
    kHalfWidthShiftJis,
    kHalfWidthUtf8,
    kGroups
};
const char* const kGroupNames[kGroups] = {"other languages, UTF-8", "the same decomposed (NFD)",
                                          "the same saved in Shift-JIS", "Japanese, UTF-8", "Japanese, Shift-JIS",
                                          "EUC-JP with kana", "EUC-JP kanji alone", "half-width, Shift-JIS",
                                          "half-width, UTF-8"};

// A text to guess, the encoding it is in and its kind.
struct Sample {
    QByteArray bytes;
    JapaneseEncoding encoding;
    Group group;
};

// The translations of a gettext catalogue (.mo), plural forms apart.
QStringList MoTranslations(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QByteArray data = file.readAll();
    if (data.size() < 20)
        return {};
    const bool little = qFromLittleEndian<quint32>(data.constData()) == 0x950412DEu;
    auto u32 = [&](qsizetype at) -> quint32 {
        if (at < 0 || at + 4 > data.size())
            return 0;
        return little ? qFromLittleEndian<quint32>(data.constData() + at) : qFromBigEndian<quint32>(data.constData() + at);
    };
    const quint32 count = u32(8);
    const quint32 translations = u32(16);
    QStringList out;
    for (quint32 k = 1; k < count; ++k) {  // entry 0 is the catalogue's header
        const quint32 length = u32(translations + 8 * k);
        const quint32 offset = u32(translations + 8 * k + 4);
        if (offset > static_cast<quint32>(data.size()) || length > static_cast<quint32>(data.size()) - offset)
            break;
        for (const QByteArray& form : QByteArray(data.constData() + offset, length).split('\0'))
            out.append(QString::fromUtf8(form));
    }
    return out;
}

// A hash that is the same in every run (FNV-1a), for the fixed samples below.
quint64 FixedHash(QStringView text, quint64 h = 14695981039346656037ull)
{
    for (QChar c : text)
        h = (h ^ c.unicode()) * 1099511628211ull;
    return h;
}

// A fixed choice of at most `most` lines: those whose hash is smallest.
QStringList Choose(QStringList lines, qsizetype most)
{
    if (lines.size() <= most)
        return lines;
    std::sort(lines.begin(), lines.end(), [](const QString& a, const QString& b) { return FixedHash(a) < FixedHash(b); });
    lines.resize(most);
    return lines;
}

const char* const kContexts[] = {"'%1", "SPEED 5\r\n'%1\r\nWAIT\r\n"};

// The text in UTF-8, Shift-JIS or EUC-JP; nothing where the encoding cannot hold it whole.
QByteArray Encoded(const QString& text, JapaneseEncoding encoding)
{
    if (encoding == JapaneseEncoding::UTF8)
        return text.toUtf8();
    if (encoding == JapaneseEncoding::EUCJP)
        return testsupport::IcuEncoded(text, "EUC-JP");
    QString unmappable;
    const QByteArray bytes = UTF8TOSJIS(text, &unmappable);
    return unmappable.isEmpty() ? bytes : QByteArray();
}

void AddSamples(const QString& text, JapaneseEncoding encoding, Group group, std::vector<Sample>& out)
{
    for (const char* context : kContexts)
        if (const QByteArray bytes = Encoded(QString::fromLatin1(context).arg(text), encoding); !bytes.isEmpty())
            out.push_back({bytes, encoding, group});
}

bool IsKanji(QChar c) { return c.unicode() >= 0x4E00 && c.unicode() <= 0x9FFF; }
bool IsKana(QChar c) { return c.unicode() >= 0x3041 && c.unicode() <= 0x30FE; }

// The training text.
std::vector<Sample> CatalogueSamples()
{
    std::vector<Sample> samples;
    const QDir root(QStringLiteral("/usr/share/locale"));
    for (const QString& language : root.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        const QDir dir(root.filePath(language + QStringLiteral("/LC_MESSAGES")));
        QSet<QString> seen;
        QStringList lines;
        for (const QString& file : dir.entryList(QStringList{QStringLiteral("*.mo")}, QDir::Files)) {
            if (file.startsWith(QLatin1String("iso")))
                continue;  // lists of place and language names
            for (const QString& text : MoTranslations(dir.filePath(file)))
                tools::AddShortLines(QString(text).remove(QLatin1Char('&')).remove(QLatin1Char('_')), seen, lines);
        }
        if (language != QLatin1String("ja")) {
            for (const QString& line : Choose(lines, 1500)) {
                AddSamples(line, JapaneseEncoding::UTF8, kOtherLanguages, samples);
                // As editors that write accents apart write it.
                const QString decomposed = line.normalized(QString::NormalizationForm_D);
                if (decomposed != line)
                    AddSamples(decomposed, JapaneseEncoding::UTF8, kOtherLanguagesDecomposed, samples);
                // As the app saves it, where Shift-JIS holds it (Chinese, Russian, Greek): it must
                // open as it was saved.
                AddSamples(line, JapaneseEncoding::ShiftJIS, kOtherLanguagesSaved, samples);
            }
            continue;
        }
        const QStringList japanese = Choose(lines, 12000);
        QSet<QString> katakanaWords;
        static const QRegularExpression katakana(QStringLiteral("[\u30A1-\u30FA\u30FC]{2,}"));
        for (const QString& line : lines)
            for (auto it = katakana.globalMatch(line); it.hasNext();)
                katakanaWords.insert(it.next().captured());
        for (const QString& line : japanese) {
            AddSamples(line, JapaneseEncoding::UTF8, kJapaneseUtf8, samples);
            AddSamples(line, JapaneseEncoding::ShiftJIS, kJapaneseShiftJis, samples);
            if (std::any_of(line.begin(), line.end(), IsKana))
                AddSamples(line, JapaneseEncoding::EUCJP, kEucJpWithKana, samples);
            else if (std::all_of(line.begin(), line.end(), IsKanji))
                AddSamples(line, JapaneseEncoding::EUCJP, kEucJpKanjiAlone, samples);
        }
        // The table half of the katakana words, as make-japanese-tables.py splits them.
        UErrorCode err = U_ZERO_ERROR;
        std::unique_ptr<icu::Transliterator> toHalfWidth(icu::Transliterator::createInstance("Fullwidth-Halfwidth", UTRANS_FORWARD, err));
        for (const QString& word : katakanaWords) {
            const QByteArray sha = QCryptographicHash::hash(word.toUtf8(), QCryptographicHash::Sha1);
            if ((static_cast<unsigned char>(sha[0]) >> 4) % 2 != 0 || !toHalfWidth)
                continue;
            icu::UnicodeString u(reinterpret_cast<const UChar*>(word.utf16()), static_cast<int32_t>(word.size()));
            toHalfWidth->transliterate(u);
            const QString half(reinterpret_cast<const QChar*>(u.getBuffer()), u.length());
            AddSamples(half, JapaneseEncoding::ShiftJIS, kHalfWidthShiftJis, samples);
            AddSamples(half, JapaneseEncoding::UTF8, kHalfWidthUtf8, samples);
        }
    }
    return samples;
}

// Runs `count(k)` for k in [0, n) over every core and sums what it returns.
long SumOver(long n, const std::function<long(long)>& count)
{
    const long threads = std::max(1u, std::thread::hardware_concurrency());
    std::atomic<long> total{0};
    std::vector<std::thread> pool;
    for (long t = 0; t < threads; ++t)
        pool.emplace_back([&, t] {
            long mine = 0;
            for (long k = t; k < n; k += threads)
                mine += count(k);
            total += mine;
        });
    for (std::thread& th : pool)
        th.join();
    return total;
}

// What the fit lowers: the share of each group of training text that reads wrong, summed.
struct Training {
    long wrong[kGroups] = {};
    long texts[kGroups] = {};
    bool NoGroupWorseThan(const Training& o) const
    {
        for (int g = 0; g < kGroups; ++g)
            if (wrong[g] > o.wrong[g])
                return false;
        return true;
    }
    double Share() const
    {
        double sum = 0;
        for (int g = 0; g < kGroups; ++g)
            sum += texts[g] ? static_cast<double>(wrong[g]) / texts[g] : 0.0;
        return sum;
    }
};

Training TrainingWrong(const JapaneseReadingCost& costs, const std::vector<Sample>& samples)
{
    Training t;
    for (const Sample& s : samples)
        ++t.texts[s.group];
    for (int g = 0; g < kGroups; ++g)
        t.wrong[g] = SumOver(static_cast<long>(samples.size()), [&](long k) {
            const Sample& s = samples[static_cast<size_t>(k)];
            if (s.group != g)
                return false;
            const JapaneseEncoding e = TextEncoding::Guess(s.bytes, costs);
            return e != s.encoding && TextEncoding::Decode(s.bytes, e) != TextEncoding::Decode(s.bytes, s.encoding);
        });
    return t;
}

// What the fit may not make worse: the short comments the guess has to tell apart, every one of
// each kind (enumerated, not sampled): two half-width letters after a word ('Go ﾘｽ); every
// two-character Shift-JIS comment, by the kinds whose two readings are both texts (the UTF-8 of
// a character and an ASCII one, a level-2 kanji before half-width katakana, half-width katakana
// before anything) and the rest; a user-defined character beside every other character; every
// one-character UTF-8 comment beside each ASCII character.
struct Sweeps {
    long afterAWord = 0;
    long pairsAlsoUtf8 = 0;
    long pairsLevel2HalfWidth = 0;
    long pairsHalfWidthFirst = 0;
    long pairsOther = 0;
    long pairsNotUtf8 = 0;  // of every kind, those whose bytes are not valid UTF-8
    long userDefined = 0;
    long besideAscii = 0;
    bool NoWorseThan(const Sweeps& o) const
    {
        return afterAWord <= o.afterAWord && pairsAlsoUtf8 <= o.pairsAlsoUtf8 && pairsLevel2HalfWidth <= o.pairsLevel2HalfWidth &&
               pairsHalfWidthFirst <= o.pairsHalfWidthFirst && pairsOther <= o.pairsOther && pairsNotUtf8 <= o.pairsNotUtf8 &&
               userDefined <= o.userDefined &&
               besideAscii <= o.besideAscii;
    }
};

Sweeps SweepsWrong(const JapaneseReadingCost& costs)
{
    using encodingsweep::Kind;
    const QList<encodingsweep::Character>& all = encodingsweep::Characters();
    const long n = all.size();
    auto shiftJisComesBack = [&](const QByteArray& bytes, const QString& text) {
        const JapaneseEncoding e = TextEncoding::Guess(bytes, costs);
        return e == JapaneseEncoding::ShiftJIS || TextEncoding::Decode(bytes, e) == text;
    };
    Sweeps s;
    s.afterAWord = SumOver(58 * 58, [&](long k) {
        const QString text = QStringLiteral("'Go ") + QChar(char16_t(0xFF66 + k / 58)) + QChar(char16_t(0xFF66 + k % 58));
        return !shiftJisComesBack(UTF8TOSJIS(text), text);
    });
    // A pair's kind: 0 also UTF-8, 1 level-2 then half-width, 2 half-width first, 3 the rest;
    // 4: any kind whose bytes are not valid UTF-8.
    long byKind[5] = {};
    for (int kind = 0; kind < 5; ++kind)
        byKind[kind] = SumOver(n, [&](long i) {
            const encodingsweep::Character& a = all[i];
            long wrong = 0;
            QByteArray bytes;
            for (const encodingsweep::Character& b : all) {
                bytes.truncate(0);
                bytes.append('\'').append(a.saved).append(b.saved);
                const int k = encodingsweep::IsAlsoUtf8OfACharacterAndAscii(bytes) ? 0
                              : a.kind == Kind::HalfWidth                           ? 2
                              : a.kind == Kind::Level2 && b.kind == Kind::HalfWidth ? 1
                                                                                    : 3;
                const bool counted = kind == 4 ? !QUtf8StringView(bytes).isValidUtf8() : k == kind;
                if (counted && !shiftJisComesBack(bytes, QLatin1Char('\'') + a.text + b.text))
                    ++wrong;
            }
            return wrong;
        });
    s.pairsAlsoUtf8 = byKind[0];
    s.pairsLevel2HalfWidth = byKind[1];
    s.pairsHalfWidthFirst = byKind[2];
    s.pairsOther = byKind[3];
    s.pairsNotUtf8 = byKind[4];
    QStringList userDefined;
    for (int lead = 0xF0; lead <= 0xF9; ++lead)
        userDefined << TextEncoding::Decode(QByteArray(1, char(lead)) + char(0xA5), JapaneseEncoding::ShiftJIS);
    s.userDefined = SumOver(n, [&](long i) {
        long wrong = 0;
        for (const QString& u : userDefined) {
            const QString& o = all[i].text;
            for (const QString& text : {QLatin1Char('\'') + u + o, QLatin1Char('\'') + o + u, QStringLiteral("' ") + o + u + QStringLiteral("\r\n")}) {
                const QByteArray bytes = UTF8TOSJIS(text);
                wrong += !shiftJisComesBack(bytes, text);
            }
        }
        return wrong;
    });
    s.besideAscii = SumOver(n, [&](long i) {
        const QString& c = all[i].text;
        long wrong = 0;
        auto utf8ComesBack = [&](const QString& text) {
            const QByteArray bytes = text.toUtf8();
            const JapaneseEncoding e = TextEncoding::Guess(bytes, costs);
            return e == JapaneseEncoding::UTF8 || TextEncoding::Decode(bytes, e) == text;
        };
        wrong += !utf8ComesBack(QLatin1Char('\'') + c);
        for (char x = 0x20; x < 0x7F; ++x) {
            wrong += !utf8ComesBack(QLatin1Char('\'') + c + QLatin1Char(x));
            wrong += !utf8ComesBack(QStringLiteral("'") + QLatin1Char(x) + c);
        }
        return wrong;
    });
    return s;
}

// The real texts the tests hold (tests/shared/data), which the fit may not make read wrong any
// more often than the weights it started from: every word and message as a UTF-8 comment; the
// Japanese ones in Shift-JIS and EUC-JP too, alone and in a program; the half-width katakana
// words in Shift-JIS, alone and in a program.
std::vector<Sample> TestTexts()
{
    std::vector<Sample> out;
    auto add = [&](const QString& text, JapaneseEncoding encoding) {
        if (const QByteArray bytes = Encoded(text, encoding); !bytes.isEmpty())
            out.push_back({bytes, encoding, kOtherLanguages});
    };
    QFile texts(QStringLiteral("tests/shared/data/languages/texts.tsv"));
    if (texts.open(QIODevice::ReadOnly))
        for (const QString& line : QString::fromUtf8(texts.readAll()).split(QLatin1Char('\n'))) {
            const QStringList f = line.split(QLatin1Char('\t'));
            if (f.size() != 3)
                continue;
            add(QLatin1Char('\'') + f[2], JapaneseEncoding::UTF8);
            if (f[0] != QLatin1String("ja"))
                continue;
            const QString file = QStringLiteral("SPEED 5\r\n'") + f[2] + QStringLiteral("\r\nWAIT\r\n");
            for (const QString& text : {QLatin1Char('\'') + f[2], file}) {
                add(text, JapaneseEncoding::ShiftJIS);
                add(text, JapaneseEncoding::EUCJP);
            }
        }
    QFile words(QStringLiteral("tests/shared/data/halfwidth-words.txt"));
    if (words.open(QIODevice::ReadOnly))
        for (const QString& word : QString::fromUtf8(words.readAll()).split(QLatin1Char('\n')))
            if (!word.isEmpty()) {
                add(QLatin1Char('\'') + word, JapaneseEncoding::ShiftJIS);
                add(QStringLiteral("SPEED 5\r\nMOVE G24,100,76 '") + word + QStringLiteral("\r\nWAIT\r\n"), JapaneseEncoding::ShiftJIS);
            }
    return out;
}

long TestTextsWrong(const JapaneseReadingCost& costs, const std::vector<Sample>& texts)
{
    return SumOver(static_cast<long>(texts.size()), [&](long k) {
        const Sample& s = texts[static_cast<size_t>(k)];
        const JapaneseEncoding e = TextEncoding::Guess(s.bytes, costs);
        return e != s.encoding && TextEncoding::Decode(s.bytes, e) != TextEncoding::Decode(s.bytes, s.encoding);
    });
}

void Print(const char* what, const Training& t, const Sweeps& s)
{
    std::printf("%s %.4f (sum of the groups' shares read wrong)\n", what, t.Share());
    for (int g = 0; g < kGroups; ++g)
        std::printf("    %-24s %6ld of %7ld\n", kGroupNames[g], t.wrong[g], t.texts[g]);
    std::printf("    sweeps wrong: 'Go pairs %ld; two-character comments: UTF-8 too %ld, level-2 then half-width %ld, "
                "half-width first %ld, the rest %ld, not UTF-8 %ld; user-defined beside any %ld; UTF-8 beside ASCII %ld\n",
                s.afterAWord, s.pairsAlsoUtf8, s.pairsLevel2HalfWidth, s.pairsHalfWidthFirst, s.pairsOther, s.pairsNotUtf8, s.userDefined,
                s.besideAscii);
    std::fflush(stdout);
}

struct Field {
    const char* name;
    int GuessWeights::*member;
};

constexpr Field kFields[] = {
    {"kana", &GuessWeights::kana},
    {"common", &GuessWeights::common},
    {"sign", &GuessWeights::sign},
    {"necSign", &GuessWeights::necSign},
    {"rare", &GuessWeights::rare},
    {"rarest", &GuessWeights::rarest},
    {"foreign", &GuessWeights::foreign},
    {"wordLetter", &GuessWeights::wordLetter},
    {"otherSign", &GuessWeights::otherSign},
    {"combiningMark", &GuessWeights::combiningMark},
    {"oddNeighbour", &GuessWeights::oddNeighbour},
    {"utf8Margin", &GuessWeights::utf8Margin},
    {"utf8MarginPerSequence", &GuessWeights::utf8MarginPerSequence},
    {"eucJpMargin", &GuessWeights::eucJpMargin},
    {"eucJpLonePairMargin", &GuessWeights::eucJpLonePairMargin},
};

// A commoner class never costs more than a rarer one; no cost below 0; every half-width cost
// fits its table.
bool Admissible(const GuessWeights& w)
{
    const int classes[] = {w.kana, w.common, w.sign, w.necSign, w.rare, w.rarest};
    for (int k = 0; k + 1 < 6; ++k)
        if (classes[k] > classes[k + 1])
            return false;
    for (const Field& f : kFields)
        if (w.*f.member < 0)
            return false;
    return w.oddNeighbour + w.rare <= 255 && w.oddNeighbour + w.kana <= 255;
}

void Write(const GuessWeights& w, const Training& t)
{
    QFile out(QStringLiteral("shared/GuessWeights.inc"));
    if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        std::fprintf(stderr, "cannot write shared/GuessWeights.inc (run from the top of the tree)\n");
        return;
    }
    long texts = 0, wrong = 0;
    for (int g = 0; g < kGroups; ++g)
        texts += t.texts[g], wrong += t.wrong[g];
    QString text = QStringLiteral("// Made by tools/fit-guess-weights.cpp from %1 comments of the message catalogues, of which\n"
                                  "// %2 read wrong with these weights; do not edit. In half-bits.\n"
                                  "constexpr GuessWeights kFittedGuessWeights = {\n")
                       .arg(texts)
                       .arg(wrong);
    for (const Field& field : kFields)
        text += QStringLiteral("    /* %1 */ %2,\n").arg(QLatin1String(field.name)).arg(w.*field.member);
    text += QStringLiteral("};\n");
    out.write(text.toUtf8());
}

} // namespace

int main(int argc, char** argv)
{
    const bool check = argc > 1 && std::strcmp(argv[1], "--check") == 0;
    const std::vector<Sample> samples = CatalogueSamples();
    GuessWeights w = GuessWeights::Fitted();
    Training best = TrainingWrong(JapaneseReadingCost(w), samples);
    const Training first = best;
    const Sweeps start = SweepsWrong(JapaneseReadingCost(w));
    Print("in use:", best, start);
    const std::vector<Sample> testTexts = TestTexts();
    const long testTextsAtStart = TestTextsWrong(JapaneseReadingCost(w), testTexts);
    std::printf("    the tests' %zu real texts: %ld read wrong\n", testTexts.size(), testTextsAtStart);
    if (check)
        return 0;
    Sweeps now = start;
    // A move must lower the sum of the shares by this much at least: one in 10,000 of a group,
    // so that a few lines of one group never move a weight.
    constexpr double kLeastGain = 1e-4;
    for (int pass = 0; pass < 6; ++pass) {
        bool moved = false;
        for (const Field& field : kFields) {
            const int was = w.*field.member;
            // Near the value in use, then far from it.
            QList<int> tries;
            for (int step : {1, 2, 4, 8, 16, 32})
                tries << was - step << was + step;
            for (int v : {0, 64, 128, 256})
                tries << v;
            int bestValue = was;
            for (int v : tries) {
                GuessWeights trial = w;
                trial.*field.member = v;
                if (v == was || !Admissible(trial))
                    continue;
                const JapaneseReadingCost costs(trial);
                const Training t = TrainingWrong(costs, samples);
                if (t.Share() > best.Share() - kLeastGain || !t.NoGroupWorseThan(first))
                    continue;
                if (TestTextsWrong(costs, testTexts) > testTextsAtStart)
                    continue;
                const Sweeps sweeps = SweepsWrong(costs);
                if (!sweeps.NoWorseThan(start))
                    continue;
                best = t;
                now = sweeps;
                bestValue = v;
            }
            if (bestValue != was) {
                w.*field.member = bestValue;
                moved = true;
                std::printf("  %s %d -> %d\n", field.name, was, bestValue);
                Print("now:", best, now);
                Write(w, best);
            }
        }
        if (!moved)
            break;
    }
    Print("fitted:", best, now);
    Write(w, best);
    return 0;
}
