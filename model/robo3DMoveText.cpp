#include "model/robo3DMoveText.h"

#include "model/robo3D.h"
#include "shared/NumberFormat.h"
#include "shared/ZylAction.h"

#include <QStringList>

#include <algorithm>
#include <array>

namespace robo3D {

namespace {

// CR LF, LF and CR all become CR.
QString ToCrLineEnds(QString text)
{
    text.replace(QLatin1String("\r\n"), QLatin1String("\r"));
    text.replace(QLatin1Char('\n'), QLatin1Char('\r'));
    return text;
}

constexpr int kGroupSize = 6;

char16_t AsciiLower(char16_t c)
{
    return (c >= u'A' && c <= u'Z') ? static_cast<char16_t>(c + (u'a' - u'A')) : c;
}

// Where an ASCII word ("MOVE", "MOVE24 ") stands in a line from `from` on, letter case ignored;
// -1 when it does not. No character outside ASCII folds to the letters of these words, so this
// finds what a full case-folding search finds, at the speed of a plain scan (the Edit menu runs
// the merge on the whole clipboard before every shortcut).
qsizetype IndexOfCaseless(QStringView line, QLatin1StringView word, qsizetype from = 0)
{
    // The words begin with a letter: a character is its letter in either case exactly when it
    // equals the lower-case letter with the case bit set.
    const qsizetype n = word.size();
    const char16_t first = AsciiLower(static_cast<char16_t>(word[0].unicode()));
    const QChar* text = line.data();
    for (qsizetype i = std::max<qsizetype>(from, 0); i + n <= line.size(); ++i) {
        if ((text[i].unicode() | 0x20) != first)
            continue;
        qsizetype k = 1;
        while (k < n && AsciiLower(text[i + k].unicode()) == AsciiLower(static_cast<char16_t>(word[k].unicode())))
            ++k;
        if (k == n)
            return i;
    }
    return -1;
}

} // namespace

namespace {

bool IsCommentLine(QStringView line)
{
    // Removing the first CR and LF, trimming and removing TABs leaves the first character that
    // is not white space (CR, LF and TAB are white space) in front.
    for (QChar c : line)
        if (!c.isSpace())
            return c == QLatin1Char('\'');
    return false;
}

} // namespace

bool IsComment(const QString& line)
{
    return IsCommentLine(line);
}

namespace {

using ServoNumbers = std::array<int32_t, kServoCount>;

// The whole number at the start of a field: a plain decimal (what the program writes) read at
// once, anything else by the one number reader.
int32_t FieldNumber(QStringView field)
{
    const qsizetype size = field.size();
    const qsizetype digitsFrom = (size > 0 && field[0] == u'-') ? 1 : 0;
    if (size - digitsFrom < 1 || size - digitsFrom > 9)
        return ZylAction::ReadInt32(field);
    int32_t value = 0;
    for (qsizetype i = digitsFrom; i < size; ++i) {
        const char16_t c = field[i].unicode();
        if (c < u'0' || c > u'9')
            return ZylAction::ReadInt32(field);
        value = value * 10 + (c - u'0');
    }
    return digitsFrom ? -value : value;
}

// The servo values of a MOVE24 line: fields 1..24 of the line without its first "MOVE24 " (what
// stood before the head joins the first field after it), a 0 (or no number) taking the previous
// value. False (and nothing changed) for a comment or a line without the head. `from`: where
// the search for the head starts.
bool ConvertMove24(QStringView line, ServoNumbers& previous, qsizetype from = 0)
{
    static const QLatin1StringView kHead("MOVE24 ");
    const qsizetype at = IndexOfCaseless(line, kHead, from);
    if (at < 0 || IsCommentLine(line))
        return false;
    int servo = 0;
    auto take = [&](QStringView field) {
        if (servo >= kServoCount)
            return;
        const int32_t value = FieldNumber(field.trimmed());
        if (value != 0)
            previous[servo] = value;
        ++servo;
    };
    const QStringView before = line.left(at);
    const QStringView after = line.mid(at + kHead.size());
    const qsizetype lastComma = before.lastIndexOf(u',');
    if (lastComma >= 0)
        for (QStringView field : before.left(lastComma).tokenize(u','))
            take(field);
    // The field across the removed head: blanks before the head are trimmed away anyway.
    const QStringView joinLeft = before.mid(lastComma + 1);
    const qsizetype comma = after.indexOf(u',');
    const QStringView joinRight = comma < 0 ? after : after.left(comma);
    if (joinLeft.trimmed().isEmpty())
        take(joinRight);
    else
        take(joinLeft.toString() + joinRight.toString());
    if (comma >= 0)
        for (QStringView field : after.mid(comma + 1).tokenize(u','))
            take(field);
    return true;
}

} // namespace

QString ChangeMove24ToG24(const QString& text)
{
    ServoNumbers previous;
    previous.fill(100);
    QStringList lines = ToCrLineEnds(text).split(QLatin1Char('\r'));
    for (QString& line : lines) {
        if (!ConvertMove24(line, previous))
            continue;
        QString converted = QStringLiteral("MOVE G24,");
        for (int32_t value : previous)
            converted += QString::number(value) + QLatin1Char(',');
        line = converted;
    }
    return lines.join(QLatin1String("\r\n"));
}

QString ArrangeMoveData(const QString& text, bool stopAtFirst)
{
    static const QLatin1StringView kMove("MOVE");
    static const QLatin1StringView kGroups[4] = {QLatin1StringView("MOVE G6A"), QLatin1StringView("MOVE G6B"),
                                                 QLatin1StringView("MOVE G6C"), QLatin1StringView("MOVE G6D")};
    // A slot holds its value as found in the text (a view into it), or the number that a
    // converted MOVE24 line gave it. Nothing is copied until the merged line is built: the Edit
    // menu merges the whole clipboard before every shortcut.
    struct Slot {
        QStringView text;
        int32_t number = 0;
        bool converted = false;
    };
    std::array<Slot, kServoCount> found{};
    bool anyGroup = false;
    bool metMove = false;

    // Lines end at CR LF, LF or CR.
    const QString unicode = ZylAction::ToUTF8(text); // shares the text unless it drops a BOM
    const QStringView all(unicode);
    const qsizetype size = all.size();
    for (qsizetype pos = 0; pos <= size;) {
        qsizetype end = pos;
        while (end < size && all[end] != u'\r' && all[end] != u'\n')
            ++end;
        const QStringView line = all.mid(pos, end - pos);
        pos = end + ((end + 1 < size && all[end] == u'\r' && all[end + 1] == u'\n') ? 2 : 1);

        const qsizetype first = IndexOfCaseless(line, kMove);
        if (first < 0)
            continue;
        metMove = true;
        // A MOVE24 line arrives as the MOVE G24 line of its values (each line converted on its
        // own, so from the start values).
        ServoNumbers converted;
        converted.fill(100);
        if (ConvertMove24(line, converted, first)) { // "MOVE24 " holds the first "MOVE"
            for (int i = 0; i < kServoCount; ++i)
                found[i] = Slot{QStringView(), converted[i], true};
            if (stopAtFirst)
                break;
            continue;
        }
        // From the first MOVE to the next one; the head is its first field.
        const qsizetype next = IndexOfCaseless(line, kMove, first + kMove.size());
        const QStringView cut = line.mid(first, next < 0 ? -1 : next - first);
        const qsizetype comma = cut.indexOf(u',');
        const QStringView head = comma < 0 ? cut : cut.left(comma);
        // Values i = 0.. of the line into found base + i, at most `count` of them; a trailing
        // comma gives one more, empty value.
        auto take = [&](int base, int count) {
            if (comma < 0)
                return;
            int i = 0;
            for (QStringView field : cut.mid(comma + 1).tokenize(u',')) {
                if (i >= count)
                    break;
                found[base + i] = Slot{field.trimmed(), 0, false};
                ++i;
            }
        };

        if (head.compare(QLatin1StringView("MOVE G24"), Qt::CaseInsensitive) == 0) {
            take(0, kServoCount);
            if (stopAtFirst)
                break;
            continue;
        }
        int group = -1;
        for (int g = 0; g < 4; ++g)
            if (head.compare(kGroups[g], Qt::CaseInsensitive) == 0)
                group = g;
        if (group >= 0) {
            take(group * kGroupSize, kGroupSize);
            anyGroup = true;
            continue;
        }
        if (stopAtFirst && anyGroup)
            break;
        return QString();
    }
    if (!metMove)
        return QString();
    QString merged = QStringLiteral("MOVE G24");
    merged.reserve(8 + 4 * kServoCount);
    for (const Slot& slot : found) {
        merged += QLatin1Char(',');
        if (slot.converted)
            merged += QString::number(slot.number);
        else
            merged += slot.text;
    }
    return merged;
}

int32_t GetMoveG24Value(const QString& line, int32_t servo)
{
    const QStringList fields = line.split(QLatin1Char(','));
    const qsizetype index = static_cast<qsizetype>(servo) + 1;
    if (servo < 0 || index >= fields.size())
        return 0;
    return ZylAction::ReadInt32(fields[index].trimmed());
}

} // namespace robo3D
