#pragma once
#include <QColor>
#include <QImage>
#include <QPoint>
#include <QWidget>
#include <functional>

namespace widgettest {

// A w x h picture filled pixel by pixel.
inline QImage MakeImage(int w, int h, const std::function<QRgb(int x, int y)>& pixel)
{
    QImage image(w, h, QImage::Format_RGB32);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            image.setPixel(x, y, pixel(x, y));
    return image;
}

inline QImage Filled(int w, int h, QRgb colour)
{
    return MakeImage(w, h, [colour](int, int) { return colour; });
}

// The RGB of a pixel, alpha left out.
inline QRgb Rgb(QRgb c)
{
    return qRgb(qRed(c), qGreen(c), qBlue(c));
}

// What a widget shows, rendered as on screen.
inline QImage Grab(QWidget& widget)
{
    return widget.grab().toImage().convertToFormat(QImage::Format_RGB32);
}

} // namespace widgettest
