#pragma once
// The JPEG comment reader that pose drops onto a main window and its 3D view use: the snapshot
// module's, through the snapshot seam; none while the module is not installed, so that a JPEG
// gives no pose.
#include "mainwindow/export/PoseDropReader.h"
#include "menus/SnapshotSeam.h"

inline PoseDropReader::JpegCommentFunction SnapshotJpegComments()
{
    if (!SnapshotLink::Snapshots())
        return {};
    return [](const QString& path) {
        SnapshotLink* snapshots = SnapshotLink::Snapshots();
        return snapshots ? snapshots->JpegComment(path) : QByteArray();
    };
}
