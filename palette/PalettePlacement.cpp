#include "palette/PalettePlacement.h"

#include <QGuiApplication>
#include <QScreen>

namespace PalettePlacement {

namespace {

std::function<QRect()>& Source()
{
    static std::function<QRect()> source;
    return source;
}

} // namespace

int PaletteLeft(int mainLeft, int mainWidth, int paletteWidth, const QRect& mainScreen)
{
    int left = mainLeft + mainWidth - kOverlap;
    // The screen's right edge counted from its own left (the main screen starts at 0).
    const int screenRight = mainScreen.x() + mainScreen.width();
    if (!mainScreen.isEmpty() && screenRight < left + paletteWidth)
        left = screenRight - paletteWidth - kMargin;
    return left;
}

QRect MainScreen()
{
    if (Source())
        return Source()();
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? screen->geometry() : QRect();
}

void SetMainScreenSource(std::function<QRect()> source)
{
    Source() = std::move(source);
}

} // namespace PalettePlacement
