// A pose dropped onto the 3D view: dragged text, an exported TIFF picture or a JPEG pose
// snapshot. The window's own drop reads the same way, with the same reader.
#include "mainwindow/definition/ActionWindow.h"

#include "mainwindow/document/SnapshotJpegComments.h"
#include "mainwindow/export/PoseDropReader.h"

#include <QMimeData>

void ActionWindow::RoboSpace_DropObject(scene3d::SceneViewWidget*, const QMimeData* item, int32_t)
{
    if (!item || !mRobo)
        return;
    if (const std::optional<QString> pose = PoseDropReader(SnapshotJpegComments()).PoseText(*item))
        DoPasteMoveData(*pose);
}
