// Batch 7 of the main window's controls: among them the live-drive send, a timer that is never
// started and the limit beep.
#include "mainwindow/definition/ActionWindowLayout.h"

namespace ActionWindowLayout {

QList<platform::ControlSpec> Batch7()
{
    QList<platform::ControlSpec> rows;
    rows.append(TimerRow("ServoDirectMoveTimer", 0, 50)); // live drive
    rows.append(TimerRow("ConflictTimer", 0, 500));       // never started
    rows.append(TimerRow("LimitBeepTimer", 0, 100));      // limit beep
    return rows;
}

platform::ControlSpec TimerRow(const char* name, int mode, int period)
{
    return {QString::fromLatin1(name), -1, QStringLiteral("Timer"), 0, 0, 0, 0,
            {{QStringLiteral("mode"), mode}, {QStringLiteral("period"), period}}};
}

} // namespace ActionWindowLayout
