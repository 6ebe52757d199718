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
    QString text = line;
    const qsizetype cr = text.indexOf(QLatin1Char('\r'));
    if (cr >= 0)
        text.remove(cr, 1);
    const qsizetype lf = text.indexOf(QLatin1Char('\n'));
    if (lf >= 0)
        text.remove(lf, 1);
    text = text.trimmed();
    text.remove(QLatin1Char('\t'));
    return text.startsWith(QLatin1Char('\''));
}

QString ChangeMove24ToG24(const QString& text)
{
    static const QString kHead = QStringLiteral("MOVE24 ");
    std::array<int32_t, kServoCount> previous;
    previous.fill(100);
    QStringList lines = ToCrLineEnds(text).split(QLatin1Char('\r'));
    for (QString& line : lines) {
        if (IsComment(line))
            continue;
        const qsizetype at = line.indexOf(kHead, 0, Qt::CaseInsensitive);
        if (at < 0)
            continue;
        QString rest = line;
        rest.remove(at, kHead.size());
        const QStringList fields = rest.split(QLatin1Char(','));
        QString values;
        for (int servo = 0; servo < kServoCount; ++servo) {
            const QString field = servo < fields.size() ? fields[servo].trimmed() : QString();
            int32_t value = ZylAction::ReadInt32(field);
            if (value == 0)
                value = previous[servo];
            values += QString::number(value) + QLatin1Char(',');
            previous[servo] = value;
        }
        line = QStringLiteral("MOVE G24,") + values;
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

    const QStringList lines = ToCrLineEnds(ZylAction::ToUTF8(text)).split(QLatin1Char('\r'));
    for (const QString& raw : lines) {
        // Only a line that holds MOVE24 needs the conversion; the others would come back as
        // they are.
        const QString line = raw.contains(QLatin1String("MOVE24"), Qt::CaseInsensitive) ? ChangeMove24ToG24(raw) : raw;
        const qsizetype first = line.indexOf(kMove, 0, Qt::CaseInsensitive);
        if (first < 0)
            continue;
        metMove = true;
        const qsizetype next = line.indexOf(kMove, first + kMove.size(), Qt::CaseInsensitive);
        const QString cut = line.mid(first, next < 0 ? -1 : next - first);
        const QStringList fields = cut.split(QLatin1Char(','));
        const QString& head = fields[0];
        const qsizetype count = fields.size() - 1;
        auto value = [&fields](qsizetype i) { return fields[i + 1].trimmed(); };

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
