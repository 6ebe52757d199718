// The menu-item accessors: each finds the item of its name (at any depth) in the window's menu
// bar, the application's one MenuBar1; all main windows share the items.
#include "mainwindow/definition/ActionWindow.h"

#include "menus/MenuBar1.h"
#include "menus/QtMenuBar.h"
#include "platform/NilObjectError.h"

// The one lookup behind the accessors below. It is const because it leaves the window unchanged,
// yet the item it returns can be modified: the item belongs to the shared menu bar, so a change
// made through one window shows in the others too. The answer of FindItem is passed on unchecked.
menus::MenuItem* ActionWindow::MenuItemNamed(const char* name, int index) const
{
    // The bar is looked up on each call and not kept in the window, so no pointer here can go
    // stale when the window's bar changes. It also means that an accessor called before the window
    // has its bar throws.
    const menus::QtMenuBar* bar = menus::QtMenuBar::ForWindow(this);
    // Both steps are tested before the model is used below: the window may have no bar, and a bar
    // may have no model. Either case ends in the same NilObjectError, so a caller need not tell
    // them apart.
    if (!bar || !bar->Model())
        throw platform::NilObjectError("MenuBar");
    // The sign of the index picks the lookup. Below zero the name alone is searched; from zero up
    // the index goes along with it. Zero is thus a real element: kMenu_InsertCommand(0) asks for
    // element 0, not for an item without an index.
    return index < 0 ? bar->Model()->FindItem(QLatin1String(name))
                     : bar->Model()->FindItem(QLatin1String(name), index);
}

// The string is the link to the menu model, and the compiler does not check it against the item's
// name: renaming an item in the model means changing the string here as well. Each call searches
// the menu anew, so code that needs an item repeatedly does better to hold the result for the
// length of its work.
menus::MenuItem* ActionWindow::WindowMenu() const { return MenuItemNamed("WindowMenu"); }
menus::MenuItem* ActionWindow::SpecialMenu() const { return MenuItemNamed("SpecialMenu"); }
menus::MenuItem* ActionWindow::SpecialSpeedValue() const { return MenuItemNamed("SpecialSpeedValue"); }
menus::MenuItem* ActionWindow::SpecialWaittoDelay() const { return MenuItemNamed("SpecialWaittoDelay"); }
menus::MenuItem* ActionWindow::ControllerMenu() const { return MenuItemNamed("ControllerMenu"); }
menus::MenuItem* ActionWindow::ControlReadDirection() const { return MenuItemNamed("ControlReadDirection"); }
menus::MenuItem* ActionWindow::ControlWriteDirection() const { return MenuItemNamed("ControlWriteDirection"); }
// The digit is part of the name and not an index, so this goes through the lookup by name alone,
// like the other numbered separators.
menus::MenuItem* ActionWindow::UntitledSeparator0() const { return MenuItemNamed("UntitledSeparator0"); }
menus::MenuItem* ActionWindow::ControllerPortSetting() const { return MenuItemNamed("ControllerPortSetting"); }
menus::MenuItem* ActionWindow::UntitledSeparator2() const { return MenuItemNamed("UntitledSeparator2"); }
menus::MenuItem* ActionWindow::ControllerInformation() const { return MenuItemNamed("ControllerInformation"); }
menus::MenuItem* ActionWindow::InsertMenu() const { return MenuItemNamed("InsertMenu"); }
menus::MenuItem* ActionWindow::InsertMenu_Other() const { return MenuItemNamed("InsertMenu_Other"); }
// The one accessor here that takes an index, because its items share a single name.
// AddMenuHandlers binds the same name with BindIndexed and hands the index to the action, so both
// sides must count alike. A negative index would fall through to the search by name alone.
menus::MenuItem* ActionWindow::kMenu_InsertCommand(int index) const { return MenuItemNamed("kMenu_InsertCommand", index); }
menus::MenuItem* ActionWindow::InsertMenu_Analogsignal() const { return MenuItemNamed("InsertMenu_Analogsignal"); }
menus::MenuItem* ActionWindow::UntitledSeparator9() const { return MenuItemNamed("UntitledSeparator9"); }
menus::MenuItem* ActionWindow::InsertMenu_ExternalCommunication() const { return MenuItemNamed("InsertMenu_ExternalCommunication"); }
menus::MenuItem* ActionWindow::InsertMenu_Sound() const { return MenuItemNamed("InsertMenu_Sound"); }
menus::MenuItem* ActionWindow::InsertMenu_motorcontrol() const { return MenuItemNamed("InsertMenu_motorcontrol"); }
menus::MenuItem* ActionWindow::UntitledSeparator8() const { return MenuItemNamed("UntitledSeparator8"); }
menus::MenuItem* ActionWindow::UntitledSeparator12() const { return MenuItemNamed("UntitledSeparator12"); }
menus::MenuItem* ActionWindow::UntitledSeparator10() const { return MenuItemNamed("UntitledSeparator10"); }
menus::MenuItem* ActionWindow::UntitledSeparator11() const { return MenuItemNamed("UntitledSeparator11"); }
menus::MenuItem* ActionWindow::UntitledSeparator7() const { return MenuItemNamed("UntitledSeparator7"); }
menus::MenuItem* ActionWindow::UntitledSeparator6() const { return MenuItemNamed("UntitledSeparator6"); }
menus::MenuItem* ActionWindow::UntitledSeparator14() const { return MenuItemNamed("UntitledSeparator14"); }
menus::MenuItem* ActionWindow::InsertMenu_InsertLCD() const { return MenuItemNamed("InsertMenu_InsertLCD"); }
menus::MenuItem* ActionWindow::InsertMenu_Formemory() const { return MenuItemNamed("InsertMenu_Formemory"); }
// The repeated words belong to the item's name. Shortening the string would make the lookup ask
// for another item.
menus::MenuItem* ActionWindow::InsertMenu_DigitalsignalinputandoutputDigitalsignalinputandoutput() const { return MenuItemNamed("InsertMenu_DigitalsignalinputandoutputDigitalsignalinputandoutput"); }
menus::MenuItem* ActionWindow::InsertMenu_Flowcontrol() const { return MenuItemNamed("InsertMenu_Flowcontrol"); }
menus::MenuItem* ActionWindow::UntitledSeparator4() const { return MenuItemNamed("UntitledSeparator4"); }
menus::MenuItem* ActionWindow::UntitledSeparator5() const { return MenuItemNamed("UntitledSeparator5"); }
menus::MenuItem* ActionWindow::UntitledSeparator3() const { return MenuItemNamed("UntitledSeparator3"); }
menus::MenuItem* ActionWindow::UntitledSeparator1() const { return MenuItemNamed("UntitledSeparator1"); }
menus::MenuItem* ActionWindow::InsertMenu_declarationdefinition() const { return MenuItemNamed("InsertMenu_declarationdefinition"); }
menus::MenuItem* ActionWindow::InsertMenurizuRUZAR() const { return MenuItemNamed("InsertMenurizuRUZAR"); }
menus::MenuItem* ActionWindow::UntitledSeparator13() const { return MenuItemNamed("UntitledSeparator13"); }
// The spelling, including the k in the middle, is the key of the lookup. The same goes for the
// mixed capitals of the next accessors: tidy a method name if need be, but leave its string as the
// menu model has it.
menus::MenuItem* ActionWindow::InsertkMenu_InsertSpecficOther() const { return MenuItemNamed("InsertkMenu_InsertSpecficOther"); }
menus::MenuItem* ActionWindow::InsertMenu_InsertOtherVISIBLEOFF() const { return MenuItemNamed("InsertMenu_InsertOtherVISIBLEOFF"); }
menus::MenuItem* ActionWindow::InsertMenu_InsertOtherVisibleON() const { return MenuItemNamed("InsertMenu_InsertOtherVisibleON"); }
menus::MenuItem* ActionWindow::InsertMenu_InsertOtherNAMEVELTRAN1() const { return MenuItemNamed("InsertMenu_InsertOtherNAMEVELTRAN1"); }
menus::MenuItem* ActionWindow::InsertMenu_InsertOtherNUMBER2() const { return MenuItemNamed("InsertMenu_InsertOtherNUMBER2"); }
menus::MenuItem* ActionWindow::InsertMenu_InsertOtherSCREEN400() const { return MenuItemNamed("InsertMenu_InsertOtherSCREEN400"); }
// This name and the next differ by the final 2 and stand for two separate items, so take care
// which one a caller means.
menus::MenuItem* ActionWindow::InsertMenu_InsertOtherROBOTINITILIZE2() const { return MenuItemNamed("InsertMenu_InsertOtherROBOTINITILIZE2"); }
menus::MenuItem* ActionWindow::InsertMenu_InsertOtherROBOTINITILIZE() const { return MenuItemNamed("InsertMenu_InsertOtherROBOTINITILIZE"); }
// This item and the next two also stand in kBindings of the menu binding, again as strings. A
// rename in the menu has to reach both places, or the accessor and the action no longer meet at
// the same item.
menus::MenuItem* ActionWindow::InsertMenu_InsertGroundingInfo() const { return MenuItemNamed("InsertMenu_InsertGroundingInfo"); }
menus::MenuItem* ActionWindow::InsertMenu_InsertCameraInfo() const { return MenuItemNamed("InsertMenu_InsertCameraInfo"); }
menus::MenuItem* ActionWindow::InsertMenu_InsertInitialStateInfo() const { return MenuItemNamed("InsertMenu_InsertInitialStateInfo"); }
menus::MenuItem* ActionWindow::kMenu_InsertZylActionSpecific() const { return MenuItemNamed("kMenu_InsertZylActionSpecific"); }
menus::MenuItem* ActionWindow::EditMenu() const { return MenuItemNamed("EditMenu"); }
menus::MenuItem* ActionWindow::AboutZylAction() const { return MenuItemNamed("AboutZylAction"); }
menus::MenuItem* ActionWindow::UntitledSeparator() const { return MenuItemNamed("UntitledSeparator"); }
// Of the Edit items, EditCopy and EditPaste have a row in kBindings. Select All, Clear, Cut, Undo
// and Redo can be reached through their accessors, but AddMenuHandlers attaches no window action
// to them.
menus::MenuItem* ActionWindow::EditSelectAll() const { return MenuItemNamed("EditSelectAll"); }
menus::MenuItem* ActionWindow::UntitledMenu0() const { return MenuItemNamed("UntitledMenu0"); }
menus::MenuItem* ActionWindow::EditClear() const { return MenuItemNamed("EditClear"); }
menus::MenuItem* ActionWindow::EditPaste() const { return MenuItemNamed("EditPaste"); }
menus::MenuItem* ActionWindow::EditCopy() const { return MenuItemNamed("EditCopy"); }
menus::MenuItem* ActionWindow::EditCut() const { return MenuItemNamed("EditCut"); }
menus::MenuItem* ActionWindow::UntitledMenu1() const { return MenuItemNamed("UntitledMenu1"); }
menus::MenuItem* ActionWindow::EditRedo() const { return MenuItemNamed("EditRedo"); }
menus::MenuItem* ActionWindow::EditUndo() const { return MenuItemNamed("EditUndo"); }
menus::MenuItem* ActionWindow::FileMenu() const { return MenuItemNamed("FileMenu"); }
menus::MenuItem* ActionWindow::FileQuit() const { return MenuItemNamed("FileQuit"); }
// The numbers of these names do not run in sequence (2, 5, 3, 4 among the File items), so read
// them as plain names and draw no position from them.
menus::MenuItem* ActionWindow::UntitledMenu2() const { return MenuItemNamed("UntitledMenu2"); }
menus::MenuItem* ActionWindow::FilePreferences() const { return MenuItemNamed("FilePreferences"); }
menus::MenuItem* ActionWindow::UntitledMenu5() const { return MenuItemNamed("UntitledMenu5"); }
menus::MenuItem* ActionWindow::FileExport() const { return MenuItemNamed("FileExport"); }
menus::MenuItem* ActionWindow::FileExportMovieExport() const { return MenuItemNamed("FileExportMovieExport"); }
menus::MenuItem* ActionWindow::FileExportPictureExport() const { return MenuItemNamed("FileExportPictureExport"); }
menus::MenuItem* ActionWindow::UntitledMenu3() const { return MenuItemNamed("UntitledMenu3"); }
menus::MenuItem* ActionWindow::FileSaveAs() const { return MenuItemNamed("FileSaveAs"); }
menus::MenuItem* ActionWindow::FileSave() const { return MenuItemNamed("FileSave"); }
menus::MenuItem* ActionWindow::UntitledMenu4() const { return MenuItemNamed("UntitledMenu4"); }
menus::MenuItem* ActionWindow::FileClose() const { return MenuItemNamed("FileClose"); }
// Like Open Recent, Open and New below, this item has no row in kBindings; AddMenuHandlers binds
// Close, Save, Save As and the two exports.
menus::MenuItem* ActionWindow::FileShowSnapshotFolder() const { return MenuItemNamed("FileShowSnapshotFolder"); }
menus::MenuItem* ActionWindow::FileOpenRecent() const { return MenuItemNamed("FileOpenRecent"); }
menus::MenuItem* ActionWindow::FileOpen() const { return MenuItemNamed("FileOpen"); }
menus::MenuItem* ActionWindow::FileNew() const { return MenuItemNamed("FileNew"); }
// Looked up like the rest, with no test for the platform.
menus::MenuItem* ActionWindow::AppleMenu() const { return MenuItemNamed("AppleMenu"); }
