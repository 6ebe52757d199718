// Members of the program document and its commands whose bodies are still to come: each does
// nothing yet (and answers false where it answers).
#include "mainwindow/definition/ActionWindow.h"

#include <QMimeData>

void ActionWindow::SavePoseSizeBB_Open(QPushButton* button) {}
void ActionWindow::SavePoseCB_Action(MyPicBtnClass* button) {}
bool ActionWindow::_InsertMenu_InsertInitialStateInfo_Action() { return false; }
void ActionWindow::DoExportPicture() {}
void ActionWindow::DoExportMovie() {}
void ActionWindow::DoKillAction() {}
void ActionWindow::InitialStateApply(int32_t robot) {}
void ActionWindow::InitialStateInsert(int32_t robot) {}
void ActionWindow::DoExpotTiffImage(int32_t width, int32_t height, const QString& description) {}
