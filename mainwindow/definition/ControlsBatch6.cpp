// Batch 6 of the main window's controls: among them the playback tick, the editor's change
// tracking and a timer that is never started.
#include "mainwindow/definition/ActionWindowLayout.h"

namespace ActionWindowLayout {

QList<platform::ControlSpec> Batch6()
{
    QList<platform::ControlSpec> rows;
    rows.append(TimerRow("Timer4", 0, 30));       // playback tick
    rows.append(TimerRow("EditerTimer", 0, 800)); // editor change tracking
    rows.append(TimerRow("Timer3", 0, 500));      // never started
    return rows;
}

} // namespace ActionWindowLayout
