#pragma once
// The main window: one per open program document. It holds the document (its file and the text
// as last saved), the robots of its 3D scene and the target robot among them, the simulation
// run, the parsed initial-state block and the modes of the servo panel and of the exchanges with
// the controller board.
//
// Construction runs, in this order: Layout (menu bar, window settings), CreateControls (nine
// batches, each one layout table; every control gets its code-set properties, then its designer
// properties, then its event bindings, so no handler runs while designer values go in),
// AddMenuHandlers, the controls' Open handlers in creation order and Event_Open. The application
// then calls SetFile.
//
// Every handler and menu action runs behind platform::HandlerGuard. The members are grouped as
// the class declares them: fields, control accessors, control event handlers, menu-item
// accessors, AddMenuHandlers, window events, menu actions, methods and the class-level texts.
// Their bodies live in definition/ (construction, texts, life), document/ (program document and
// commands) and view/ (3D view, servo panel, playback).

#include "menus/CommandTarget.h"
#include "menus/ControllerSeam.h"
#include "menus/MainWindowHost.h"
#include "menus/PaletteSeam.h"
#include "menus/SnapshotSeam.h"
#include "platform/ControlRegistry.h"
#include "platform/ControlTable.h"
#include "scene3d/Vector3D.h"

#include <QHash>
#include <QImage>
#include <QList>
#include <QMainWindow>
#include <QString>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class MoveAnaWheel;
class MyActionFieldClass;
class MyPicBtnClass;
class QAction;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QMenu;
class QMimeData;
class QPushButton;
class QScrollBar;
class QSlider;
class RoboActionClass;
class RobotInfoClass;
class roboMODEL;

namespace menus {
class MenuItem;
}
namespace platform {
class BevelButton;
class ShapeControl;
class Timer;
}
namespace scene3d {
class SceneViewWidget;
}

class ActionWindow : public QMainWindow,
                     public MainWindowHost,
                     public menus::CommandTarget,
                     public LinkWindowSide,
                     public PaletteWindowSide,
                     public SnapshotWindowSide {
    Q_OBJECT
public:
    ActionWindow();
    ~ActionWindow() override;

    // ---- fields ------------------------------------------------------------------------------
    std::optional<scene3d::Vector3D> mOrent; // the scene point of the last press in RoboSpace
protected:
    double mPitch = 0; // unused
public:
    std::shared_ptr<roboMODEL> mRobo; // the target robot
    bool mServoValueSetting = false;  // true while the window's own code writes the servo sliders
    // Sets mServoValueSetting for its lifetime and puts the value it found back at its end (also
    // when the writes under it fail).
    class ServoValueSettingGuard {
    public:
        explicit ServoValueSettingGuard(ActionWindow& window)
            : mWindow(window), mSaved(window.mServoValueSetting)
        {
            window.mServoValueSetting = true;
        }
        ~ServoValueSettingGuard() { mWindow.mServoValueSetting = mSaved; }
        ServoValueSettingGuard(const ServoValueSettingGuard&) = delete;
        ServoValueSettingGuard& operator=(const ServoValueSettingGuard&) = delete;

    private:
        ActionWindow& mWindow;
        bool mSaved;
    };
protected:
    int32_t mDownX = 0;
    int32_t mDownY = 0;
public:
    int32_t mDownN = -1; // joint under the pointer, -1 none (also before the pointer first moves)
    double mDownPX = 0;  // camera pan readout
    double mDownPY = 0;
    std::shared_ptr<RoboActionClass> mAction; // the simulation run
    QString mFile;       // the document's file (canonical path); empty for a new document
    int32_t mWinID = 0;  // window number, from 1
    QString mPrevSave;   // the program text (CR line ends) as last opened or saved
    std::vector<std::shared_ptr<roboMODEL>> mRobots; // robot 0 first
    int32_t mCntR = 0;   // robots added by DoAddRobot
    int32_t mOverN = -1; // robot under the pointer, -1 none (also before the pointer first moves)
    int32_t mSelectN = 0;
    bool mServoDirectMove = false; // live-drive mode
    int32_t mServoNumber = 0;
    QString mCommMode;   // the pending controller exchange, "" for none
    bool mReadMotorWrite = false;  // write-data mode
    int32_t mIsRsf = 0;  // document kind: 0 rizuRUZAR, 1 and 2 the roboScript header forms
    bool mIsMax1 = false;
    std::shared_ptr<RobotInfoClass> mInfo; // the parsed initial-state block
    int32_t mHeadMotorNum = -1;
    bool mEditOtherMotor = false;
protected:
    bool mEditCamAndProg = false;
    bool mMinWin = false;
public:
    int32_t mRoboType = 0;
    int32_t mGrounding = 0; // written, never read
    // ---- 3D view press and its popup menu (view/ActionWindowPress.cpp) ----
    bool mContextualClick = false; // the press RoboSpace_MouseDown handles is a contextual click
    // Pops up the view's contextual menu at (x, y), built for part mDownN; a choice runs
    // DoRoboSpaceMenuChoice with that part and the chosen item's text.
    void ShowRoboSpaceMenu(int32_t x, int32_t y);
    void DoRoboSpaceMenuChoice(int32_t n, const QString& text);

    // ---- live drive and the servo rows ---------------------------------------------------------
    // The servos whose sliders changed in live-drive mode since the live-drive timer last sent,
    // oldest change first (a servo changed again moves to the end); the timer sends each one
    // and empties the list; a run's start empties it too (with the timer stopped).
    std::vector<int32_t> mServosChangedSinceSend;
    // True while a value the controller link read is written into a slider: it is shown and
    // poses the model, but it is never queued as a live-drive move (see SetServoSlider).
    bool mShowingLinkValue = false;
    // Places a control at a point of the window's content area, as setting its Left and Top
    // does; a control locked to the window's edges keeps its locks from the new place.
    void MoveControlTo(QWidget* control, int left, int top);

    // ---- construction ------------------------------------------------------------------------
    // Gives the window its menu bar and its designer settings (content area 800 x 645).
    void Layout();
    // The nine batches in order.
    void CreateControls();
    void _CreateControls0();
    void _CreateControls1();
    void _CreateControls2();
    void _CreateControls3();
    void _CreateControls4();
    void _CreateControls5();
    void _CreateControls6();
    void _CreateControls7();
    void _CreateControls8();

    // The window's controls by name and index (every control but the timers).
    const platform::ControlRegistry& Controls() const { return mControls; }
    // The control names in creation order (timers included), for the layout's invariants.
    const QStringList& CreationOrder() const { return mCreationOrder; }
    // The content area under the window's menu bar: designer size 800 x 645.
    QWidget* ContentArea() const;
    // Resizes the window so that its content area has this size.
    void ResizeContent(int width, int height);
    // The title as the rest of the program reads it (without the modified-mark placeholder).
    QString Title() const;

    // ---- control accessors -------------------------------------------------------------------
    scene3d::SceneViewWidget* RoboSpace() const;
    MyActionFieldClass* MoveEF() const;
    QGroupBox* BodyGB() const;
    QGroupBox* RightGB() const;
    QGroupBox* RightArmGB() const;
    QSlider* ServoSLD(int index) const;
    QLabel* ServoST(int index) const;
    QCheckBox* ServoCB(int index) const;
    QLabel* RightArmST() const;
    MyPicBtnClass* LRCopyCB(int index) const;
    QWidget* ServoLA(int index) const; // up/down arrows
    platform::ShapeControl* ServoDV(int index) const;
    platform::ShapeControl* DefaultOV(int index) const;
    platform::ShapeControl* ServoMoveOV(int index) const;
    platform::ShapeControl* ServoOnOV(int index) const;
    platform::ShapeControl* ServoOffOV(int index) const;
    platform::ShapeControl* ReadServoOV(int index) const;
    QGroupBox* RightLegGB() const;
    QLabel* RightLegST() const;
    QLabel* RightST() const;
    QGroupBox* LeftGB() const;
    QGroupBox* LeftArmGB() const;
    QLabel* LeftArmST() const;
    QGroupBox* LeftLegGB() const;
    QLabel* LeftLegST() const;
    QLabel* LeftST() const;
    platform::BevelButton* DirectionBB() const;
    MyPicBtnClass* AddRoboBtn() const;
    MyPicBtnClass* DelRoboBtn() const;
    platform::BevelButton* RoboBB() const;
    MyPicBtnClass* BodyPosBtn() const;
    platform::BevelButton* OtherMotorBB(int index) const;
    platform::ShapeControl* ServoStatusOV() const;
    platform::Timer* Timer2() const;
    QLabel* InfoST() const;
    QGroupBox* CameraGB() const;
    QLabel* CameraLBL(int index) const;
    QSlider* CameraSLD(int index) const;
    QLabel* CameraST(int index) const;
    QWidget* CameraLA(int index) const; // up/down arrows
    platform::ShapeControl* CameraDEFAULT() const;
    platform::ShapeControl* CameraDV(int index) const;
    QSlider* AmbientSlider() const;
    QLabel* StaticText2() const;
    QLabel* StaticText3() const;
    QComboBox* WriteCmdPM(int index) const;
    QComboBox* WriteDelayCB() const;
    QLabel* WriteCmdST(int index) const;
    QLabel* StaticText9() const;
    QComboBox* PopupMenu4() const;
    platform::Timer* Timer4() const;
    MyPicBtnClass* PlayPB() const;
    MyPicBtnClass* PausePB() const;
    MyPicBtnClass* KillActionPB() const;
    platform::Timer* EditerTimer() const;
    QCheckBox* CubeCB() const;
    platform::Timer* Timer3() const;
    MoveAnaWheel* MoveAnaCA() const; // progress wheel, the busy wheel of the runs it starts
    MyPicBtnClass* WriteCB(int index) const;
    MyPicBtnClass* MoveReadBB() const;
    QScrollBar* PlaySLD() const;
    QWidget* Separator3() const;
    QWidget* Separator4() const;
    QWidget* Separator5() const;
    QWidget* Separator6() const;
    QWidget* Separator7() const;
    QWidget* Separator2() const;
    QWidget* Separator1() const;
    QWidget* Separator8() const;
    MyPicBtnClass* GroundingBB(int index) const;
    QCheckBox* FloorCB() const;
    platform::Timer* ServoDirectMoveTimer() const;
    QCheckBox* ReverseSpeedCB() const;
    platform::BevelButton* BevelButton1() const;
    MyPicBtnClass* BodyGroundingBtn() const;
    platform::Timer* ConflictTimer() const;
    platform::Timer* LimitBeepTimer() const;
    platform::BevelButton* SavePoseSizeBB() const;
    MyPicBtnClass* SavePoseCB() const;
    platform::ShapeControl* SkyRT() const;

    // ---- control event handlers (bound at creation; the control that raised the event first) -
    void RoboSpace_MouseExit(scene3d::SceneViewWidget* view);
    void RoboSpace_MouseDrag(scene3d::SceneViewWidget* view, int32_t x, int32_t y);
    void RoboSpace_MouseMove(scene3d::SceneViewWidget* view, int32_t x, int32_t y);
    bool RoboSpace_MouseDown(scene3d::SceneViewWidget* view, int32_t x, int32_t y);
    void RoboSpace_Open(scene3d::SceneViewWidget* view);
    bool RoboSpace_MouseWheel(scene3d::SceneViewWidget* view, int32_t x, int32_t y, int32_t deltaX, int32_t deltaY);
    void RoboSpace_DropObject(scene3d::SceneViewWidget* view, const QMimeData* item, int32_t action);
    void MoveEF_DropObject(MyActionFieldClass* editor, const QMimeData* item, int32_t action);
    void MoveEF_Open(MyActionFieldClass* editor);
    void MoveEF_SelChange(MyActionFieldClass* editor);
    void MoveEF_TextChange(MyActionFieldClass* editor);
    bool MoveEF_ConstructContextualMenu(MyActionFieldClass* editor, QMenu* base, int32_t x, int32_t y);
    bool MoveEF_ContextualMenuAction(MyActionFieldClass* editor, QAction* hitItem);
    bool BodyGB_ConstructContextualMenu(QGroupBox* box, QMenu* base, int32_t x, int32_t y);
    bool BodyGB_ContextualMenuAction(QGroupBox* box, QAction* hitItem);
    void ServoSLD_Open(QSlider* slider);
    void ServoSLD_ValueChanged(QSlider* slider);
    bool ServoSLD_MouseWheel(QSlider* slider, int32_t x, int32_t y, int32_t deltaX, int32_t deltaY);
    void ServoCB_Open(QCheckBox* box);
    void ServoCB_Action(QCheckBox* box);
    void LRCopyCB_Open(MyPicBtnClass* button);
    void LRCopyCB_Action(MyPicBtnClass* button);
    void ServoLA_Up(QWidget* arrows);
    void ServoLA_Down(QWidget* arrows);
    void ServoDV_Open(platform::ShapeControl* dot);
    void ServoDV_MouseExit(platform::ShapeControl* dot);
    void ServoDV_MouseEnter(platform::ShapeControl* dot);
    bool ServoDV_MouseDown(platform::ShapeControl* dot, int32_t x, int32_t y, int32_t z);
    void DefaultOV_MouseEnter(platform::ShapeControl* dot);
    void DefaultOV_MouseExit(platform::ShapeControl* dot);
    void DefaultOV_Open(platform::ShapeControl* dot);
    bool DefaultOV_MouseDown(platform::ShapeControl* dot, int32_t x, int32_t y, int32_t z);
    void ServoMoveOV_MouseEnter(platform::ShapeControl* dot);
    void ServoMoveOV_MouseExit(platform::ShapeControl* dot);
    void ServoMoveOV_Open(platform::ShapeControl* dot);
    bool ServoMoveOV_MouseDown(platform::ShapeControl* dot, int32_t x, int32_t y, int32_t z);
    void ServoOnOV_MouseEnter(platform::ShapeControl* dot);
    void ServoOnOV_MouseExit(platform::ShapeControl* dot);
    void ServoOnOV_Open(platform::ShapeControl* dot);
    bool ServoOnOV_MouseDown(platform::ShapeControl* dot, int32_t x, int32_t y, int32_t z);
    void ServoOffOV_MouseEnter(platform::ShapeControl* dot);
    void ServoOffOV_MouseExit(platform::ShapeControl* dot);
    void ServoOffOV_Open(platform::ShapeControl* dot);
    bool ServoOffOV_MouseDown(platform::ShapeControl* dot, int32_t x, int32_t y, int32_t z);
    void ReadServoOV_MouseEnter(platform::ShapeControl* dot);
    void ReadServoOV_MouseExit(platform::ShapeControl* dot);
    void ReadServoOV_Open(platform::ShapeControl* dot);
    bool ReadServoOV_MouseDown(platform::ShapeControl* dot, int32_t x, int32_t y, int32_t z);
    void DirectionBB_Open(QPushButton* button);
    void DirectionBB_Action(QPushButton* button);
    void AddRoboBtn_Action(MyPicBtnClass* button);
    void DelRoboBtn_Open(MyPicBtnClass* button);
    void RoboBB_Open(QPushButton* button);
    void RoboBB_Action(QPushButton* button);
    void BodyPosBtn_Action(MyPicBtnClass* button);
    void BodyPosBtn_Open(MyPicBtnClass* button);
    void OtherMotorBB_Open(QPushButton* button);
    void OtherMotorBB_Action(QPushButton* button);
    void ServoStatusOV_MouseEnter(platform::ShapeControl* dot);
    void ServoStatusOV_MouseExit(platform::ShapeControl* dot);
    bool ServoStatusOV_MouseDown(platform::ShapeControl* dot, int32_t x, int32_t y, int32_t z);
    void Timer2_Action(platform::Timer* timer);
    void InfoST_Open(QLabel* label);
    void CameraSLD_ValueChanged(QSlider* slider);
    bool CameraSLD_MouseWheel(QSlider* slider, int32_t x, int32_t y, int32_t deltaX, int32_t deltaY);
    void CameraLA_Up(QWidget* arrows);
    void CameraLA_Down(QWidget* arrows);
    bool CameraDEFAULT_MouseDown(platform::ShapeControl* dot, int32_t x, int32_t y, int32_t z);
    void CameraDEFAULT_MouseEnter(platform::ShapeControl* dot);
    void CameraDEFAULT_MouseExit(platform::ShapeControl* dot);
    void CameraDEFAULT_Open(platform::ShapeControl* dot);
    void CameraDV_MouseEnter(platform::ShapeControl* dot);
    void CameraDV_MouseExit(platform::ShapeControl* dot);
    void CameraDV_Open(platform::ShapeControl* dot);
    bool CameraDV_MouseDown(platform::ShapeControl* dot, int32_t x, int32_t y, int32_t z);
    void AmbientSlider_ValueChanged(QSlider* slider);
    void Timer4_Action(platform::Timer* timer);
    void PlayPB_Action(MyPicBtnClass* button);
    void PausePB_Open(MyPicBtnClass* button);
    void PausePB_Action(MyPicBtnClass* button);
    void KillActionPB_Action(MyPicBtnClass* button);
    void EditerTimer_Action(platform::Timer* timer);
    void CubeCB_Action(QCheckBox* box);
    void Timer3_Action(platform::Timer* timer);
    void WriteCB_Action(MyPicBtnClass* button);
    void MoveReadBB_Open(MyPicBtnClass* button);
    void MoveReadBB_Action(MyPicBtnClass* button);
    void PlaySLD_ValueChanged(QScrollBar* bar);
    void GroundingBB_Action(MyPicBtnClass* button);
    void FloorCB_Action(QCheckBox* box);
    void ServoDirectMoveTimer_Action(platform::Timer* timer);
    void BevelButton1_Action(QPushButton* button);
    void BevelButton1_Open(QPushButton* button);
    void BodyGroundingBtn_Open(MyPicBtnClass* button);
    void BodyGroundingBtn_Action(MyPicBtnClass* button);
    void ConflictTimer_Action(platform::Timer* timer);
    void LimitBeepTimer_Action(platform::Timer* timer);
    void SavePoseSizeBB_Open(QPushButton* button);
    void SavePoseCB_Action(MyPicBtnClass* button);
    void SkyRT_MouseEnter(platform::ShapeControl* swatch);
    void SkyRT_MouseExit(platform::ShapeControl* swatch);
    bool SkyRT_MouseDown(platform::ShapeControl* swatch, int32_t x, int32_t y, int32_t z);

    // ---- menu-item accessors: the item of that name in the window's menu bar (MenuBar1) ------
    menus::MenuItem* WindowMenu() const;
    menus::MenuItem* SpecialMenu() const;
    menus::MenuItem* SpecialSpeedValue() const;
    menus::MenuItem* SpecialWaittoDelay() const;
    menus::MenuItem* ControllerMenu() const;
    menus::MenuItem* ControlReadDirection() const;
    menus::MenuItem* ControlWriteDirection() const;
    menus::MenuItem* UntitledSeparator0() const;
    menus::MenuItem* ControllerPortSetting() const;
    menus::MenuItem* UntitledSeparator2() const;
    menus::MenuItem* ControllerInformation() const;
    menus::MenuItem* InsertMenu() const;
    menus::MenuItem* InsertMenu_Other() const;
    menus::MenuItem* kMenu_InsertCommand(int index) const;
    menus::MenuItem* InsertMenu_Analogsignal() const;
    menus::MenuItem* UntitledSeparator9() const;
    menus::MenuItem* InsertMenu_ExternalCommunication() const;
    menus::MenuItem* InsertMenu_Sound() const;
    menus::MenuItem* InsertMenu_motorcontrol() const;
    menus::MenuItem* UntitledSeparator8() const;
    menus::MenuItem* UntitledSeparator12() const;
    menus::MenuItem* UntitledSeparator10() const;
    menus::MenuItem* UntitledSeparator11() const;
    menus::MenuItem* UntitledSeparator7() const;
    menus::MenuItem* UntitledSeparator6() const;
    menus::MenuItem* UntitledSeparator14() const;
    menus::MenuItem* InsertMenu_InsertLCD() const;
    menus::MenuItem* InsertMenu_Formemory() const;
    menus::MenuItem* InsertMenu_DigitalsignalinputandoutputDigitalsignalinputandoutput() const;
    menus::MenuItem* InsertMenu_Flowcontrol() const;
    menus::MenuItem* UntitledSeparator4() const;
    menus::MenuItem* UntitledSeparator5() const;
    menus::MenuItem* UntitledSeparator3() const;
    menus::MenuItem* UntitledSeparator1() const;
    menus::MenuItem* InsertMenu_declarationdefinition() const;
    menus::MenuItem* InsertMenurizuRUZAR() const;
    menus::MenuItem* UntitledSeparator13() const;
    menus::MenuItem* InsertkMenu_InsertSpecficOther() const;
    menus::MenuItem* InsertMenu_InsertOtherVISIBLEOFF() const;
    menus::MenuItem* InsertMenu_InsertOtherVisibleON() const;
    menus::MenuItem* InsertMenu_InsertOtherNAMEVELTRAN1() const;
    menus::MenuItem* InsertMenu_InsertOtherNUMBER2() const;
    menus::MenuItem* InsertMenu_InsertOtherSCREEN400() const;
    menus::MenuItem* InsertMenu_InsertOtherROBOTINITILIZE2() const;
    menus::MenuItem* InsertMenu_InsertOtherROBOTINITILIZE() const;
    menus::MenuItem* InsertMenu_InsertGroundingInfo() const;
    menus::MenuItem* InsertMenu_InsertCameraInfo() const;
    menus::MenuItem* InsertMenu_InsertInitialStateInfo() const;
    menus::MenuItem* kMenu_InsertZylActionSpecific() const;
    menus::MenuItem* EditMenu() const;
    menus::MenuItem* AboutZylAction() const;
    menus::MenuItem* UntitledSeparator() const;
    menus::MenuItem* EditSelectAll() const;
    menus::MenuItem* UntitledMenu0() const;
    menus::MenuItem* EditClear() const;
    menus::MenuItem* EditPaste() const;
    menus::MenuItem* EditCopy() const;
    menus::MenuItem* EditCut() const;
    menus::MenuItem* UntitledMenu1() const;
    menus::MenuItem* EditRedo() const;
    menus::MenuItem* EditUndo() const;
    menus::MenuItem* FileMenu() const;
    menus::MenuItem* FileQuit() const;
    menus::MenuItem* UntitledMenu2() const;
    menus::MenuItem* FilePreferences() const;
    menus::MenuItem* UntitledMenu5() const;
    menus::MenuItem* FileExport() const;
    menus::MenuItem* FileExportMovieExport() const;
    menus::MenuItem* FileExportPictureExport() const;
    menus::MenuItem* UntitledMenu3() const;
    menus::MenuItem* FileSaveAs() const;
    menus::MenuItem* FileSave() const;
    menus::MenuItem* UntitledMenu4() const;
    menus::MenuItem* FileClose() const;
    menus::MenuItem* FileShowSnapshotFolder() const;
    menus::MenuItem* FileOpenRecent() const;
    menus::MenuItem* FileOpen() const;
    menus::MenuItem* FileNew() const;
    menus::MenuItem* AppleMenu() const; // the bar builds no such item: nullptr

    // ---- menu binding, window events, menu actions -------------------------------------------
    // Binds the fifteen menu items of the window to its menu actions.
    void AddMenuHandlers(QWidget* window);
    void Event_Close();
    void Event_EnableMenuItems() override;
    void Event_Open();
    void Event_Activate();
    // True keeps the window open. appQuitting: the close comes from quitting the application.
    bool Event_CancelClose(bool appQuitting);
    void Event_DropObject(const QMimeData* item, int32_t action);
    bool _FileClose_Action();
    bool _FileSaveAs_Action();
    bool _FileSave_Action();
    bool _FileExportPictureExport_Action();
    bool _FileExportMovieExport_Action();
    bool _SpecialSpeedValue_Action();
    bool _SpecialWaittoDelay_Action();
    bool _ControlWriteDirection_Action();
    bool _ControlReadDirection_Action();
    bool _kMenu_InsertCommand_Action(int32_t index);
    bool _InsertMenu_InsertInitialStateInfo_Action();
    bool _InsertMenu_InsertCameraInfo_Action();
    bool _InsertMenu_InsertGroundingInfo_Action();
    bool _EditCopy_Action();
    bool _EditPaste_Action();

    // ---- methods -----------------------------------------------------------------------------
    void SetMotorAngle(const QString& moveText);
    void DoChangeGrounding(int32_t grounding, bool update);
    void DoResetMotor(int32_t part);
    void DoCopyAngle(int32_t copy);
    void DoCommandWrite(const QString& line) override;
    void DoAction();
    // Saves the program text; an empty file asks for one. False when nothing was saved.
    bool DoSave(const QString& file);
    void DoContext(int32_t context, const QString& itemText);
protected:
    void DoReadMove();
public:
    void DoSetSkyColor();
    QImage DoGetPicture(int32_t width, int32_t height);
    void DoExportPicture();
    void DoExportMovie();
    void DoKillAction();
    void SetFile(const QString& file) override;
    void DoChangeTargetRobo(int32_t index) override;
    void DoShowPosWin();
    void DoFinishComm() override;
    void DoWriteMove(const QString& group);
    void DoWriteDir(const QString& group);
    QString CheckRsfType(const QString& text);
    QString AddRsfHeader(const QString& text);
    void DoCheckDirection(const QString& text);
    QString ReverseSpeedValue(const QString& text);
    void DoAddRobot(bool makeTarget);
    void InitialStateApply(int32_t robot) override;
    // The apply for a run start or a loaded program: nothing of it reaches the real robot (the
    // live-drive sends its slider changes queued are dropped, also when it stops half-way).
    void InitialStateApplyOffBoard(int32_t robot);
    int32_t GetTargetRoboNumber() override;
    void InitialStateInsert(int32_t robot) override;
protected:
    void ChangeSettingPanel();
public:
    void SetMiniWin();
    void SimulationDirSettingX(int32_t preset);
    void DoPasteMoveData(const QString& text);
    void SimulationDirSetToDefault();
    void DoExpotTiffImage(int32_t width, int32_t height, const QString& description);
    void ResetNewROBOT();
    void SetStandardPose();

    // ---- class-level localized texts (key "ActionWindow." + name; language "" = the user's) --
    struct TextConstant {
        const char* name;    // the constant's name as the key holds it ("kReset")
        const char* english; // the built-in English default
    };
    // The 67 texts in declaration order.
    static const std::vector<TextConstant>& TextConstants();
    // The text of a constant by name; the English default when no translation exists.
    static QString Text(const char* name, const QString& language = QString());

    static QString k接地なしE(const QString& language = QString());
    static QString k左足モータをリセットE(const QString& language = QString());
    static QString k左足を接地E(const QString& language = QString());
    static QString k右足を接地E(const QString& language = QString());
    static QString k左モータをリセットE(const QString& language = QString());
    // The three camera texts' names hold a full-width colon, which is no identifier character for
    // every compiler: their functions carry ASCII names, their lookup keys keep the full names.
    static QString kCameraPositionFrontE(const QString& language = QString());
    static QString kCameraPositionLeft90E(const QString& language = QString());
    static QString kCameraPositionRight90E(const QString& language = QString());
    static QString k全モータをリセットE(const QString& language = QString());
    static QString k右から左へコピーE(const QString& language = QString());
    static QString k右モータをリセットE(const QString& language = QString());
    static QString k右腕から左腕へコピーE(const QString& language = QString());
    static QString k右腕モータをリセットE(const QString& language = QString());
    static QString k右足から左足へコピーE(const QString& language = QString());
    static QString k右足モータをリセットE(const QString& language = QString());
    static QString k左から右へコピーE(const QString& language = QString());
    static QString k左右の腕を入れ替えるE(const QString& language = QString());
    static QString k左右の足を入れ替えるE(const QString& language = QString());
    static QString k左腕から右腕へコピーE(const QString& language = QString());
    static QString k左腕モータをリセットE(const QString& language = QString());
    static QString k左足から右足へコピーE(const QString& language = QString());
    static QString kの角度をクリップボードにコピーE(const QString& language = QString());
    static QString kの角度を右へコピーE(const QString& language = QString());
    static QString kの角度を左へコピーE(const QString& language = QString());
    // C++ names cannot hold the ideographic comma "、": it is "_" in these three names; their
    // keys keep it ("ActionWindow.k回転方向を、すべてオンにするE").
    static QString k回転方向を_すべてオンにするE(const QString& language = QString());
    static QString k回転方向を_初期の設定に戻すE(const QString& language = QString());
    static QString kAnalizingPleaseWaitForAWhile(const QString& language = QString());
    static QString kZylActionSimulator(const QString& language = QString());
    static QString kServoSliderHelpTagA(const QString& language = QString());
    static QString kServoSliderHelpTagB(const QString& language = QString());
    static QString kServoDirectionHelpTag(const QString& language = QString());
    static QString kTheProgramIsExecuted(const QString& language = QString());
    static QString kStopedAtLlineA(const QString& language = QString());
    static QString kStopedAtLlineB(const QString& language = QString());
    static QString kKillDataCaption(const QString& language = QString());
    static QString kShowHideDebuCube(const QString& language = QString());
    static QString kSkyColor(const QString& language = QString());
    static QString kGroundingInfoHelpTag(const QString& language = QString());
    static QString kComeraInfoHelpTag(const QString& language = QString());
    static QString kWriteInfoAtEditer(const QString& language = QString());
    static QString kMoveDataReadButton(const QString& language = QString());
    static QString kGroundingHelpTag_Free(const QString& language = QString());
    static QString kGroundingHelpTag_Right(const QString& language = QString());
    static QString kGroundingHelpTag_Left(const QString& language = QString());
    static QString kShowHideFloor(const QString& language = QString());
    static QString kAddRobot(const QString& language = QString());
    static QString kDeleteRobot(const QString& language = QString());
    static QString kTargetRobot(const QString& language = QString());
    static QString kBracketColor(const QString& language = QString());
    static QString kRobotPosition(const QString& language = QString());
    static QString kReset(const QString& language = QString());
    static QString kReadtheMotors(const QString& language = QString());
    static QString kTurnontheMotors(const QString& language = QString());
    static QString kTurnofftheMotors(const QString& language = QString());
    static QString kMovetheMoters(const QString& language = QString());
    static QString kAnalizetheMotorData(const QString& language = QString());
    static QString kSaveError(const QString& language = QString());
    static QString kFileUsing(const QString& language = QString());
    static QString kHelpTag_TargetAllRobot(const QString& language = QString());
    static QString kBodyGroundingHelpTag(const QString& language = QString());
    static QString kHelpTag_MainMoter(const QString& language = QString());
    static QString kHelpTag_OtherMoter(const QString& language = QString());
    static QString kHelpTag_EditProgCamera(const QString& language = QString());
    static QString k回転方向を_ヨー軸の設定にするE(const QString& language = QString());
    static QString k回転方向詳細設定E(const QString& language = QString());
    static QString kEditMenu_MovePaste(const QString& language = QString());
    static QString kEditMenu_MoveCopy(const QString& language = QString());
    // The window's own texts beside those: the pause button's help tag and what the status line
    // says when Play finds a program without frames.
    static QString kPauseTheAction(const QString& language = QString());
    static QString kNoFramesToPlay(const QString& language = QString());

    // ---- MainWindowHost ----------------------------------------------------------------------
    QWidget* Window() override { return this; }
    int32_t WinID() const override { return mWinID; }
    QString DocumentPath() const override { return mFile; }
    void ApplyPreferenceChanges(bool floorChanged, bool bracketChanged) override;

    // ---- LinkWindowSide ----------------------------------------------------------------------
    void SetServoSlider(int32_t channel, int32_t value) override;
    bool ServoBox(int32_t channel) const override;
    void SetServoBox(int32_t channel, bool value) override;
    QString CommMode() const override { return mCommMode; }

    // ---- PaletteWindowSide -------------------------------------------------------------------
    std::vector<std::shared_ptr<roboMODEL>>& Robots() override { return mRobots; }
    std::shared_ptr<roboMODEL> TargetRobot() override { return mRobo; }
    int32_t RoboMenuValue() const override;
    void SetRoboRowText(int32_t row, const QString& text) override;
    void SetRoboCaption(const QString& caption) override;
    void InitialStateInsert() override { InitialStateInsert(-1); }
    void InitialStateApply() override { InitialStateApply(-1); }

    // ---- SnapshotWindowSide ------------------------------------------------------------------
    QImage ViewPicture(int32_t width, int32_t height) override { return DoGetPicture(width, height); }

    // ---- the creation step, for the batch tables --------------------------------------------
    // Creates the rows of one layout table in order: each control is created, registered, given
    // its properties and then bound to its handlers; its Open handler is queued. A row of kind
    // "Timer" makes a timer (properties "mode" 0 off / 1 single / 2 multiple, "period" in ms).
    // A control that cannot be made raises NilObjectError and ends the batch.
    void CreateBatch(const QList<platform::ControlSpec>& table);

    // Runs a handler body behind HandlerGuard (the handler's name in the report).
    static void Guard(const char* where, const std::function<void()>& body);
    static bool GuardBool(const char* where, const std::function<bool()>& body);

    // The layout kinds of the main window (the platform's and the window's own).
    static const platform::ControlTable& LayoutKinds();

    // The binding step of one control (ActionWindowBindings.cpp): connects its events to the
    // window's handlers and queues its Open handler.
    using OpenQueue = std::vector<std::function<void()>>;
    void BindControl(const QString& name, QWidget* control, OpenQueue& opens);
    void BindTimer(const QString& name, platform::Timer* timer);

    // True once the window has closed (Event_Close ran).
    bool IsClosed() const { return mClosed; }

    // ---- moving controls at run time (panel modes, the other-motor rows) ---------------------
    // A control's frame in window coordinates (the content area's), also inside a group box.
    QRect ControlFrame(const QWidget* control) const;
    // Puts a control at this frame in window coordinates at the window's current size. A
    // window-level control tied to edges takes the frame as its own: later resizes move or
    // stretch it from there.
    void PlaceControl(QWidget* control, const QRect& frame);
    // Ties a window-level control to these edges from its current frame on (a control inside a
    // group box moves with its box and is left alone).
    void LockEdges(QWidget* control, bool left, bool top, bool right, bool bottom);

protected:
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* CreateOne(const platform::ControlSpec& row);
    platform::Timer* TimerNamed(const char* name) const;
    menus::MenuItem* MenuItemNamed(const char* name, int index = -1) const;
    bool AskToSaveBeforeClosing();
    void ApplyEdgeLocks();
    // Playback: the servo sliders from the target robot's joints and the camera sliders from
    // robot 0's camera; the editor at a frame's program line (index from 0, the line the status
    // line names as number line + 1): the caret at its start, the line 4 lines below the top.
    // Pause and the position bar both show their frame's line through it.
    void FillPanelFromModel();
    void ShowProgramLine(int line);

    QWidget* mContent = nullptr;
    platform::ControlRegistry mControls;
    QHash<QString, platform::Timer*> mTimers;
    QStringList mCreationOrder;
    OpenQueue mOpens;
    struct Locked {
        QWidget* control;
        QRect designed;
        bool left, top, right, bottom;
    };
    std::vector<Locked> mLocked;
    bool mClosed = false;
    bool mDragging = false; // a RoboSpace press that started a drag
    bool mPinning = false;  // a servo slider takes its pinned value back
};
