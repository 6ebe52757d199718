#pragma once
#include <QByteArray>
#include <QImage>
#include <QString>

// Writes a picture as a TIFF file: one RGB image, 8 bits a sample, uncompressed, with one ASCII
// tag carrying a text (the page name or the image description). The file is built in memory
// and then written atomically, so a failed write keeps whatever stood at the path before.
class TiffPoseWriter {
public:
    enum class TextTag { PageName = 285, ImageDescription = 270 };

    // The TIFF bytes of `picture` with `text` in `tag`; empty (and `error` set) on failure.
    // The text is written as UTF-8; a null picture fails.
    static QByteArray Encode(const QImage& picture, TextTag tag, const QString& text,
                             QString* error = nullptr);
    // Encodes and writes atomically to `path`; false with `error` set when anything failed.
    static bool Write(const QString& path, const QImage& picture, TextTag tag,
                      const QString& text, QString* error = nullptr);
};
