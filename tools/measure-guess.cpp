// Measures the Japanese encoding guess on real text that none of its tables was made from: the
// display names of languages, countries and scripts, the month and weekday names, in every
// language ICU's locale data holds (ICU is in our stack; its locale data fed no table of the
// guess: those come from the message catalogues and ICU's word-break dictionary). Each text goes
// in four program-line contexts, in UTF-8 for every language, and for Japanese in Shift-JIS,
// EUC-JP and half-width Shift-JIS too. Prints how many read wrong per language and encoding, and
// how many that open right change when saved in Shift-JIS and reopened without a report (a
// reported look-alike may come back as the Shift-JIS character it was saved as, nothing else).
//
// The manual pages a Debian system installs in other languages (/usr/share/man/<language>) are a
// second source: their lines of text, cut at the first sentence mark or at a space within 40 characters, as
// short texts in UTF-8, and the Japanese ones in Shift-JIS and EUC-JP too. Qt's translations of
// its libraries and tools (/usr/share/qt6/translations/*.qm) are a third, cut the same way.
//
// Run: build/bench/zyl_measure_guess [--all] [--examples N] (--all lists every language, not only
// those that read wrong; a row shows N misread texts, 4 unless told).
#include "shared/TextEncoding.h"
#include "shared/ZylAction.h"
#include "tests/shared/IcuEncoded.h"
#include "tools/ShortLines.h"

#include <QDir>
#include <QFile>
#include <QtEndian>
#include <QMap>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QString>
#include <QStringList>

#include <unicode/dtfmtsym.h>
#include <unicode/locid.h>
#include <unicode/translit.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>

using namespace ZylAction;

namespace {

// A text on one line, for the report.
QString OneLine(const QString& s) { return QString(s).replace(QLatin1String("\r\n"), QLatin1String(" / ")).trimmed(); }

QString FromIcu(const icu::UnicodeString& s) { return QString(reinterpret_cast<const QChar*>(s.getBuffer()), s.length()); }

// The texts of one language: display names and calendar names, each once.
QStringList TextsOf(const icu::Locale& language)
{
    QSet<QString> seen;
    QStringList out;
    auto add = [&](const icu::UnicodeString& u) {
        const QString s = FromIcu(u).trimmed();
        if (s.isEmpty() || seen.contains(s))
            return;
        seen.insert(s);
        out.append(s);
    };
    for (const char* const* code = icu::Locale::getISOLanguages(); *code; ++code) {
        icu::UnicodeString name;
        icu::Locale(*code).getDisplayLanguage(language, name);
        add(name);
    }
    for (const char* const* code = icu::Locale::getISOCountries(); *code; ++code) {
        icu::UnicodeString name;
        icu::Locale("", *code).getDisplayCountry(language, name);
        add(name);
    }
    UErrorCode err = U_ZERO_ERROR;
    icu::DateFormatSymbols symbols(language, err);
    if (U_SUCCESS(err)) {
        int32_t n = 0;
        const icu::UnicodeString* names = symbols.getMonths(n);
        for (int32_t k = 0; k < n; ++k)
            add(names[k]);
        names = symbols.getWeekdays(n);
        for (int32_t k = 0; k < n; ++k)
            add(names[k]);
        names = symbols.getShortMonths(n);
        for (int32_t k = 0; k < n; ++k)
            add(names[k]);
    }
    return out;
}

// How many misread texts a row shows (--examples).
int gExamples = 4;

const char* const kContexts[] = {"'%1", "' %1", "MOVE G24,100,76 '%1\r\n", "SPEED 5\r\n'%1\r\nWAIT\r\n"};

struct Tally {
    long texts = 0;
    long wrong = 0;
    long changedOnSave = 0;
    QStringList examples;
    void Add(const Tally& t)
    {
        texts += t.texts;
        wrong += t.wrong;
        changedOnSave += t.changedOnSave;
    }
};

// Every context of the text in the encoding (empty bytes: the encoding cannot hold it).
void Measure(const QString& text, const std::function<QByteArray(const QString&)>& encode, Tally& tally)
{
    for (const char* context : kContexts) {
        const QString file = QString::fromLatin1(context).arg(text);
        const QByteArray bytes = encode(file);
        if (bytes.isEmpty())
            continue;
        ++tally.texts;
        const QString read = ToUTF8(bytes);
        if (read != file) {
            ++tally.wrong;
            if (tally.examples.size() < gExamples)
                tally.examples.append(QStringLiteral("%1 -> %2 (%3)").arg(OneLine(file), OneLine(read),
                                                                          TextEncoding::Name(TextEncoding::Guess(bytes))));
            continue;
        }
        // A save that reports characters it cannot hold warns; one that reports look-alikes warns
        // that they come back as their Shift-JIS characters, and any other change is unreported.
        QString unmappable;
        QList<TextEncoding::LookAlike> lookAlikes;
        const QByteArray saved = UTF8TOSJIS(read, &unmappable, &lookAlikes);
        QString told = read;
        for (const TextEncoding::LookAlike& l : lookAlikes)
            told.replace(QChar(l.character), QChar(l.readsAs));
        if (unmappable.isEmpty() && ToUTF8(saved) != told) {
            ++tally.changedOnSave;
            if (tally.examples.size() < gExamples)
                tally.examples.append(QStringLiteral("saved and reopened: %1 -> %2").arg(OneLine(read), OneLine(ToUTF8(saved))));
        }
    }
}

// Short lines of text of the manual pages of a language: roff requests and escapes taken out.
QStringList ManualLines(const QString& language)
{
    QStringList out;
    QSet<QString> seen;
    const QDir root(QStringLiteral("/usr/share/man/") + language);
    const QRegularExpression escapes(QStringLiteral(R"(\\(f[BIRP]|f\(..|\(..|\*.|[-&e|^ ]))"));
    for (const QString& section : root.entryList(QStringList{QStringLiteral("man*")}, QDir::Dirs)) {
        const QDir dir(root.filePath(section));
        for (const QString& file : dir.entryList(QStringList{QStringLiteral("*.gz")}, QDir::Files)) {
            QProcess zcat;
            zcat.start(QStringLiteral("zcat"), {dir.filePath(file)});
            zcat.waitForFinished();
            for (const QString& raw : QString::fromUtf8(zcat.readAllStandardOutput()).split(QLatin1Char('\n'))) {
                if (raw.startsWith(QLatin1Char('.')) || raw.startsWith(QLatin1Char('\'')))
                    continue;
                tools::AddShortLines(QString(raw).remove(escapes), seen, out);
            }
        }
    }
    return out;
}

// The translations of a Qt message file (.qm): the UTF-16 texts of its messages section.
QStringList QmTranslations(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QByteArray data = file.readAll();
    auto be32 = [&](qsizetype at) {
        return at + 4 <= data.size() ? qFromBigEndian<quint32>(data.constData() + at) : 0xFFFFFFFFu;
    };
    QStringList out;
    constexpr qsizetype kMagic = 16;
    for (qsizetype at = kMagic; at + 5 <= data.size();) {
        const auto tag = static_cast<unsigned char>(data[at]);
        const quint32 length = be32(at + 1);
        const qsizetype begin = at + 5;
        if (length > static_cast<quint32>(data.size() - begin))
            break;
        if (tag == 0x69) {  // the messages: tagged items
            for (qsizetype i = begin; i < begin + length;) {
                const auto item = static_cast<unsigned char>(data[i++]);
                if (item == 1)  // the end of a message
                    continue;
                if (item == 5) {  // a hash
                    i += 4;
                    continue;
                }
                const quint32 n = be32(i);
                i += 4;
                if (n == 0xFFFFFFFFu)
                    continue;
                if (n > static_cast<quint32>(begin + length - i))
                    break;
                if (item == 3) {  // a translation, in UTF-16BE
                    QString text(static_cast<qsizetype>(n / 2), Qt::Uninitialized);
                    for (quint32 k = 0; k < n / 2; ++k)
                        text[k] = QChar(qFromBigEndian<quint16>(data.constData() + i + 2 * k));
                    out.append(text);
                }
                i += n;
            }
        }
        at = begin + length;
    }
    return out;
}

// Short lines of Qt's own translations of its libraries and tools, by language.
QMap<QString, QStringList> QtTranslationLines()
{
    QMap<QString, QStringList> byLanguage;
    QMap<QString, QSet<QString>> seen;
    const QDir dir(QStringLiteral("/usr/share/qt6/translations"));
    static const QRegularExpression name(QStringLiteral("^[a-z]+_(.+)\\.qm$"));
    for (const QString& file : dir.entryList(QStringList{QStringLiteral("*.qm")}, QDir::Files)) {
        const QString language = name.match(file).captured(1);
        if (language.isEmpty() || language == QLatin1String("en"))
            continue;
        for (QString text : QmTranslations(dir.filePath(file)))
            tools::AddShortLines(text.remove(QLatin1Char('&')), seen[language], byLanguage[language]);
    }
    return byLanguage;
}

bool IsKanji(QChar c) { return c.unicode() >= 0x4E00 && c.unicode() <= 0x9FFF; }
bool IsKana(QChar c) { return c.unicode() >= 0x3041 && c.unicode() <= 0x30FE; }

// The text in Shift-JIS; nothing where Shift-JIS cannot hold it.
QByteArray ShiftJisOrNothing(const QString& text)
{
    QString unmappable;
    const QByteArray bytes = UTF8TOSJIS(text, &unmappable);
    return unmappable.isEmpty() ? bytes : QByteArray();
}

QByteArray EucJp(const QString& text) { return testsupport::IcuEncoded(text, "EUC-JP"); }

struct Row {
    const char* what;
    const QStringList* texts;
    std::function<QByteArray(const QString&)> encode;
};

void Print(const char* what, const Tally& t)
{
    std::printf("%-34s %7ld texts %6ld wrong (%.3f%%) %4ld changed on save  %s\n", what, t.texts, t.wrong,
                t.texts ? 100.0 * t.wrong / t.texts : 0.0, t.changedOnSave, t.examples.join(QStringLiteral("  |  ")).toStdString().c_str());
}

// Each row's texts, measured and printed as one line.
template <size_t N>
void MeasureRows(const Row (&rows)[N])
{
    for (const Row& row : rows) {
        Tally t;
        for (const QString& text : *row.texts)
            Measure(text, row.encode, t);
        Print(row.what, t);
    }
}

// Short lines of text by language: UTF-8 for every language, and the Japanese ones in Shift-JIS
// and EUC-JP too.
void MeasureLines(const char* source, const QMap<QString, QStringList>& byLanguage, bool all)
{
    std::printf("\n%s:\n", source);
    auto utf8 = [](const QString& t) { return t.toUtf8(); };
    Tally others;
    long languagesAboveOnePercent = 0;
    for (auto it = byLanguage.cbegin(); it != byLanguage.cend(); ++it) {
        const QStringList& lines = it.value();
        if (it.key() == QLatin1String("ja")) {
            QStringList kana, kanji;
            for (const QString& line : lines) {
                bool hasKana = false, allKanji = true;
                for (QChar c : line) {
                    hasKana = hasKana || IsKana(c);
                    allKanji = allKanji && IsKanji(c);
                }
                if (hasKana)
                    kana.append(line);
                else if (allKanji)
                    kanji.append(line);
            }
            const Row jaRows[] = {
                {"  ja UTF-8", &lines, utf8},
                {"  ja Shift-JIS", &lines, ShiftJisOrNothing},
                {"  ja EUC-JP, with kana", &kana, EucJp},
                {"  ja EUC-JP, kanji alone", &kanji, EucJp},
            };
            MeasureRows(jaRows);
            continue;
        }
        Tally t;
        for (const QString& text : lines)
            Measure(text, utf8, t);
        others.Add(t);
        const bool above = t.wrong * 100 > t.texts;
        languagesAboveOnePercent += above;
        if (all || t.wrong > 0 || t.changedOnSave > 0)
            Print(qPrintable(QStringLiteral("  ") + it.key() + QStringLiteral(" UTF-8") + (above ? QStringLiteral(" (above 1%)") : QString())), t);
    }
    Print("UTF-8, all other languages", others);
    std::printf("languages above 1%%: %ld\n", languagesAboveOnePercent);
}

} // namespace

int main(int argc, char** argv)
{
    bool all = false;
    for (int k = 1; k < argc; ++k) {
        all = all || std::strcmp(argv[k], "--all") == 0;
        if (std::strcmp(argv[k], "--examples") == 0 && k + 1 < argc)
            gExamples = std::atoi(argv[++k]);
    }
    int32_t count = 0;
    const icu::Locale* locales = icu::Locale::getAvailableLocales(count);
    QMap<QString, QStringList> byLanguage;
    for (int32_t k = 0; k < count; ++k) {
        const icu::Locale& l = locales[k];
        if (std::strlen(l.getCountry()) != 0 || std::strlen(l.getVariant()) != 0)
            continue;  // one locale a language (and script)
        byLanguage.insert(QString::fromLatin1(l.getName()), TextsOf(l));
    }
    auto utf8 = [](const QString& t) { return t.toUtf8(); };
    Tally others;
    long languagesAboveOnePercent = 0;
    std::printf("UTF-8 of every language but Japanese (ICU locale data, %lld languages):\n", static_cast<long long>(byLanguage.size() - 1));
    for (auto it = byLanguage.cbegin(); it != byLanguage.cend(); ++it) {
        if (it.key() == QLatin1String("ja"))
            continue;
        Tally t;
        for (const QString& text : it.value())
            Measure(text, utf8, t);
        others.Add(t);
        const bool above = t.wrong * 100 > t.texts;
        languagesAboveOnePercent += above;
        if (all || t.wrong > 0 || t.changedOnSave > 0)
            Print(qPrintable(QStringLiteral("  ") + it.key() + (above ? QStringLiteral(" (above 1%)") : QString())), t);
    }
    Print("UTF-8, all other languages", others);
    std::printf("languages above 1%%: %ld\n\n", languagesAboveOnePercent);

    const QStringList japanese = byLanguage.value(QStringLiteral("ja"));
    QStringList kanjiOnly, withKana, katakanaOnly;
    for (const QString& text : japanese) {
        bool kanji = true, kana = false, katakana = !text.isEmpty();
        for (QChar c : text) {
            kanji = kanji && IsKanji(c);
            kana = kana || IsKana(c);
            katakana = katakana && ((c.unicode() >= 0x30A1 && c.unicode() <= 0x30FC) || c == QChar(0x30FB));
        }
        if (kanji)
            kanjiOnly.append(text);
        else if (kana)
            withKana.append(text);
        if (katakana)
            katakanaOnly.append(text);
    }
    auto sjis = ShiftJisOrNothing;
    auto euc = EucJp;
    std::printf("Japanese (ICU locale data: %lld texts, %lld of kanji alone, %lld with kana, %lld of katakana alone):\n",
                static_cast<long long>(japanese.size()), static_cast<long long>(kanjiOnly.size()),
                static_cast<long long>(withKana.size()), static_cast<long long>(katakanaOnly.size()));
    UErrorCode err = U_ZERO_ERROR;
    std::unique_ptr<icu::Transliterator> toHalfWidth(
        icu::Transliterator::createInstance("Fullwidth-Halfwidth", UTRANS_FORWARD, err));
    QStringList halfWidth;
    for (const QString& text : katakanaOnly) {
        icu::UnicodeString u(reinterpret_cast<const UChar*>(text.utf16()), static_cast<int32_t>(text.size()));
        if (toHalfWidth)
            toHalfWidth->transliterate(u);
        halfWidth.append(FromIcu(u));
    }
    const Row rows[] = {
        {"  UTF-8", &japanese, utf8},
        {"  Shift-JIS", &japanese, sjis},
        {"  EUC-JP, with kana", &withKana, euc},
        {"  EUC-JP, kanji alone", &kanjiOnly, euc},
        {"  half-width katakana in Shift-JIS", &halfWidth, sjis},
        {"  half-width katakana in UTF-8", &halfWidth, utf8},
    };
    MeasureRows(rows);

    // The manual pages, then Qt's translations: sources never tuned on.
    QMap<QString, QStringList> manualLines;
    for (const QString& language : QDir(QStringLiteral("/usr/share/man")).entryList(QDir::Dirs | QDir::NoDotAndDotDot))
        if (!language.startsWith(QLatin1String("man")))
            manualLines.insert(language, ManualLines(language));
    MeasureLines("Manual pages (/usr/share/man/<language>), short lines", manualLines, all);
    MeasureLines("Qt's translations (/usr/share/qt6/translations), short lines", QtTranslationLines(), all);

    // Two half-width letters beside a space and ASCII, as the app's own words stand in its files.
    Tally pairs;
    long pairsAs[2] = {0, 0};
    for (char16_t a = 0xFF66; a <= 0xFF9F; ++a)
        for (char16_t b = 0xFF66; b <= 0xFF9F; ++b) {
            const QString file = QStringLiteral("'Go ") + QChar(a) + QChar(b);
            const QByteArray bytes = UTF8TOSJIS(file);
            ++pairs.texts;
            if (ToUTF8(bytes) != file) {
                ++pairs.wrong;
                ++pairsAs[TextEncoding::Guess(bytes) == JapaneseEncoding::UTF8 ? 0 : 1];
                if (pairs.examples.size() < 4 || all)
                    pairs.examples.append(file.mid(4) + QStringLiteral(">") + ToUTF8(bytes).mid(4));
            }
        }
    std::printf("\n");
    Print("'Go and two half-width letters (SJIS)", pairs);
    std::printf("  of them read as UTF-8: %ld, as EUC-JP: %ld\n", pairsAs[0], pairsAs[1]);
    return 0;
}
