// Batch 3 of the main window's controls.
#include "mainwindow/definition/ActionWindowLayout.h"

namespace ActionWindowLayout {

QList<platform::ControlSpec> Batch3()
{
    return {};
}

} // namespace ActionWindowLayout
