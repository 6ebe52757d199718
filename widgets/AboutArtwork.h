#pragma once
#include <QImage>
#include <functional>
#include <memory>

class QPainter;
class QSize;

// Where the About box and the splash window take their picture and logo, each with its own mask
// (black opaque, white transparent). The windows use the picture catalogue; tests give their own.
struct AboutArtwork {
    using Source = std::function<std::shared_ptr<const QImage>()>;

    Source ZylAWPIC;
    Source ZylAWMSK;
    Source LogoPic;
    Source LogoMsk;

    static AboutArtwork FromCatalogue();
};

// Draws a picture through its mask at (0, 0), unscaled, into a canvas of `size`: an offscreen
// picture of the canvas size takes the picture and, in its mask, the mask picture; then it is
// drawn onto the canvas. A picture or mask that cannot be had (nothing, or any failure in
// getting it) draws nothing, silently; the canvas keeps its erased background.
void DrawThroughMask(QPainter& g, const QSize& size, const AboutArtwork::Source& picture,
                     const AboutArtwork::Source& mask);
