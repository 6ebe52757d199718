#pragma once
#include "menus/MenuBar.h"

#include <QString>

// The application's one menu bar: File, Edit, Insert, Controller, Special and Window, built
// from data tables (MenuBar1Tables.cpp, InsertMenuTable.cpp). Captions are read once, while the
// bar is built, in the user's language. Every main window shows this one model through its own
// Qt menu bar (menus::QtMenuBar).
class MenuBar1 : public menus::MenuBar {
public:
    // Builds all six menus (Untitled1 .. Untitled6 in order).
    MenuBar1();

    // The accessor: builds the bar on the first call and hands out the same one afterwards. When
    // building fails, nothing is kept and the next call tries again.
    static MenuBar1& Instance();
    // The bar when it has been built, else nullptr (never builds).
    static MenuBar1* Existing();
    // End of a run: drops the bar (its observers are told).
    static void Release();

    void Untitled1(); // File
    void Untitled2(); // Edit
    void Untitled3(); // Insert
    void Untitled4(); // Controller
    void Untitled5(); // Special
    void Untitled6(); // Window
};
