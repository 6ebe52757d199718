/*
 * Builds a part's display name from its number: joint, servo number and side.
 */
#include "mainwindow/view/PartNames.h"

namespace mainwindowview {

QString PartName(int32_t n, int32_t headMotor)
{
    if (n < 0 || n > 25)
        return QString();
    // Tested before the side and joint rules, so the head motor's number overrides them. A
    // headMotor of -1 matches nothing, since n is at least 0 here.
    if (n == headMotor)
        return QStringLiteral("Head");
    if (n >= 24)
        return QStringLiteral("Body");
    const bool left = n < 12;
    const QString side = left ? QStringLiteral(" (Left)") : QStringLiteral(" (Right)");
    const char* joint = nullptr;
    switch (n) {
    case 0: case 1: case 18: case 19: joint = "Ankle #"; break;
    case 2: case 20: joint = "Knee #"; break;
    case 3: case 4: case 21: case 22: joint = "Hip #"; break;
    case 6: case 7: case 12: case 13: joint = "Shoulder #"; break;
    case 8: case 14: joint = "Elbow #"; break;
    default: break; // the other motors of each group: the side alone
    }
    // Part 9, for instance, gives " (Left)" with its leading space, whereas part 8 gives "Elbow #8
    // (Left)".
    if (!joint)
        return side;
    return QLatin1String(joint) + QString::number(n) + side;
}

} // namespace mainwindowview
