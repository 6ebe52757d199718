/*
 * Turns a picture into JPEG bytes in memory: Qt's image writer fills a buffer laid over a byte
 * array, and that array is returned only when the write succeeds.
 */
#include "snapshots/files/JPEGEncoder.h"

#include <QBuffer>
#include <QImageWriter>

#include <algorithm>

namespace JPEGEncoder {

QByteArray Encode(const QImage& picture, int32_t quality)
{
    if (picture.isNull())
        return QByteArray();
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "jpeg");
    writer.setQuality(std::clamp<int32_t>(quality, 0, 100));
    // JPEG holds 24-bit colour and no transparency.
    if (!writer.write(picture.convertToFormat(QImage::Format_RGB888)))
        return QByteArray();
    return bytes;
}

} // namespace JPEGEncoder
