#pragma once
// The body settings palette: a floating window bound to one main window and to that window's
// target robot. It moves and turns the robot's body (nine value rows, of which rows 6..8, the
// camera's point of interest, lie outside the visible area), names, shows or hides the robot,
// sets its bracket colour, lists the window's robots, sets the body down on the floor and
// writes the body and bracket marker lines and the initial-state block into the window's
// program, or applies the block.
//
// At most one palette exists; ZylAction::gPosWin holds it while it is open (PositionPaletteLink
// creates and closes it for the main windows). It holds its robot by a counted reference and its
// main window by a guarded one: a main window that has closed is never used. When the bound
// window closes the palette rebinds to the front main window, or closes when none is left.
//
// The files by concern: PositionWindow.cpp (binding, robot list, lifecycle),
// PositionWindowLayout.cpp (window and control tables), PositionWindowRows.cpp (the value rows),
// PositionWindowButtons.cpp (marker lines, grounding, initial state), PositionWindowRobot.cpp
// (name, visibility, bracket colour), PositionWindowTexts.cpp (localized texts).

#include "menus/CommandTarget.h"
#include "platform/ControlRegistry.h"
#include "platform/ControlTable.h"

#include <QColor>
#include <QPointer>
#include <QWidget>

#include <cstdint>
#include <memory>

class MyPicBtnClass;
class PaletteWindowSide;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSlider;
namespace platform {
class UpDownArrows;
}
class roboMODEL;

namespace platform {
class ShapeControl;
}

class PositionWindow : public QWidget, public menus::CommandTarget {
    Q_OBJECT
public:
    static constexpr int kWidth = 170;
    static constexpr int kHeight = 480;
    static inline const QColor kBackground = QColor(0xE0, 0xE0, 0xE0);

    PositionWindow();
    ~PositionWindow() override;

    // ---- binding, robot list (the main window drives these) ---------------------------------
    // Binds the palette to the main window and its target robot and loads the controls from the
    // robot; with show true it is then placed beside the window and shown. A widget that is not
    // a main window is ignored.
    void DoShow(QWidget* mainWindow, bool show);
    void MakeRoboList();
    void RoboPM_Change();

    // ---- rows ---------------------------------------------------------------------------------
    void DoPosSLD(int index, double value);
    void PosSLD_ValueChanged(int index);
    bool PosSLD_MouseWheel(int index, int deltaX, int deltaY);
    void PosLA_Up(int index);
    void PosLA_Down(int index);
    bool PosOV_MouseDown(int index);
    bool PositionResetOV_MouseDown();
    bool AngleResetOV_MouseDown();
    bool PosST_MouseDown(int index);
    bool NamePosST_KeyDown(int index);

    // ---- marker lines, grounding, initial state ------------------------------------------------
    void PosBtn_Action();
    void RotBtn_Action();
    void BraBtn_Action();
    void BodyGroundingBtn_Action();
    void InitialBtn_Action();
    bool InitialDataReadOV_MouseDown();

    // ---- name, visibility, bracket ------------------------------------------------------------
    void DoChangeRobotName();
    void RoboNameEF_TextChange();
    void RoboVisCB_Action();
    void HasBracketCB_Action();
    bool BracketRT_MouseDown();
    bool ColorOval_MouseDown(int index);

    // ---- closing ------------------------------------------------------------------------------
    void CloseBtn_Action();
    bool _FileClose_Action();
    void Event_EnableMenuItems() override;

    // ---- state ----------------------------------------------------------------------------------
    bool mSetting = false;
    QPointer<QWidget> mW;
    std::shared_ptr<roboMODEL> mRobo;
    bool mHasBracketColor = false;
    QColor mBracketColor;

    // The bound main window's side of the seam while that window is open, else nullptr.
    PaletteWindowSide* Side() const;

    // ---- controls -------------------------------------------------------------------------------
    const platform::ControlRegistry& Controls() const { return mControls; }
    QSlider* PosSLD(int index) const;
    QLabel* PosST(int index) const;
    QLabel* NamePosST(int index) const;
    platform::UpDownArrows* PosLA(int index) const;
    platform::ShapeControl* PosOV(int index) const;
    platform::ShapeControl* PositionResetOV() const;
    platform::ShapeControl* AngleResetOV() const;
    platform::ShapeControl* InitialDataReadOV() const;
    platform::ShapeControl* BracketRT() const;
    platform::ShapeControl* ColorOval(int index) const;
    QCheckBox* RoboVisCB() const;
    QLineEdit* RoboNameEF() const;
    QComboBox* RoboPM() const;
    QCheckBox* HasBracketCB() const;
    QCheckBox* InitAllCB() const;
    QPushButton* CloseBtn() const;
    MyPicBtnClass* PosBtn() const;
    MyPicBtnClass* RotBtn() const;
    MyPicBtnClass* BraBtn() const;
    MyPicBtnClass* InitialBtn() const;
    MyPicBtnClass* BodyGroundingBtn() const;

    // The layout table of every control, in creation order (also the keyboard focus order).
    static const QList<platform::ControlSpec>& ControlsTable();
    // The preset bracket colours of ColorOval 0..5.
    static QColor PresetColor(int index);

    // ---- localized texts -------------------------------------------------------------------------
    static QString kHasBracketColor();
    static QString kSelectBracketColor();
    static QString kReset();
    static QString kPositionInfoHelpTag();
    static QString kRotationInfoHelpTag();
    static QString kBracketColorInfoHelpTag();
    static QString kRobotInitalStateWriteHelpTag();
    static QString kTargetAllRobots();
    static QString kTargetAllRobotsHelpTag();
    static QString kBodyGroundingHelpTag();
    // The title: ActionWindow.kRobotPosition.
    static QString kRobotPosition();

protected:
    void Layout();
    void CreateControls();
    void BindEvents();
    void AddMenuHandlers();
    void Event_Open();
    void Event_Close();

    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Points at another main window (or none), watching it for its close.
    void Watch(QWidget* mainWindow);
    // The bound window has closed: rebind to the front main window, or close.
    void CheckBinding();
    // Re-poses the palette's robot on its own grounding and redraws its view.
    void ReposeRobot();
    // Applies the swatch colour to the robot (steps shared by the picker and the presets).
    void ApplySwatchColour();
    // Places the palette beside the main window (first show only).
    void PlaceBeside(QWidget* mainWindow);
    // Runs a handler body behind the handler guard.
    void Guard(const char* where, const std::function<void()>& body);

    platform::ControlRegistry mControls;
    bool mClosed = false;
};
