// Batch 5 of the main window's controls.
#include "mainwindow/definition/ActionWindowLayout.h"

namespace ActionWindowLayout {

QList<platform::ControlSpec> Batch5()
{
    return {};
}

} // namespace ActionWindowLayout
