// The menu binding of a main window: fifteen items of the shared menu bar reach the window's
// menu actions by item name. Only the two Edit actions answer that they handled the command.
#include "mainwindow/definition/ActionWindow.h"

#include "platform/NilObjectError.h"

namespace {

struct MenuBinding {
    const char* itemName;
    bool (ActionWindow::*action)();
};

// In binding order; kMenu_InsertCommand (the 80 command templates, bound by index) stands tenth.
const MenuBinding kBindings[] = {
    {"FileClose", &ActionWindow::_FileClose_Action},
    {"FileSaveAs", &ActionWindow::_FileSaveAs_Action},
    {"FileSave", &ActionWindow::_FileSave_Action},
    {"FileExportPictureExport", &ActionWindow::_FileExportPictureExport_Action},
    {"FileExportMovieExport", &ActionWindow::_FileExportMovieExport_Action},
    {"SpecialSpeedValue", &ActionWindow::_SpecialSpeedValue_Action},
    {"SpecialWaittoDelay", &ActionWindow::_SpecialWaittoDelay_Action},
    {"ControlWriteDirection", &ActionWindow::_ControlWriteDirection_Action},
    {"ControlReadDirection", &ActionWindow::_ControlReadDirection_Action},
    {"kMenu_InsertCommand", nullptr},
    {"InsertMenu_InsertInitialStateInfo", &ActionWindow::_InsertMenu_InsertInitialStateInfo_Action},
    {"InsertMenu_InsertCameraInfo", &ActionWindow::_InsertMenu_InsertCameraInfo_Action},
    {"InsertMenu_InsertGroundingInfo", &ActionWindow::_InsertMenu_InsertGroundingInfo_Action},
    {"EditCopy", &ActionWindow::_EditCopy_Action},
    {"EditPaste", &ActionWindow::_EditPaste_Action},
};

} // namespace

void ActionWindow::AddMenuHandlers(QWidget* window)
{
    auto* target = dynamic_cast<ActionWindow*>(window);
    if (!target)
        throw platform::NilObjectError("ActionWindow");
    menus::MenuHandlers& handlers = Handlers();
    for (const MenuBinding& binding : kBindings) {
        const QString name = QString::fromLatin1(binding.itemName);
        if (!binding.action) {
            handlers.BindIndexed(name, [target](int index) { return target->_kMenu_InsertCommand_Action(index); });
            continue;
        }
        const auto action = binding.action;
        handlers.Bind(name, [target, action] { return (target->*action)(); });
    }
}
