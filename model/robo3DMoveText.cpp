#include "model/robo3DMoveText.h"

#include "model/robo3D.h"
#include "shared/NumberFormat.h"
#include "shared/ZylAction.h"

#include <QStringList>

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

} // namespace

bool IsComment(const QString& line)
{
    // Removing the first CR and LF, trimming and removing TABs leaves the first character that
    // is not white space (CR, LF and TAB are white space) in front.
    for (QChar c : line)
        if (!c.isSpace())
            return c == QLatin1Char('\'');
    return false;
}

namespace {

using ServoNumbers = std::array<int32_t, kServoCount>;

// The servo values of a MOVE24 line: fields 1..24 after the first "MOVE24 ", a 0 (or no number)
// taking the previous value. False (and nothing changed) for a comment or a line without the
// head.
bool ConvertMove24(QStringView line, ServoNumbers& previous)
{
    static const QString kHead = QStringLiteral("MOVE24 ");
    const qsizetype at = line.indexOf(kHead, 0, Qt::CaseInsensitive);
    if (at < 0 || IsComment(line.toString()))
        return false;
    const QString rest = line.left(at).toString() + line.mid(at + kHead.size()).toString();
    const QList<QStringView> fields = QStringView(rest).split(QLatin1Char(','));
    for (int servo = 0; servo < kServoCount; ++servo) {
        const int32_t value = servo < fields.size() ? ZylAction::ReadInt32(fields[servo].trimmed()) : 0;
        if (value != 0)
            previous[servo] = value;
    }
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
    static const QString kMove = QStringLiteral("MOVE");
    static const QString kGroups[4] = {QStringLiteral("MOVE G6A"), QStringLiteral("MOVE G6B"),
                                       QStringLiteral("MOVE G6C"), QStringLiteral("MOVE G6D")};
    std::array<QString, kServoCount> fields24;
    bool anyGroup = false;
    bool metMove = false;

    const QString normal = ToCrLineEnds(ZylAction::ToUTF8(text));
    for (QStringView line : QStringView(normal).split(QLatin1Char('\r'))) {
        const qsizetype first = line.indexOf(kMove, 0, Qt::CaseInsensitive);
        if (first < 0)
            continue;
        metMove = true;
        // A MOVE24 line arrives as the MOVE G24 line of its values (each line converted on its
        // own, so from the start values).
        ServoNumbers converted;
        converted.fill(100);
        if (ConvertMove24(line, converted)) {
            for (int i = 0; i < kServoCount; ++i)
                fields24[i] = QString::number(converted[i]);
            if (stopAtFirst)
                break;
            continue;
        }
        const qsizetype next = line.indexOf(kMove, first + kMove.size(), Qt::CaseInsensitive);
        const QStringView cut = line.mid(first, next < 0 ? -1 : next - first);
        const QList<QStringView> fields = cut.split(QLatin1Char(','));
        const QStringView head = fields[0];
        const qsizetype count = fields.size() - 1;
        auto value = [&fields](qsizetype i) { return fields[i + 1].trimmed().toString(); };

        if (head.compare(QLatin1String("MOVE G24"), Qt::CaseInsensitive) == 0) {
            for (qsizetype i = 0; i < std::min<qsizetype>(kServoCount, count); ++i)
                fields24[i] = value(i);
            if (stopAtFirst)
                break;
            continue;
        }
        int group = -1;
        for (int g = 0; g < 4; ++g)
            if (head.compare(kGroups[g], Qt::CaseInsensitive) == 0)
                group = g;
        if (group >= 0) {
            for (qsizetype i = 0; i < std::min<qsizetype>(kGroupSize, count); ++i)
                fields24[group * kGroupSize + i] = value(i);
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
    for (const QString& slot : fields24)
        merged += QLatin1Char(',') + slot;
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
