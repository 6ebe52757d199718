// The File, Edit, Controller, Special and Window menus of MenuBar1, as data. The Insert menu is
// in InsertMenuTable.cpp.
#include "menus/MenuBar1.h"

#include "menus/MenuTable.h"
#include "shared/ZylActionTexts.h"

#include <memory>

using menus::Fixed;
using menus::Loc;
using K = menus::MenuItemKind;
namespace Z = ZylAction;

namespace {
// Owns the single bar. It stays null until Instance has finished building, and becomes null again
// after Release.
std::unique_ptr<MenuBar1> gMenuBar1;
}

MenuBar1::MenuBar1()
{
    // The call order is the order of the titles in the bar. No observer can be attached yet, so
    // nobody is told about the items as they are built.
    Untitled1();
    Untitled2();
    Untitled3();
    Untitled4();
    Untitled5();
    Untitled6();
}

MenuBar1& MenuBar1::Instance()
{
    if (!gMenuBar1) {
        // While the constructor runs, gMenuBar1 is still null, so Existing returns nullptr during
        // the build. The bar is handed over only once all six menus are complete.
        auto bar = std::make_unique<MenuBar1>(); // a failure leaves nothing behind
        gMenuBar1 = std::move(bar);
    }
    // The reference is good until Release; do not store it beyond that. A later call builds a new
    // bar and reads the captions again.
    return *gMenuBar1;
}

MenuBar1* MenuBar1::Existing()
{
    return gMenuBar1.get();
}

void MenuBar1::Release()
{
    // Does nothing when no bar was built. Otherwise the pointer is cleared before the bar is
    // destroyed, so an observer that calls Existing from BarDestroyed gets nullptr. The items
    // still exist at that moment, because the base class frees them afterwards.
    gMenuBar1.reset();
}

// Most captions come from Loc, but the two entries of the export submenu are Fixed and stay the
// same in every language. Their parent path, "FileMenu/FileExport", depends on the names of both
// enclosing rows. FileOpenRecent is a submenu without rows of its own in this table.
void MenuBar1::Untitled1()
{
    menus::BuildMenuRows(*this, {
        {"", "FileMenu", K::Menu, Loc(Z::kMenu_FileMenu), nullptr, false},
        {"FileMenu", "FileNew", K::Item, Loc(Z::kMenu_FileNew), "Cmd+N", false},
        {"FileMenu", "FileOpen", K::Item, Loc(Z::kMenu_FileOpen), "Cmd+O", true},
        {"FileMenu", "FileOpenRecent", K::Menu, Loc(Z::kMenu_FileOpenRecent), nullptr, true},
        {"FileMenu", "FileShowSnapshotFolder", K::Item, Loc(Z::kMenu_FileShowSnapshotFolder), nullptr, true},
        {"FileMenu", "FileClose", K::Item, Loc(Z::kMenu_FileClose), "Cmd+W", true},
        {"FileMenu", "UntitledMenu4", K::Separator, Fixed("-")},
        {"FileMenu", "FileSave", K::Item, Loc(Z::kMenu_FileSave), "Cmd+S", true},
        {"FileMenu", "FileSaveAs", K::Item, Loc(Z::kMenu_FileSaveAs), nullptr, true},
        {"FileMenu", "UntitledMenu3", K::Separator, Fixed("-")},
        {"FileMenu", "FileExport", K::Menu, Loc(Z::kMenu_FileExport), nullptr, false},
        {"FileMenu/FileExport", "FileExportPictureExport", K::Item, Fixed("静止画..."), nullptr, false},
        {"FileMenu/FileExport", "FileExportMovieExport", K::Item, Fixed("ムービー..."), nullptr, false},
        {"FileMenu", "UntitledMenu5", K::Separator, Fixed("-")},
        {"FileMenu", "FilePreferences", K::PreferencesItem, Loc(Z::kMenu_FilePreferences), "Cmd+,", true},
        {"FileMenu", "UntitledMenu2", K::Separator, Fixed("-")},
        {"FileMenu", "FileQuit", K::QuitItem, Loc(Z::kMenu_FileQuit), "Cmd+Q", true},
    });
}

// Redo has a Fixed caption, so it does not follow the user's language as Undo does. The About
// entry is part of this menu's data, but has its own kind, ApplicationItem.
void MenuBar1::Untitled2()
{
    menus::BuildMenuRows(*this, {
        {"", "EditMenu", K::Menu, Loc(Z::kMenu_EditMenu), nullptr, false},
        {"EditMenu", "EditUndo", K::Item, Loc(Z::kMenu_EditUndo), "Cmd+Z", false},
        {"EditMenu", "EditRedo", K::Item, Fixed("Redo"), "Cmd+Shift+Z", false},
        {"EditMenu", "UntitledMenu1", K::Separator, Fixed("-")},
        {"EditMenu", "EditCut", K::Item, Loc(Z::kMenu_EditCut), "Cmd+X", true},
        {"EditMenu", "EditCopy", K::Item, Loc(Z::kMenu_EditCopy), "Cmd+C", true},
        {"EditMenu", "EditPaste", K::Item, Loc(Z::kMenu_EditPaste), "Cmd+V", true},
        {"EditMenu", "EditClear", K::Item, Loc(Z::kMenu_EditClear), nullptr, true},
        {"EditMenu", "UntitledMenu0", K::Separator, Fixed("-")},
        {"EditMenu", "EditSelectAll", K::Item, Loc(Z::kMenu_EditSelectAll), "Cmd+A", true},
        {"EditMenu", "UntitledSeparator", K::Separator, Fixed("-")},
        {"EditMenu", "AboutZylAction", K::ApplicationItem, Loc(Z::kMenu_AboutZylAction), nullptr, true},
    });
}

// Rows that stop after the caption take the defaults of MenuRow for the remaining fields.
void MenuBar1::Untitled4()
{
    menus::BuildMenuRows(*this, {
        {"", "ControllerMenu", K::Menu, Loc(Z::kMenu_Control), nullptr, true},
        {"ControllerMenu", "ControllerInformation", K::Item, Loc(Z::kControllerInformation)},
        {"ControllerMenu", "UntitledSeparator2", K::Separator, Fixed("-")},
        {"ControllerMenu", "ControllerPortSetting", K::Item, Loc(Z::kMenu_PortSetting)},
        {"ControllerMenu", "UntitledSeparator0", K::Separator, Fixed("-")},
        {"ControllerMenu", "ControlWriteDirection", K::Item, Loc(Z::kMenu_ControllerWriteDirection)},
        {"ControllerMenu", "ControlReadDirection", K::Item, Loc(Z::kMenu_ControllerReadDirection)},
    });
}

void MenuBar1::Untitled5()
{
    menus::BuildMenuRows(*this, {
        {"", "SpecialMenu", K::Menu, Loc(Z::kMenu_SpecialMenu), nullptr, true},
        {"SpecialMenu", "SpecialWaittoDelay", K::Item, Loc(Z::kMenu_SpecialWait2Delay)},
        {"SpecialMenu", "SpecialSpeedValue", K::Item, Loc(Z::kMenu_SpecialSpeedValue)},
    });
}

// Only the title is built here; the table gives the menu no items.
void MenuBar1::Untitled6()
{
    menus::BuildMenuRows(*this, {
        {"", "WindowMenu", K::Menu, Loc(Z::kMenu_WindowMenu), nullptr, false},
    });
}
