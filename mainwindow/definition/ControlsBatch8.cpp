// Batch 8: the spare rows' reset dots and the sky swatch.
#include "mainwindow/definition/ActionWindowLayout.h"
#include "mainwindow/definition/LayoutRows.h"

namespace ActionWindowLayout {

namespace {
// Lists the hidden reset dots of the spare servo channels and the visible sky swatch. The shared
// map hides the dots and names no edge lock, so Merge adds none to them.
const QVariantMap kHidden{{"visible", false}};
}

QList<platform::ControlSpec> Batch8()
{
    // The dot's index is its servo number, matching the spare controls of Batch5 and Batch7. The
    // swatch names lockRight, so its other three locks become false.
    return {
        Dot("ServoDV", 5, "", 1135, 228, kRed, -1, kHidden),
        Dot("ServoDV", 9, "", 1135, 64, kRed, -1, kHidden),
        Dot("ServoDV", 10, "", 1135, 109, kRed, -1, kHidden),
        Dot("ServoDV", 11, "", 1135, 154, kRed, -1, kHidden),
        Dot("ServoDV", 15, "", 954, 64, kRed, -1, kHidden),
        Dot("ServoDV", 16, "", 954, 154, kRed, -1, kHidden),
        Dot("ServoDV", 17, "", 954, 109, kRed, -1, kHidden),
        Dot("ServoDV", 23, "", 954, 228, kRed, -1, kHidden),
        Plain("SkyRT", -1, "Rectangle", 345, 414, 16, 16,
              {{"helpTagKey", "kSkyColor"}, {"fillColor", 0xC8C8FF}, {"borderWidth", 2},
               {"topLeftBorderColor", 0x4C4C4C}, {"bottomRightBorderColor", 0xE6E6E6}, {"lockRight", true}}),
    };
}

} // namespace ActionWindowLayout
