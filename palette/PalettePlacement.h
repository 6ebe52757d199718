#pragma once
// Where the palette stands when it is first shown: against the right edge of its main window,
// overlapping it by 10 pixels, pulled back to a 10-pixel margin when it would pass the right
// edge of the main screen (always the main screen, whatever screen the window is on).
//
// The main screen is reached through a small seam so that tests can give another one.

#include <QRect>

#include <functional>

namespace PalettePlacement {

inline constexpr int kOverlap = 10;
inline constexpr int kMargin = 10;

// The palette's Left for a main window at mainLeft with mainWidth on a main screen.
int PaletteLeft(int mainLeft, int mainWidth, int paletteWidth, const QRect& mainScreen);

// The main screen's geometry: the installed source, else the primary screen of the application
// (an empty rectangle when there is none).
QRect MainScreen();
// Installs a source of the main screen's geometry; an empty function puts the real one back.
void SetMainScreenSource(std::function<QRect()> source);

} // namespace PalettePlacement
