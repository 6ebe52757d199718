#pragma once
// The palette's side of the seam with the main windows: opens the one palette beside a main
// window (ZylAction::gPosWin holds it), rebinds an open one without moving it, and closes it.
// app/ installs the one instance at start-up (PositionPaletteLink::InstallDefault).

#include "menus/PaletteSeam.h"

class PositionWindow;

class PositionPaletteLink : public PaletteLink {
public:
    // A main window's DoShowPosWin: with no palette open, a new one is made, bound to the window,
    // placed beside it and shown; an open one is bound to the window and reloaded, not moved.
    void DoShow(QWidget* mainWindow) override;
    void Close() override;
    bool IsShown() const override;

    // The open palette, or nullptr.
    static PositionWindow* Palette();
    // Installs the one link for the main windows.
    static void InstallDefault();
};
