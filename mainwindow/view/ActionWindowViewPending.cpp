// Members of the 3D view, the servo panel and playback whose bodies are still to come: each
// does nothing yet (and answers false where it answers).
#include "mainwindow/definition/ActionWindow.h"

#include <QMimeData>

void ActionWindow::RoboSpace_DropObject(scene3d::SceneViewWidget* view, const QMimeData* item, int32_t action) {}
void ActionWindow::DirectionBB_Open(QPushButton* button) {}
void ActionWindow::DirectionBB_Action(QPushButton* button) {}
void ActionWindow::AmbientSlider_ValueChanged(QSlider* slider) {}
void ActionWindow::CubeCB_Action(QCheckBox* box) {}
void ActionWindow::Timer3_Action(platform::Timer* timer) {}
void ActionWindow::GroundingBB_Action(MyPicBtnClass* button) {}
void ActionWindow::FloorCB_Action(QCheckBox* box) {}
void ActionWindow::BodyGroundingBtn_Open(MyPicBtnClass* button) {}
void ActionWindow::BodyGroundingBtn_Action(MyPicBtnClass* button) {}
void ActionWindow::SkyRT_MouseEnter(platform::ShapeControl* swatch) {}
void ActionWindow::SkyRT_MouseExit(platform::ShapeControl* swatch) {}
bool ActionWindow::SkyRT_MouseDown(platform::ShapeControl* swatch, int32_t x, int32_t y, int32_t z) { return false; }
void ActionWindow::DoSetSkyColor() {}
void ActionWindow::SimulationDirSettingX(int32_t preset) {}
