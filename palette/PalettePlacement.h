#pragma once
// Where the palette stands when it is first shown: against the right edge of its main window,
// overlapping it by 10 pixels, pulled back to a 10-pixel margin when it would pass the right
// edge of the monitor that main window stands on (platform::FramesOnScreen::AreaOf, which then
// keeps the whole frame inside that monitor).

#include <QRect>

class QWidget;

namespace PalettePlacement {

inline constexpr int kOverlap = 10;
inline constexpr int kMargin = 10;

// The palette's Left for a main window at mainLeft with mainWidth on a monitor whose available
// area is screen.
int PaletteLeft(int mainLeft, int mainWidth, int paletteWidth, const QRect& screen);

// The available area of the monitor the main window stands on (an empty rectangle when there is
// no screen).
QRect ScreenOf(const QWidget* mainWindow);

} // namespace PalettePlacement
