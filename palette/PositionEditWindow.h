#pragma once
// "Value Edit": the small tool window in which one body value of the palette's robot is set
// exactly (rows 0..5 of the palette: position X, Y, Z in scene units, angle X, Y, Z in radians),
// with the sign its row shows (BodyRowTable: position X, position Z and angle Z negated). The
// value is typed or stepped by 1, 0.1, 0.01 or 0.001; a text with more than three decimals is
// rounded to three. Half a second after an accepted change the value goes into the robot, in the
// robot's own sign and otherwise unchanged, the palette's slider of the row follows and the robot
// is re-posed.
//
// One editor at most (Instance). It is not modal, so the palette's rows can re-target it. A
// change still waiting is applied before the editor is re-targeted and before it closes; a text
// that is not wholly a number is never applied. It closes with its palette. It is a tool window
// of its palette (above it, as the palette is above its main window), placed beside it before it
// is shown, and opens with the keys going to its value.

#include "platform/ControlRegistry.h"
#include "platform/ControlTable.h"

#include <QPointer>
#include <QWidget>

class PositionWindow;
class QLabel;
class QLineEdit;
class QPushButton;
namespace platform {
class UpDownArrows;
}

namespace platform {
class Timer;
}

class PositionEditWindow : public QWidget {
    Q_OBJECT
public:
    static constexpr int kWidth = 160;
    static constexpr int kHeight = 64;
    static constexpr int kApplyDelayMs = 500;

    // The open editor, or a new one (shown by ShowMe).
    static PositionEditWindow* Instance();
    // The open editor, or nullptr.
    static PositionEditWindow* Existing();
    // Closes the open editor when it works on this palette.
    static void ClosePaletteEditor(const PositionWindow* palette);

    ~PositionEditWindow() override;

    // Binds the editor to the palette's row, loads the robot's value in the row's sign, places
    // the editor against the palette's right edge, level with the row, and shows it with the
    // value selected and the keys going to it.
    void ShowMe(PositionWindow* palette, int index);

    void NumEF_TextChange();
    void uda_Up(int index);
    void uda_Down(int index);
    void UpdateTimer_Action();
    void ClosePB_Action();

    // The step of an arrow pair: 1, 0.1, 0.01, 0.001.
    static double StepOf(int index);
    // True when the whole text is one number ("1.5", "-.25", " 2 "); "", "-", "." and "1x" are not.
    static bool IsWholeNumber(const QString& text);

    QPointer<PositionWindow> mPw;
    int mIdx = 0;
    bool mSetting = false;

    QLineEdit* NumEF() const;
    platform::UpDownArrows* uda(int index) const;
    QPushButton* ClosePB() const;
    platform::Timer* UpdateTimer() const { return mUpdateTimer; }
    const platform::ControlRegistry& Controls() const { return mControls; }
    static const QList<platform::ControlSpec>& ControlsTable();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    PositionEditWindow();
    void Layout();
    void CreateControls();
    // Applies a change still waiting for the timer, now.
    void ApplyPending();

    platform::ControlRegistry mControls;
    platform::Timer* mUpdateTimer = nullptr;
    bool mClosed = false;
};
