// Batch 4 of the main window's controls: among them the timer of the first redraw.
#include "mainwindow/definition/ActionWindowLayout.h"

namespace ActionWindowLayout {

QList<platform::ControlSpec> Batch4()
{
    QList<platform::ControlSpec> rows;
    rows.append(TimerRow("Timer2", 1, 100)); // the first redraw of the 3D view
    return rows;
}

} // namespace ActionWindowLayout
