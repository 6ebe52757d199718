// Members of the program document and its commands whose bodies are still to come: each does
// nothing yet (and answers false where it answers).
#include "mainwindow/definition/ActionWindow.h"

#include <QMimeData>

void ActionWindow::SavePoseSizeBB_Open(QPushButton* button) {}
void ActionWindow::SavePoseCB_Action(MyPicBtnClass* button) {}
void ActionWindow::DoExportPicture() {}
void ActionWindow::DoExportMovie() {}
void ActionWindow::DoExpotTiffImage(int32_t width, int32_t height, const QString& description) {}
