// Members of the 3D view, the servo panel and playback whose bodies are still to come: each
// does nothing yet (and answers false where it answers).
#include "mainwindow/definition/ActionWindow.h"

#include <QMimeData>

void ActionWindow::RoboSpace_DropObject(scene3d::SceneViewWidget* view, const QMimeData* item, int32_t action) {}
