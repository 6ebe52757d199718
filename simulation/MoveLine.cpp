#include "simulation/MoveLine.h"

#include "shared/NumberFormat.h"

#include "simulation/RoboActionText.h"

#include <QStringList>

using namespace RoboActionText;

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

} // namespace

MoveLine::MoveLine(const QString& text)
{
    QString line = text;
    const qsizetype at = line.indexOf(QLatin1String("MOVE24 "), 0, Qt::CaseInsensitive);
    if (at >= 0)
        line.replace(at, 7, QStringLiteral("MOVE G24,"));

    const QStringList fields = line.split(QLatin1Char(','));
    const QString head = fields.value(0);
    for (const Head& row : kHeads) {
        if (head.compare(QLatin1String(row.text), Qt::CaseInsensitive) != 0)
            continue;
        mFirstServo = row.firstServo;
        mServoCount = row.servoCount;
        mFirstGroup = row.firstGroup;
        mGroupCount = row.groupCount;
        break;
    }
    for (int n = 0; n < mServoCount; ++n) {
        const int32_t value = ZylAction::ToInt32(LeadingNumber(fields.value(n + 1)));
        if (value >= kLowestServoValue && value <= kHighestServoValue)
            mValue[n] = value;
    }
}
