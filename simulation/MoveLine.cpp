#include "simulation/MoveLine.h"

#include "shared/NumberFormat.h"

namespace {

constexpr int32_t kLowestServoValue = 10;
constexpr int32_t kHighestServoValue = 190;

struct Head {
    const char* text;
    int firstServo;
    int servoCount;
    int firstGroup;
    int groupCount;
};

constexpr Head kHeads[] = {
    {"MOVE G6A", 0, 6, 0, 1},
    {"MOVE G6B", 6, 6, 1, 1},
    {"MOVE G6C", 12, 6, 2, 1},
    {"MOVE G6D", 18, 6, 3, 1},
    {"MOVE G24", 0, 24, 0, 4},
};

// The value a field gives a servo: its leading number made whole. Plain whole numbers, as
// nearly every MOVE line holds them, are read directly.
int32_t FieldValue(QStringView field)
{
    field = field.trimmed();
    if (field.size() > 0 && field.size() <= 9) {
        int32_t value = 0;
        qsizetype i = 0;
        for (; i < field.size() && field[i] >= u'0' && field[i] <= u'9'; ++i)
            value = value * 10 + (field[i].unicode() - u'0');
        if (i == field.size())
            return value;
    }
    return ZylAction::ToInt32(ZylAction::ReadNumber(field));
}

} // namespace

MoveLine::MoveLine(const QString& text)
{
    QString line = text;
    const qsizetype at = line.indexOf(QLatin1String("MOVE24 "), 0, Qt::CaseInsensitive);
    if (at >= 0)
        line.replace(at, 7, QStringLiteral("MOVE G24,"));

    // Fields at ",": the head, then one value for each servo the head selects.
    const QStringView view(line);
    qsizetype end = view.indexOf(u',');
    const QStringView head = end < 0 ? view : view.left(end);
    for (const Head& row : kHeads) {
        if (head.compare(QLatin1String(row.text), Qt::CaseInsensitive) != 0)
            continue;
        mFirstServo = row.firstServo;
        mServoCount = row.servoCount;
        mFirstGroup = row.firstGroup;
        mGroupCount = row.groupCount;
        break;
    }
    for (int n = 0; n < mServoCount && end >= 0; ++n) {
        const qsizetype start = end + 1;
        end = view.indexOf(u',', start);
        const int32_t value = FieldValue(end < 0 ? view.mid(start) : view.mid(start, end - start));
        if (value >= kLowestServoValue && value <= kHighestServoValue)
            mValue[n] = value;
    }
}
