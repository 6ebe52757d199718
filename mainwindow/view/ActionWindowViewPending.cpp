// Members of the 3D view, the servo panel and playback whose bodies are still to come: each
// does nothing yet (and answers false where it answers).
#include "mainwindow/definition/ActionWindow.h"

#include <QMimeData>

void ActionWindow::RoboSpace_DropObject(scene3d::SceneViewWidget* view, const QMimeData* item, int32_t action) {}
void ActionWindow::ServoCB_Open(QCheckBox* box) {}
void ActionWindow::ServoCB_Action(QCheckBox* box) {}
void ActionWindow::LRCopyCB_Open(MyPicBtnClass* button) {}
void ActionWindow::LRCopyCB_Action(MyPicBtnClass* button) {}
void ActionWindow::ServoDV_Open(platform::ShapeControl* dot) {}
void ActionWindow::ServoDV_MouseExit(platform::ShapeControl* dot) {}
void ActionWindow::ServoDV_MouseEnter(platform::ShapeControl* dot) {}
bool ActionWindow::ServoDV_MouseDown(platform::ShapeControl* dot, int32_t x, int32_t y, int32_t z) { return false; }
void ActionWindow::DefaultOV_MouseEnter(platform::ShapeControl* dot) {}
void ActionWindow::DefaultOV_MouseExit(platform::ShapeControl* dot) {}
void ActionWindow::DefaultOV_Open(platform::ShapeControl* dot) {}
bool ActionWindow::DefaultOV_MouseDown(platform::ShapeControl* dot, int32_t x, int32_t y, int32_t z) { return false; }
void ActionWindow::ServoMoveOV_MouseEnter(platform::ShapeControl* dot) {}
void ActionWindow::ServoMoveOV_MouseExit(platform::ShapeControl* dot) {}
void ActionWindow::ServoMoveOV_Open(platform::ShapeControl* dot) {}
bool ActionWindow::ServoMoveOV_MouseDown(platform::ShapeControl* dot, int32_t x, int32_t y, int32_t z) { return false; }
void ActionWindow::ServoOnOV_MouseEnter(platform::ShapeControl* dot) {}
void ActionWindow::ServoOnOV_MouseExit(platform::ShapeControl* dot) {}
void ActionWindow::ServoOnOV_Open(platform::ShapeControl* dot) {}
bool ActionWindow::ServoOnOV_MouseDown(platform::ShapeControl* dot, int32_t x, int32_t y, int32_t z) { return false; }
void ActionWindow::ServoOffOV_MouseEnter(platform::ShapeControl* dot) {}
void ActionWindow::ServoOffOV_MouseExit(platform::ShapeControl* dot) {}
void ActionWindow::ServoOffOV_Open(platform::ShapeControl* dot) {}
bool ActionWindow::ServoOffOV_MouseDown(platform::ShapeControl* dot, int32_t x, int32_t y, int32_t z) { return false; }
void ActionWindow::ReadServoOV_MouseEnter(platform::ShapeControl* dot) {}
void ActionWindow::ReadServoOV_MouseExit(platform::ShapeControl* dot) {}
void ActionWindow::ReadServoOV_Open(platform::ShapeControl* dot) {}
bool ActionWindow::ReadServoOV_MouseDown(platform::ShapeControl* dot, int32_t x, int32_t y, int32_t z) { return false; }
void ActionWindow::DirectionBB_Open(QPushButton* button) {}
void ActionWindow::DirectionBB_Action(QPushButton* button) {}
void ActionWindow::OtherMotorBB_Open(QPushButton* button) {}
void ActionWindow::OtherMotorBB_Action(QPushButton* button) {}
void ActionWindow::ServoStatusOV_MouseEnter(platform::ShapeControl* dot) {}
void ActionWindow::ServoStatusOV_MouseExit(platform::ShapeControl* dot) {}
bool ActionWindow::ServoStatusOV_MouseDown(platform::ShapeControl* dot, int32_t x, int32_t y, int32_t z) { return false; }
void ActionWindow::AmbientSlider_ValueChanged(QSlider* slider) {}
void ActionWindow::CubeCB_Action(QCheckBox* box) {}
void ActionWindow::Timer3_Action(platform::Timer* timer) {}
void ActionWindow::GroundingBB_Action(MyPicBtnClass* button) {}
void ActionWindow::FloorCB_Action(QCheckBox* box) {}
void ActionWindow::ServoDirectMoveTimer_Action(platform::Timer* timer) {}
void ActionWindow::BevelButton1_Action(QPushButton* button) {}
void ActionWindow::BevelButton1_Open(QPushButton* button) {}
void ActionWindow::BodyGroundingBtn_Open(MyPicBtnClass* button) {}
void ActionWindow::BodyGroundingBtn_Action(MyPicBtnClass* button) {}
void ActionWindow::ConflictTimer_Action(platform::Timer* timer) {}
void ActionWindow::SkyRT_MouseEnter(platform::ShapeControl* swatch) {}
void ActionWindow::SkyRT_MouseExit(platform::ShapeControl* swatch) {}
bool ActionWindow::SkyRT_MouseDown(platform::ShapeControl* swatch, int32_t x, int32_t y, int32_t z) { return false; }
void ActionWindow::DoSetSkyColor() {}
void ActionWindow::ChangeSettingPanel() {}
void ActionWindow::SetMiniWin() {}
void ActionWindow::SimulationDirSettingX(int32_t preset) {}
