#pragma once
#include <QString>

// Reads the pose text that an exported TIFF picture carries: its page name (tag 285), or its
// image description (tag 270) when the page name is empty. Only the file's directory is read;
// no pixel data is decoded. libtiff's errors and warnings are kept in `Messages()`, never
// printed. A file that is not a readable TIFF gives an empty text.
class TiffPoseReader {
public:
    explicit TiffPoseReader(const QString& path);

    // True when libtiff opened the file and read its first directory.
    bool IsOpen() const { return mOpen; }
    QString PageName() const { return mPageName; }
    QString ImageDescription() const { return mImageDescription; }
    // The page name, else the image description; empty when both are.
    QString PoseText() const;
    // libtiff's messages while reading, one a line.
    QString Messages() const { return mMessages; }

    // One-call form: the pose text of the file at `path`.
    static QString ReadPoseText(const QString& path);

private:
    bool mOpen = false;
    QString mPageName;
    QString mImageDescription;
    QString mMessages;
};
