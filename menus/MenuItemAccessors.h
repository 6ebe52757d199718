#pragma once
#include "menus/MenuItem.h"

// The named menu-item accessors: each returns the item of that name from the application's
// menu bar (searched through every menu and submenu), or nullptr when the bar has none.
// They build the bar when it does not exist yet.
menus::MenuItem* AboutZylAction();
menus::MenuItem* EditUndo();
menus::MenuItem* FilePreferences();
menus::MenuItem* FileClose();
menus::MenuItem* FileShowSnapshotFolder();
menus::MenuItem* FileOpenRecent();
menus::MenuItem* FileOpen();
menus::MenuItem* FileNew();
