#pragma once
#include <QImage>
#include <QSize>

// The faces of a picture button and the masked pictures of the About box and splash window.
// A face is an ARGB32 picture (not premultiplied): its colour channels hold the face's colour,
// its alpha channel the mask (mask black: opaque, white: transparent, grey: partly).
namespace PictureFaces {

// The face width of a button picture: half its width, the fraction dropped (33 gives 16).
int FaceWidth(const QImage& source);

// The face half (columns 0 to w - 1) and the mask half (columns w to 2w - 1), as 24-bit colour. Both w x h; null when the source gives no face (narrower than 2 pixels).
QImage FaceColour(const QImage& source);
QImage FaceMask(const QImage& source);

// A colour picture and a mask combined into one face; the mask's level is its grey value, and
// pixels the mask does not reach are transparent.
QImage WithMask(const QImage& colour, const QImage& mask);

// The derived looks, pixel by pixel; alpha (the mask) is kept.
// Pressed: every channel halved, the fraction dropped ((255, 128, 1) gives (127, 64, 0)).
QImage Pressed(const QImage& face);
// Hover: the HSV value times 1.2, capped at full brightness; hue and saturation kept.
QImage Hover(const QImage& face);
// Disabled: a grey at the pixel's HSV value (its largest channel).
QImage Disabled(const QImage& face);

QRgb PressedPixel(QRgb c);
QRgb HoverPixel(QRgb c);
QRgb DisabledPixel(QRgb c);

// The substitute button picture for a button without one: 2W x H, a white face with a black
// rounded outline W - 1 by H - 1 pixels from (0, 0) (corner ovals 8 x 8) beside its mask, the
// same rounded rectangle filled black, so the corners outside the outline, the last column and
// the last row are transparent.
QImage DefaultButtonPicture(const QSize& buttonSize);

// A picture drawn through a separate mask into a picture of `size`, both unscaled at (0, 0) and
// cut at its edges. The offscreen picture starts white and its mask transparent, so what the mask
// does not reach stays transparent. Null when either input is null or the size is empty.
QImage Masked(const QImage& picture, const QImage& mask, const QSize& size);

} // namespace PictureFaces
