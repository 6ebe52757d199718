/*
 * Looks up fixed item names in the application's one menu bar. Each call searches the tree again
 * and keeps no pointer, so the result follows entries that were added, removed or rebuilt since.
 */
#include "menus/MenuItemAccessors.h"

#include "menus/MenuBar1.h"

namespace {
menus::MenuItem* Named(const char* name)
{
    return MenuBar1::Instance().FindItem(QString::fromLatin1(name));
}
} // namespace

menus::MenuItem* AboutZylAction() { return Named("AboutZylAction"); }
menus::MenuItem* EditUndo() { return Named("EditUndo"); }
menus::MenuItem* FilePreferences() { return Named("FilePreferences"); }
menus::MenuItem* FileClose() { return Named("FileClose"); }
menus::MenuItem* FileShowSnapshotFolder() { return Named("FileShowSnapshotFolder"); }
menus::MenuItem* FileOpenRecent() { return Named("FileOpenRecent"); }
menus::MenuItem* FileOpen() { return Named("FileOpen"); }
menus::MenuItem* FileNew() { return Named("FileNew"); }
