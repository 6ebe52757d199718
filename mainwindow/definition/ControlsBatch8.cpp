// Batch 8 of the main window's controls.
#include "mainwindow/definition/ActionWindowLayout.h"

namespace ActionWindowLayout {

QList<platform::ControlSpec> Batch8()
{
    return {};
}

} // namespace ActionWindowLayout
