// Batch 1 of the main window's controls.
#include "mainwindow/definition/ActionWindowLayout.h"

namespace ActionWindowLayout {

QList<platform::ControlSpec> Batch1()
{
    return {};
}

} // namespace ActionWindowLayout
