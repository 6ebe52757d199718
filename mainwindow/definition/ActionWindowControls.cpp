// The control accessors: each looks its control up in the window's registry by name (and index
// for an array); a missing control or one of another kind raises NilObjectError.
#include "mainwindow/definition/ActionWindow.h"
#include "mainwindow/definition/MoveAnaWheel.h"

#include "platform/BevelButton.h"
#include "platform/ShapeControl.h"
#include "platform/Timer.h"
#include "scene3d/view/SceneViewWidget.h"
#include "widgets/MyActionFieldClass.h"
#include "widgets/MyPicBtnClass.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QSlider>

// Turns a control's name into a typed pointer, so that window code can write RoboSpace() or
// ServoSLD(3) instead of searching the registry itself. Widgets come from mControls.Get, with the
// expected class as template argument, while timers go through TimerNamed. Nothing is cached here:
// each call looks the name up again, so the string, the index and the class must agree with what
// was registered. Because a failed lookup raises, callers need no null check, but a call made
// before the control is registered fails; handlers queued in OpenQueue run late enough to reach
// every control.
scene3d::SceneViewWidget* ActionWindow::RoboSpace() const { return mControls.Get<scene3d::SceneViewWidget>(QStringLiteral("RoboSpace")); }
// The string is also the key in Binders() that selects BindMoveEF, so a rename has to change both.
// The two differ on a control of the wrong class: BindMoveEF returns quietly and leaves it
// unbound, while this accessor raises.
MyActionFieldClass* ActionWindow::MoveEF() const { return mControls.Get<MyActionFieldClass>(QStringLiteral("MoveEF")); }
// The method is const but the pointer is not: const window code can still change the control it
// gets. The control is the registered one, not a new object, so the caller must not delete it.
QGroupBox* ActionWindow::BodyGB() const { return mControls.Get<QGroupBox>(QStringLiteral("BodyGB")); }
QGroupBox* ActionWindow::RightGB() const { return mControls.Get<QGroupBox>(QStringLiteral("RightGB")); }
QGroupBox* ActionWindow::RightArmGB() const { return mControls.Get<QGroupBox>(QStringLiteral("RightArmGB")); }
// An array member is found by the shared name plus the index, which is passed on unchanged:
// ServoSLD(3) asks for "ServoSLD" with index 3. No range is checked here; an index with no
// registered member counts as a missing control and raises. A loop over an array must therefore
// stay within the registered indexes.
QSlider* ActionWindow::ServoSLD(int index) const { return mControls.Get<QSlider>(QStringLiteral("ServoSLD"), index); }
QLabel* ActionWindow::ServoST(int index) const { return mControls.Get<QLabel>(QStringLiteral("ServoST"), index); }
QCheckBox* ActionWindow::ServoCB(int index) const { return mControls.Get<QCheckBox>(QStringLiteral("ServoCB"), index); }
QLabel* ActionWindow::RightArmST() const { return mControls.Get<QLabel>(QStringLiteral("RightArmST")); }
// The class cannot be read off the end of the name: this one is a MyPicBtnClass, while ServoCB is
// a QCheckBox and WriteDelayCB a QComboBox. Check the return type here before using checkbox or
// combo box calls.
MyPicBtnClass* ActionWindow::LRCopyCB(int index) const { return mControls.Get<MyPicBtnClass>(QStringLiteral("LRCopyCB"), index); }
// Asked for as plain QWidget, so callers get only what every widget offers, such as geometry,
// visibility and enabling. Code that needs more must cast the result and handle a failed cast.
QWidget* ActionWindow::ServoLA(int index) const { return mControls.Get<QWidget>(QStringLiteral("ServoLA"), index); }
platform::ShapeControl* ActionWindow::ServoDV(int index) const { return mControls.Get<platform::ShapeControl>(QStringLiteral("ServoDV"), index); }
platform::ShapeControl* ActionWindow::DefaultOV(int index) const { return mControls.Get<platform::ShapeControl>(QStringLiteral("DefaultOV"), index); }
platform::ShapeControl* ActionWindow::ServoMoveOV(int index) const { return mControls.Get<platform::ShapeControl>(QStringLiteral("ServoMoveOV"), index); }
platform::ShapeControl* ActionWindow::ServoOnOV(int index) const { return mControls.Get<platform::ShapeControl>(QStringLiteral("ServoOnOV"), index); }
platform::ShapeControl* ActionWindow::ServoOffOV(int index) const { return mControls.Get<platform::ShapeControl>(QStringLiteral("ServoOffOV"), index); }
platform::ShapeControl* ActionWindow::ReadServoOV(int index) const { return mControls.Get<platform::ShapeControl>(QStringLiteral("ReadServoOV"), index); }
QGroupBox* ActionWindow::RightLegGB() const { return mControls.Get<QGroupBox>(QStringLiteral("RightLegGB")); }
QLabel* ActionWindow::RightLegST() const { return mControls.Get<QLabel>(QStringLiteral("RightLegST")); }
QLabel* ActionWindow::RightST() const { return mControls.Get<QLabel>(QStringLiteral("RightST")); }
QGroupBox* ActionWindow::LeftGB() const { return mControls.Get<QGroupBox>(QStringLiteral("LeftGB")); }
QGroupBox* ActionWindow::LeftArmGB() const { return mControls.Get<QGroupBox>(QStringLiteral("LeftArmGB")); }
QLabel* ActionWindow::LeftArmST() const { return mControls.Get<QLabel>(QStringLiteral("LeftArmST")); }
QGroupBox* ActionWindow::LeftLegGB() const { return mControls.Get<QGroupBox>(QStringLiteral("LeftLegGB")); }
QLabel* ActionWindow::LeftLegST() const { return mControls.Get<QLabel>(QStringLiteral("LeftLegST")); }
QLabel* ActionWindow::LeftST() const { return mControls.Get<QLabel>(QStringLiteral("LeftST")); }
platform::BevelButton* ActionWindow::DirectionBB() const { return mControls.Get<platform::BevelButton>(QStringLiteral("DirectionBB")); }
MyPicBtnClass* ActionWindow::AddRoboBtn() const { return mControls.Get<MyPicBtnClass>(QStringLiteral("AddRoboBtn")); }
MyPicBtnClass* ActionWindow::DelRoboBtn() const { return mControls.Get<MyPicBtnClass>(QStringLiteral("DelRoboBtn")); }
platform::BevelButton* ActionWindow::RoboBB() const { return mControls.Get<platform::BevelButton>(QStringLiteral("RoboBB")); }
MyPicBtnClass* ActionWindow::BodyPosBtn() const { return mControls.Get<MyPicBtnClass>(QStringLiteral("BodyPosBtn")); }
platform::BevelButton* ActionWindow::OtherMotorBB(int index) const { return mControls.Get<platform::BevelButton>(QStringLiteral("OtherMotorBB"), index); }
platform::ShapeControl* ActionWindow::ServoStatusOV() const { return mControls.Get<platform::ShapeControl>(QStringLiteral("ServoStatusOV")); }
// Timers are not widgets in this window: BindTimer handles them apart from BindControl, and they
// are fetched by TimerNamed. The same name is the key in TimerHandlers(), where "Timer2" leads to
// Timer2_Action, called with this timer when its Action runs.
platform::Timer* ActionWindow::Timer2() const { return TimerNamed("Timer2"); }
QLabel* ActionWindow::InfoST() const { return mControls.Get<QLabel>(QStringLiteral("InfoST")); }
QGroupBox* ActionWindow::CameraGB() const { return mControls.Get<QGroupBox>(QStringLiteral("CameraGB")); }
QLabel* ActionWindow::CameraLBL(int index) const { return mControls.Get<QLabel>(QStringLiteral("CameraLBL"), index); }
QSlider* ActionWindow::CameraSLD(int index) const { return mControls.Get<QSlider>(QStringLiteral("CameraSLD"), index); }
QLabel* ActionWindow::CameraST(int index) const { return mControls.Get<QLabel>(QStringLiteral("CameraST"), index); }
QWidget* ActionWindow::CameraLA(int index) const { return mControls.Get<QWidget>(QStringLiteral("CameraLA"), index); }
// A single control, so it takes no index, unlike CameraDV below and DefaultOV, which are reached
// by member.
platform::ShapeControl* ActionWindow::CameraDEFAULT() const { return mControls.Get<platform::ShapeControl>(QStringLiteral("CameraDEFAULT")); }
platform::ShapeControl* ActionWindow::CameraDV(int index) const { return mControls.Get<platform::ShapeControl>(QStringLiteral("CameraDV"), index); }
QSlider* ActionWindow::AmbientSlider() const { return mControls.Get<QSlider>(QStringLiteral("AmbientSlider")); }
// The digit belongs to the name and is not an array index: StaticText2, StaticText3 and
// StaticText9 are separate controls, each with its own accessor, and cannot be reached by
// counting.
QLabel* ActionWindow::StaticText2() const { return mControls.Get<QLabel>(QStringLiteral("StaticText2")); }
QLabel* ActionWindow::StaticText3() const { return mControls.Get<QLabel>(QStringLiteral("StaticText3")); }
QComboBox* ActionWindow::WriteCmdPM(int index) const { return mControls.Get<QComboBox>(QStringLiteral("WriteCmdPM"), index); }
QComboBox* ActionWindow::WriteDelayCB() const { return mControls.Get<QComboBox>(QStringLiteral("WriteDelayCB")); }
QLabel* ActionWindow::WriteCmdST(int index) const { return mControls.Get<QLabel>(QStringLiteral("WriteCmdST"), index); }
QLabel* ActionWindow::StaticText9() const { return mControls.Get<QLabel>(QStringLiteral("StaticText9")); }
// A QComboBox despite its name, so its entries are read and set through the combo box, not through
// a QMenu.
QComboBox* ActionWindow::PopupMenu4() const { return mControls.Get<QComboBox>(QStringLiteral("PopupMenu4")); }
platform::Timer* ActionWindow::Timer4() const { return TimerNamed("Timer4"); }
MyPicBtnClass* ActionWindow::PlayPB() const { return mControls.Get<MyPicBtnClass>(QStringLiteral("PlayPB")); }
MyPicBtnClass* ActionWindow::PausePB() const { return mControls.Get<MyPicBtnClass>(QStringLiteral("PausePB")); }
MyPicBtnClass* ActionWindow::KillActionPB() const { return mControls.Get<MyPicBtnClass>(QStringLiteral("KillActionPB")); }
// The spelling is part of the key. TimerHandlers() uses the same "EditerTimer", and BindTimer
// returns without setting an Action for a name it does not find, so correcting the spelling in one
// place only would leave the timer without its handler and no error at binding.
platform::Timer* ActionWindow::EditerTimer() const { return TimerNamed("EditerTimer"); }
QCheckBox* ActionWindow::CubeCB() const { return mControls.Get<QCheckBox>(QStringLiteral("CubeCB")); }
platform::Timer* ActionWindow::Timer3() const { return TimerNamed("Timer3"); }
MoveAnaWheel* ActionWindow::MoveAnaCA() const { return mControls.Get<MoveAnaWheel>(QStringLiteral("MoveAnaCA")); }
MyPicBtnClass* ActionWindow::WriteCB(int index) const { return mControls.Get<MyPicBtnClass>(QStringLiteral("WriteCB"), index); }
MyPicBtnClass* ActionWindow::MoveReadBB() const { return mControls.Get<MyPicBtnClass>(QStringLiteral("MoveReadBB")); }
// A QScrollBar, where ServoSLD and CameraSLD are QSlider. Both classes derive from QAbstractSlider
// but neither from the other, so shared code for them should take QAbstractSlider, which has the
// value and range calls.
QScrollBar* ActionWindow::PlaySLD() const { return mControls.Get<QScrollBar>(QStringLiteral("PlaySLD")); }
// The separators are single controls with numbered names, fetched as plain QWidget; their order
// here is not numeric and has no effect on the lookup.
QWidget* ActionWindow::Separator3() const { return mControls.Get<QWidget>(QStringLiteral("Separator3")); }
QWidget* ActionWindow::Separator4() const { return mControls.Get<QWidget>(QStringLiteral("Separator4")); }
QWidget* ActionWindow::Separator5() const { return mControls.Get<QWidget>(QStringLiteral("Separator5")); }
QWidget* ActionWindow::Separator6() const { return mControls.Get<QWidget>(QStringLiteral("Separator6")); }
QWidget* ActionWindow::Separator7() const { return mControls.Get<QWidget>(QStringLiteral("Separator7")); }
QWidget* ActionWindow::Separator2() const { return mControls.Get<QWidget>(QStringLiteral("Separator2")); }
QWidget* ActionWindow::Separator1() const { return mControls.Get<QWidget>(QStringLiteral("Separator1")); }
QWidget* ActionWindow::Separator8() const { return mControls.Get<QWidget>(QStringLiteral("Separator8")); }
MyPicBtnClass* ActionWindow::GroundingBB(int index) const { return mControls.Get<MyPicBtnClass>(QStringLiteral("GroundingBB"), index); }
QCheckBox* ActionWindow::FloorCB() const { return mControls.Get<QCheckBox>(QStringLiteral("FloorCB")); }
// The names given to TimerNamed are plain strings that the compiler does not compare with the
// registry or with TimerHandlers(), so a mistyped one shows up only when the accessor is called.
platform::Timer* ActionWindow::ServoDirectMoveTimer() const { return TimerNamed("ServoDirectMoveTimer"); }
QCheckBox* ActionWindow::ReverseSpeedCB() const { return mControls.Get<QCheckBox>(QStringLiteral("ReverseSpeedCB")); }
platform::BevelButton* ActionWindow::BevelButton1() const { return mControls.Get<platform::BevelButton>(QStringLiteral("BevelButton1")); }
MyPicBtnClass* ActionWindow::BodyGroundingBtn() const { return mControls.Get<MyPicBtnClass>(QStringLiteral("BodyGroundingBtn")); }
platform::Timer* ActionWindow::ConflictTimer() const { return TimerNamed("ConflictTimer"); }
platform::Timer* ActionWindow::LimitBeepTimer() const { return TimerNamed("LimitBeepTimer"); }
platform::BevelButton* ActionWindow::SavePoseSizeBB() const { return mControls.Get<platform::BevelButton>(QStringLiteral("SavePoseSizeBB")); }
MyPicBtnClass* ActionWindow::SavePoseCB() const { return mControls.Get<MyPicBtnClass>(QStringLiteral("SavePoseCB")); }
platform::ShapeControl* ActionWindow::SkyRT() const { return mControls.Get<platform::ShapeControl>(QStringLiteral("SkyRT")); }
