#pragma once
// TIFF pictures made by the tests with libtiff itself, not with the code under test.
#include <gtest/gtest.h>

#include <QFile>
#include <QString>

#include <tiffio.h>

#include <cstdint>

namespace testtiffs {

// A 4 x 3 RGB TIFF with the given texts (null: tag not set).
inline void MakeTiff(const QString& path, const char* pageName, const char* description)
{
    TIFF* tif = TIFFOpen(QFile::encodeName(path).constData(), "w");
    ASSERT_NE(tif, nullptr);
    TIFFSetField(tif, TIFFTAG_IMAGEWIDTH, 4u);
    TIFFSetField(tif, TIFFTAG_IMAGELENGTH, 3u);
    TIFFSetField(tif, TIFFTAG_SAMPLESPERPIXEL, uint16_t(3));
    TIFFSetField(tif, TIFFTAG_BITSPERSAMPLE, uint16_t(8));
    TIFFSetField(tif, TIFFTAG_PHOTOMETRIC, uint16_t(PHOTOMETRIC_RGB));
    TIFFSetField(tif, TIFFTAG_PLANARCONFIG, uint16_t(PLANARCONFIG_CONTIG));
    TIFFSetField(tif, TIFFTAG_ROWSPERSTRIP, 3u);
    if (pageName)
        TIFFSetField(tif, TIFFTAG_PAGENAME, pageName);
    if (description)
        TIFFSetField(tif, TIFFTAG_IMAGEDESCRIPTION, description);
    uint8_t row[12] = {};
    for (uint32_t y = 0; y < 3; ++y)
        TIFFWriteScanline(tif, row, y, 0);
    TIFFClose(tif);
}

inline QByteArray ReadBytes(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

inline void WriteBytes(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

// The picture with the last bytes of its directory (which libtiff writes after the pixels) cut
// off: no directory can be read.
inline void MakeCutTiff(const QString& path, const char* pageName)
{
    MakeTiff(path, pageName, nullptr);
    const QByteArray whole = ReadBytes(path);
    WriteBytes(path, whole.left(whole.size() - 20));
}

} // namespace testtiffs
