#pragma once
// The layout tables of the main window, one per creation batch, each in its own file
// (ControlsBatch0.cpp .. ControlsBatch8.cpp): the rows in creation order, with window
// coordinates at the designer size 800 x 645. Besides the layout kinds' own properties a row may
// carry "lockLeft", "lockTop", "lockRight", "lockBottom" (the edges the control is tied to when
// the window is resized; left and top by default). A row of kind "Timer" is one of the window's
// timers: "mode" (0 off, 1 single, 2 multiple) and "period" (ms).
#include "platform/ControlTable.h"

#include <QList>

namespace ActionWindowLayout {

QList<platform::ControlSpec> Batch0();
QList<platform::ControlSpec> Batch1();
QList<platform::ControlSpec> Batch2();
QList<platform::ControlSpec> Batch3();
QList<platform::ControlSpec> Batch4();
QList<platform::ControlSpec> Batch5();
QList<platform::ControlSpec> Batch6();
QList<platform::ControlSpec> Batch7();
QList<platform::ControlSpec> Batch8();

// A timer row.
platform::ControlSpec TimerRow(const char* name, int mode, int period);

} // namespace ActionWindowLayout
