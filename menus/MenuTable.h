#pragma once
#include "menus/MenuItem.h"

#include <QString>
#include <initializer_list>

namespace menus {

// A caption as the menu tables give it: a localized text of the shared module (looked up when
// the item is built, in the user's language) or a fixed text that is never translated.
struct Caption {
    using Localized = QString (*)(const QString& language);
    Localized localized = nullptr;
    const char* fixed = nullptr; // UTF-8

    QString Text() const;
};

inline Caption Loc(Caption::Localized text) { return Caption{text, nullptr}; }
inline Caption Fixed(const char* text) { return Caption{nullptr, text}; }

// One row of a menu table. `parent` is the path of the parent below the bar, its names joined
// by "/" ("FileMenu", "FileMenu/FileExport"); empty for a menu title. Each name of the path is
// looked up anew as a direct child, so a missing menu stops the building with NilObjectError.
struct MenuRow {
    const char* parent;
    const char* name;
    MenuItemKind kind;
    Caption caption;
    const char* shortcut = nullptr; // "Cmd+N"; nullptr for none
    bool autoEnable = true;
    int index = -1;
};

// Builds the rows in order into a bar (or any root item).
void BuildMenuRows(MenuItem& root, std::initializer_list<MenuRow> rows);

} // namespace menus
