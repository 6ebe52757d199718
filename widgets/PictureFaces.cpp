#include "widgets/PictureFaces.h"

#include <QPainter>
#include <algorithm>
#include <cmath>

namespace PictureFaces {

namespace {

int Clamp255(long v)
{
    return static_cast<int>(std::clamp<long>(v, 0, 255));
}

// Applies `pixel` to every pixel of a face, keeping its alpha (the mask).
template <class F>
QImage MapPixels(const QImage& face, F pixel)
{
    if (face.isNull())
        return QImage();
    QImage out = face.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < out.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(out.scanLine(y));
        for (int x = 0; x < out.width(); ++x)
            line[x] = (pixel(line[x]) & 0x00FFFFFFu) | (line[x] & 0xFF000000u);
    }
    return out;
}

// A copy of `width` x `height` pixels of the source starting at column `left`, as opaque 24-bit
// colour. The source is drawn, not scaled: columns it does not have stay white.
QImage Columns(const QImage& source, int left, int width, int height)
{
    QImage out(width, height, QImage::Format_RGB32);
    out.fill(Qt::white);
    QPainter p(&out);
    p.setCompositionMode(QPainter::CompositionMode_Source);
    p.drawImage(-left, 0, source.convertToFormat(QImage::Format_RGB32));
    return out;
}

} // namespace

int FaceWidth(const QImage& source)
{
    return source.isNull() ? 0 : source.width() / 2;
}

QImage FaceColour(const QImage& source)
{
    const int w = FaceWidth(source);
    if (w <= 0 || source.height() <= 0)
        return QImage();
    return Columns(source, 0, w, source.height());
}

QImage FaceMask(const QImage& source)
{
    const int w = FaceWidth(source);
    if (w <= 0 || source.height() <= 0)
        return QImage();
    return Columns(source, w, w, source.height());
}

QImage WithMask(const QImage& colour, const QImage& mask)
{
    if (colour.isNull() || mask.isNull())
        return QImage();
    QImage out = colour.convertToFormat(QImage::Format_ARGB32);
    const QImage levels = mask.convertToFormat(QImage::Format_RGB32);
    for (int y = 0; y < out.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(out.scanLine(y));
        const auto* m = y < levels.height() ? reinterpret_cast<const QRgb*>(levels.constScanLine(y)) : nullptr;
        for (int x = 0; x < out.width(); ++x) {
            // Black covers, white lets the background through; outside the mask nothing covers.
            const int level = (m && x < levels.width()) ? qGray(m[x]) : 255;
            line[x] = (line[x] & 0x00FFFFFFu) | (static_cast<QRgb>(255 - level) << 24);
        }
    }
    return out;
}

QRgb PressedPixel(QRgb c)
{
    return qRgb(static_cast<int>(qRed(c) * 0.5), static_cast<int>(qGreen(c) * 0.5),
                static_cast<int>(qBlue(c) * 0.5));
}

QRgb HoverPixel(QRgb c)
{
    // With hue and saturation fixed every channel is proportional to the HSV value, so raising
    // the value scales the three channels alike. The value is capped at 1.0, which keeps every
    // channel within 0 to 255.
    const int largest = std::max({qRed(c), qGreen(c), qBlue(c)});
    if (largest == 0)
        return qRgb(0, 0, 0);
    const double value = largest / 255.0;
    const double raised = std::min(value * 1.2, 1.0);
    const double factor = raised / value;
    auto scale = [factor](int channel) { return Clamp255(std::lround(channel * factor)); };
    return qRgb(scale(qRed(c)), scale(qGreen(c)), scale(qBlue(c)));
}

QRgb DisabledPixel(QRgb c)
{
    const int value = std::max({qRed(c), qGreen(c), qBlue(c)});
    return qRgb(value, value, value);
}

QImage Pressed(const QImage& face)
{
    return MapPixels(face, PressedPixel);
}

QImage Hover(const QImage& face)
{
    return MapPixels(face, HoverPixel);
}

QImage Disabled(const QImage& face)
{
    return MapPixels(face, DisabledPixel);
}

QImage DefaultButtonPicture(const QSize& buttonSize)
{
    const int w = buttonSize.width();
    const int h = buttonSize.height();
    if (w <= 0 || h <= 0)
        return QImage();
    QImage picture(2 * w, h, QImage::Format_RGB32);
    picture.fill(Qt::white);
    if (w < 2 || h < 2)
        return picture; // no room for a frame: an all-white picture, transparent everywhere
    QPainter p(&picture);
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setPen(QPen(Qt::black, 0));
    p.setBrush(Qt::NoBrush);
    // The frame is W - 1 by H - 1 pixels: a stroked QRect covers its size plus the pen, so the
    // rectangle is one smaller. The last column and row of the face stay outside the mask.
    const QRect frame(0, 0, w - 2, h - 2);
    p.drawRoundedRect(frame, 4, 4);
    p.setBrush(Qt::black);
    p.drawRoundedRect(frame.translated(w, 0), 4, 4);
    return picture;
}

QImage Masked(const QImage& picture, const QImage& mask, const QSize& size)
{
    if (picture.isNull() || mask.isNull() || size.isEmpty())
        return QImage();
    QImage colour(size, QImage::Format_RGB32);
    colour.fill(Qt::white);
    {
        QPainter p(&colour);
        p.setCompositionMode(QPainter::CompositionMode_Source);
        p.drawImage(0, 0, picture.convertToFormat(QImage::Format_RGB32));
    }
    QImage maskLayer(size, QImage::Format_RGB32);
    maskLayer.fill(Qt::white);
    {
        QPainter p(&maskLayer);
        p.setCompositionMode(QPainter::CompositionMode_Source);
        p.drawImage(0, 0, mask.convertToFormat(QImage::Format_RGB32));
    }
    return WithMask(colour, maskLayer);
}

} // namespace PictureFaces
