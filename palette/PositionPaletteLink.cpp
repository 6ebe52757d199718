/*
 * Opens, rebinds and closes the single palette, using the shared pointer gPosWin as the record of
 * whether one is open. Each request reads it afresh, so a palette that the user has closed counts
 * as absent.
 */
#include "palette/PositionPaletteLink.h"

#include "palette/PositionWindow.h"
#include "shared/ZylAction.h"

PositionWindow* PositionPaletteLink::Palette()
{
    return qobject_cast<PositionWindow*>(ZylAction::gPosWin.data());
}

void PositionPaletteLink::DoShow(QWidget* mainWindow)
{
    if (!PaletteWindowSide::Of(mainWindow))
        return;
    if (PositionWindow* palette = Palette()) {
        palette->DoShow(mainWindow, false);
        return;
    }
    auto* palette = new PositionWindow();
    // Stored before the palette is shown, so that a request arriving during the showing finds it
    // instead of making a second one.
    ZylAction::gPosWin = palette;
    palette->DoShow(mainWindow, true);
}

void PositionPaletteLink::Close()
{
    if (QWidget* palette = ZylAction::gPosWin.data())
        palette->close();
    ZylAction::gPosWin = nullptr;
}

bool PositionPaletteLink::IsShown() const
{
    return Palette() != nullptr;
}

void PositionPaletteLink::InstallDefault()
{
    // A static object outlives this call, which the installed address requires.
    static PositionPaletteLink link;
    PaletteLink::Install(&link);
}
