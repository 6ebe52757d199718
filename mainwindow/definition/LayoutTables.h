#pragma once
// The main window's control layout, one table per creation batch (_CreateControls0 to 8), each
// in the creation order of its batch. Every row is a designer property set as the window's
// creation step applies it (see LayoutRows.h for the two code-set properties).

#include "platform/ControlTable.h"

#include <QList>

namespace mainwindow {

using LayoutTable = QList<platform::ControlSpec>;

// Batch 0 after the 3D view and the editor: the body panel, its right side box, the right arm.
LayoutTable RightArmTable();
// Batch 1: the right leg, the right side's caption and copy button.
LayoutTable RightLegTable();
// Batch 2: the last arrows of the right side, the left side box, the left arm.
LayoutTable LeftArmTable();
// Batch 3: the left leg, the left side's caption and copy button.
LayoutTable LeftLegTable();
// Batch 4: the left side's last pieces, the robot bar, the status line's text and most of the
// camera group (the timer Timer2 stands between the status dot and the status text).
LayoutTable RobotBarTable();
// Batch 5: the rest of the camera group, the spare rows 15 to 17, the parked ambient-light row
// and the command writer's value controls and labels.
LayoutTable WriterRowsTable();
// Batch 6: the parked PTP menu, the playback and tool row, the writer buttons, the separators
// and the grounding buttons (timers Timer4, EditerTimer and Timer3 among them).
LayoutTable ToolRowTable();
// Batch 7: the floor box, parked controls, the spare rows 9 to 11, 23 and 5 and the pose shot
// buttons (timers ServoDirectMoveTimer, ConflictTimer and LimitBeepTimer among them).
LayoutTable SpareRowsTable();
// Batch 8: the spare rows' reset dots and the sky swatch.
LayoutTable SpareDotsTable();

} // namespace mainwindow
