// Batch 2 of the main window's controls.
#include "mainwindow/definition/ActionWindowLayout.h"

namespace ActionWindowLayout {

QList<platform::ControlSpec> Batch2()
{
    return {};
}

} // namespace ActionWindowLayout
