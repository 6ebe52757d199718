#pragma once
#include "menus/SnapshotSeam.h"

#include <QImage>
#include <QString>

namespace SnapPoseModule {

// Takes a pose snapshot: plays the snapshot sound, proposes a name from the date and time
// ("20110305090703"), runs the naming dialog and saves the stamped picture as a JPEG whose comment
// holds the code, in the snapshot folder (made again when it has gone) or, without a usable
// folder, where the save dialog says. An existing file is replaced only when the user says so
// (Replace, Keep Both or Cancel). A null picture plays the sound only.
void DoExpotJPEGImage(const QImage& picture, const QString& code);

// A typed name as a file name: no "/", no control characters, no leading ".", at most 250 bytes;
// an empty result gives `fallback`.
QString SanitizedName(const QString& name, const QString& fallback);

} // namespace SnapPoseModule

// The snapshot side of the main window's seam, installed by the application.
class SnapPoseSnapshots : public SnapshotLink {
public:
    void DoExpotJPEGImage(const QImage& picture, const QString& code) override;
    QByteArray JpegComment(const QString& path) override;
};
