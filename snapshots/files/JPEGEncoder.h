#pragma once
#include <QByteArray>
#include <QImage>

#include <cstdint>

// The JPEG encoder: a picture as a complete JPEG file (SOI to EOI) at a quality of 0 to 100.
namespace JPEGEncoder {

// Empty for a null picture or when the encoder fails. The quality is clamped to 0..100.
QByteArray Encode(const QImage& picture, int32_t quality);

} // namespace JPEGEncoder
