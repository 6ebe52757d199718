/*
 * Computes the palette's horizontal position from plain numbers, and gets the monitor's area from
 * the platform layer.
 */
#include "palette/PalettePlacement.h"

#include "platform/FramesOnScreen.h"

namespace PalettePlacement {

int PaletteLeft(int mainLeft, int mainWidth, int paletteWidth, const QRect& screen)
{
    // Main window at 1000, 800 wide, palette 300, screen 0 to 1920: 1790 would end at 2090, so the
    // result is 1610.
    int left = mainLeft + mainWidth - kOverlap;
    const int screenRight = screen.x() + screen.width();
    if (!screen.isEmpty() && screenRight < left + paletteWidth)
        left = screenRight - paletteWidth - kMargin;
    return left;
}

QRect ScreenOf(const QWidget* mainWindow)
{
    return platform::FramesOnScreen::AreaOf(mainWindow);
}

} // namespace PalettePlacement
