#pragma once
#include "menus/MenuItem.h"

#include <QString>

// An entry of File > Open Recent: it stands for one file (its canonical path) and opens it.
class OpenRecentMenuItem : public menus::MenuItem {
public:
    OpenRecentMenuItem() : MenuItem(QStringLiteral("OpenRecentMenuItem")) {}

    // A file that still exists is opened like File > Open does it: its open window comes to the
    // front, else it opens in a new main window. A file that is gone is reported; the entry
    // stays. The event counts as handled either way.
    bool Event_Action() override;

    QString mFile;
};
