#include "mainwindow/export/TiffPoseReader.h"

#include "mainwindow/export/TiffMessages.h"

#include <QFile>

#include <tiffio.h>

namespace {

QString AsciiTag(TIFF* tif, ttag_t tag) {
    const char* text = nullptr;
    if (TIFFGetField(tif, tag, &text) == 1 && text)
        return QString::fromUtf8(text);
    return {};
}

} // namespace

TiffPoseReader::TiffPoseReader(const QString& path) {
    const QByteArray local = QFile::encodeName(path);
    TIFFOpenOptions* options = TiffOptionsKeepingMessages(&mMessages);
    // A directory that asks for more than this in one piece is not a picture we wrote.
    TIFFOpenOptionsSetMaxSingleMemAlloc(options, 64 * 1024 * 1024);
    // "rm": read the whole directory, without memory mapping (a file cut short or changed on
    // disk while it is read must not fault).
    TIFF* tif = TIFFOpenExt(local.constData(), "rm", options);
    TIFFOpenOptionsFree(options);
    if (!tif)
        return;
    mOpen = true;
    mPageName = AsciiTag(tif, TIFFTAG_PAGENAME);
    mImageDescription = AsciiTag(tif, TIFFTAG_IMAGEDESCRIPTION);
    TIFFClose(tif);
}

QString TiffPoseReader::PoseText() const {
    return mPageName.isEmpty() ? mImageDescription : mPageName;
}

QString TiffPoseReader::ReadPoseText(const QString& path) {
    return TiffPoseReader(path).PoseText();
}
