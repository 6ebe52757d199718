// Members of the program document and its commands whose bodies are still to come: each does
// nothing yet (and answers false where it answers).
#include "mainwindow/definition/ActionWindow.h"

#include <QMimeData>

void ActionWindow::MoveEF_DropObject(MyActionFieldClass* editor, const QMimeData* item, int32_t action) {}
void ActionWindow::MoveEF_SelChange(MyActionFieldClass* editor) {}
bool ActionWindow::MoveEF_ConstructContextualMenu(MyActionFieldClass* editor, QMenu* base, int32_t x, int32_t y) { return false; }
bool ActionWindow::MoveEF_ContextualMenuAction(MyActionFieldClass* editor, QAction* hitItem) { return false; }
void ActionWindow::MoveReadBB_Open(MyPicBtnClass* button) {}
void ActionWindow::MoveReadBB_Action(MyPicBtnClass* button) {}
void ActionWindow::SavePoseSizeBB_Open(QPushButton* button) {}
void ActionWindow::SavePoseCB_Action(MyPicBtnClass* button) {}
void ActionWindow::Event_DropObject(const QMimeData* item, int32_t action) {}
bool ActionWindow::_InsertMenu_InsertInitialStateInfo_Action() { return false; }
bool ActionWindow::_EditCopy_Action() { return true; }
bool ActionWindow::_EditPaste_Action() { return true; }
void ActionWindow::DoReadMove() {}
void ActionWindow::DoExportPicture() {}
void ActionWindow::DoExportMovie() {}
void ActionWindow::DoKillAction() {}
void ActionWindow::DoFinishComm() {}
void ActionWindow::InitialStateApply(int32_t robot) {}
void ActionWindow::InitialStateInsert(int32_t robot) {}
void ActionWindow::DoPasteMoveData(const QString& text) {}
void ActionWindow::DoExpotTiffImage(int32_t width, int32_t height, const QString& description) {}
