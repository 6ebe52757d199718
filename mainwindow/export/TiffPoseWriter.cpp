/*
 * Encodes a picture by letting libtiff work on a memory block through callbacks, then hands the
 * finished bytes to AtomicFile. The callbacks share one MemoryTiff, a local of Encode, whose
 * position reads, writes and seeks move. Encode sets the tags, writes the rows from the top,
 * writes the directory and closes the handle, in that order, before it returns the bytes.
 * libtiff's messages gather in a string that becomes part of the error text.
 */
#include "mainwindow/export/TiffPoseWriter.h"

#include "mainwindow/export/ErrorOut.h"
#include "mainwindow/export/TiffMessages.h"
#include "platform/AtomicFile.h"

#include <tiffio.h>

#include <algorithm>
#include <cstring>

namespace {

// A growing block of memory that libtiff reads, writes and seeks in like a file.
struct MemoryTiff {
    QByteArray data;
    qint64 position = 0;
};

tmsize_t MemRead(thandle_t h, void* buf, tmsize_t size) {
    auto* m = static_cast<MemoryTiff*>(h);
    // A seek may have left the position past the end, so the count is held at zero or more. With
    // 10 bytes and the position at 8, a request for 4 gives 2.
    const qint64 available = std::max<qint64>(0, m->data.size() - m->position);
    const qint64 n = std::min<qint64>(size, available);
    if (n > 0)
        std::memcpy(buf, m->data.constData() + m->position, size_t(n));
    m->position += n;
    return tmsize_t(n);
}

tmsize_t MemWrite(thandle_t h, void* buf, tmsize_t size) {
    auto* m = static_cast<MemoryTiff*>(h);
    const qint64 end = m->position + size;
    // Writing past the end fills the gap with zeros: 10 bytes, position 12 and a write of 4 grow
    // the block to 16.
    if (end > m->data.size())
        m->data.resize(end, '\0');
    std::memcpy(m->data.data() + m->position, buf, size_t(size));
    m->position = end;
    return size;
}

toff_t MemSeek(thandle_t h, toff_t offset, int whence) {
    auto* m = static_cast<MemoryTiff*>(h);
    qint64 base = 0;
    if (whence == SEEK_CUR)
        base = m->position;
    else if (whence == SEEK_END)
        base = m->data.size();
    // toff_t is unsigned, so the cast turns a wrapped backward offset negative again. A target
    // past the end is allowed and does not grow the block.
    const qint64 target = base + qint64(offset);
    if (target < 0)
        return toff_t(-1);
    m->position = target;
    return toff_t(target);
}

int MemClose(thandle_t) { return 0; }
toff_t MemSize(thandle_t h) { return toff_t(static_cast<MemoryTiff*>(h)->data.size()); }
// Zero tells libtiff that there is no mapping, so it goes through MemRead instead.
int MemMap(thandle_t, void**, toff_t*) { return 0; }
void MemUnmap(thandle_t, void*, toff_t) {}

} // namespace

QByteArray TiffPoseWriter::Encode(const QImage& picture, TextTag tag, const QString& text,
                                  QString* error) {
    if (picture.isNull()) {
        SetError(error, QStringLiteral("There is no picture to write."));
        return {};
    }
    const QImage rgb = picture.convertToFormat(QImage::Format_RGB888);
    const int width = rgb.width();
    const int height = rgb.height();

    MemoryTiff memory;
    QString messages;
    TIFFOpenOptions* options = TiffOptionsKeepingMessages(&messages);
    TIFF* tif = TIFFClientOpenExt("picture", "w", &memory, MemRead, MemWrite, MemSeek, MemClose,
                                  MemSize, MemMap, MemUnmap, options);
    TIFFOpenOptionsFree(options);
    if (!tif) {
        SetError(error, QStringLiteral("The TIFF picture could not be made: %1").arg(messages));
        return {};
    }

    const QByteArray textBytes = text.toUtf8();
    // The chain stops at the first refused tag. The strip size comes after the width, samples and
    // bits because libtiff works it out from them.
    bool ok = TIFFSetField(tif, TIFFTAG_IMAGEWIDTH, uint32_t(width)) == 1
        && TIFFSetField(tif, TIFFTAG_IMAGELENGTH, uint32_t(height)) == 1
        && TIFFSetField(tif, TIFFTAG_SAMPLESPERPIXEL, uint16_t(3)) == 1
        && TIFFSetField(tif, TIFFTAG_BITSPERSAMPLE, uint16_t(8)) == 1
        && TIFFSetField(tif, TIFFTAG_PHOTOMETRIC, uint16_t(PHOTOMETRIC_RGB)) == 1
        && TIFFSetField(tif, TIFFTAG_PLANARCONFIG, uint16_t(PLANARCONFIG_CONTIG)) == 1
        && TIFFSetField(tif, TIFFTAG_COMPRESSION, uint16_t(COMPRESSION_NONE)) == 1
        && TIFFSetField(tif, TIFFTAG_ORIENTATION, uint16_t(ORIENTATION_TOPLEFT)) == 1
        && TIFFSetField(tif, TIFFTAG_ROWSPERSTRIP, TIFFDefaultStripSize(tif, 0)) == 1
        && TIFFSetField(tif, ttag_t(tag), textBytes.constData()) == 1;
    for (int row = 0; ok && row < height; ++row) {
        // libtiff takes a non-const buffer but only reads it.
        auto* line = const_cast<uchar*>(rgb.constScanLine(row));
        ok = TIFFWriteScanline(tif, line, uint32_t(row), 0) == 1;
    }
    ok = ok && TIFFWriteDirectory(tif) == 1;
    // Closed on failure too, and before memory goes out of scope, as the handle still points to
    // it.
    TIFFClose(tif);
    if (!ok) {
        SetError(error, QStringLiteral("The TIFF picture could not be made: %1").arg(messages));
        return {};
    }
    return memory.data;
}

bool TiffPoseWriter::Write(const QString& path, const QImage& picture, TextTag tag,
                           const QString& text, QString* error) {
    const QByteArray bytes = Encode(picture, tag, text, error);
    if (bytes.isEmpty())
        return false;
    return platform::AtomicFile::Write(path, bytes, error);
}
