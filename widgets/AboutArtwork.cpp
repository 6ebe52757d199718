/*
 * Draws a picture through its mask for a canvas. FromCatalogue names the four picture sources, and
 * DrawThroughMask calls its two on every draw instead of keeping the images.
 */
#include "widgets/AboutArtwork.h"

#include "catalogue/Pictures.h"
#include "widgets/PictureFaces.h"

#include <QPainter>
#include <QSize>

AboutArtwork AboutArtwork::FromCatalogue()
{
    // Initialised by position: the order must follow the fields, because all four share one type
    // and a swapped pair would still compile.
    return AboutArtwork{catalogue::ZylAWPIC, catalogue::ZylAWMSK, catalogue::LogoPic, catalogue::LogoMsk};
}

void DrawThroughMask(QPainter& g, const QSize& size, const AboutArtwork::Source& picture,
                     const AboutArtwork::Source& mask)
{
    try {
        if (!picture || !mask)
            return;
        const std::shared_ptr<const QImage> pic = picture();
        if (!pic || pic->isNull())
            return;
        const std::shared_ptr<const QImage> msk = mask();
        if (!msk || msk->isNull())
            return;
        const QImage offscreen = PictureFaces::Masked(*pic, *msk, size);
        if (!offscreen.isNull())
            g.drawImage(0, 0, offscreen);
    } catch (...) {
        // A canvas whose picture cannot be had stays empty; the window goes on.
    }
}
