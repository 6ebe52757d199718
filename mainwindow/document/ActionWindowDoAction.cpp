// Starting, continuing and dropping the window's simulation run.
#include "mainwindow/definition/ActionWindow.h"

#include "mainwindow/definition/MoveAnaWheel.h"
#include "mainwindow/program/RobotInfoClass.h"
#include "platform/Timer.h"
#include "simulation/RoboActionClass.h"
#include "widgets/MyActionFieldClass.h"
#include "widgets/MyPicBtnClass.h"

#include <QLabel>
#include <QScrollBar>

namespace {

// The robots go back to the program's initial state: the block when the program has one, else
// the target robot's servos to their initial angles. Neither reaches the real robot: the reset
// runs under the flag, so it sends nothing, and the apply drops the live-drive sends it queued.
void PutIntoInitialState(ActionWindow& w)
{
    if (w.mInfo && w.mInfo->mExist) {
        w.InitialStateApplyOffBoard(-1);
    } else {
        ActionWindow::ServoValueSettingGuard setting(w);
        w.DoResetMotor(0);
    }
    w.ServoDirectMoveTimer()->SetMode(platform::Timer::Mode::Off);
    w.mServosChangedSinceSend.clear();
}

} // namespace

void ActionWindow::DoAction()
{
    if (mAction && mAction->mAction)
        return; // playing already
    if (mAction) {
        // Paused, or at its end: the same run goes on, from frame 1 after its end.
        mAction->Action();
        if (mAction->mLine <= 1)
            PutIntoInitialState(*this);
        Timer4()->SetMode(platform::Timer::Mode::Multiple);
        return;
    }
    InfoST()->setText(kAnalizingPleaseWaitForAWhile());
    mServoValueSetting = true;
    PutIntoInitialState(*this);
    // The run is the window's before its analysis starts; the analysis holds a reference of its
    // own, so that a window closed or a run dropped meanwhile frees nothing it still uses.
    const auto run = std::make_shared<RoboActionClass>(mRobo.get(), MoveAnaCA());
    mAction = run;
    QString text = MoveEF()->Text();
    if (mIsMax1)
        text = ReverseSpeedValue(text);
    run->Analize(text);
    if (mClosed || mAction != run)
        return;
    // Empty unless a bound cut the analysis: then the status line says so in short, and its
    // help tag keeps the whole reason for as long as the window holds this run.
    InfoST()->setText(run->CutNote());
    InfoST()->setToolTip(run->CutMessage());
    run->Action();
    Timer4()->SetMode(platform::Timer::Mode::Multiple);
}

void ActionWindow::DoKillAction()
{
    Timer4()->SetMode(platform::Timer::Mode::Off);
    PausePB()->setVisible(false);
    PlayPB()->setVisible(true);
    KillActionPB()->SetEnable(false);
    mAction.reset();
    PlaySLD()->setValue(1);
    PlaySLD()->setMaximum(100);
    PlaySLD()->setEnabled(false);
    InfoST()->setToolTip(QString()); // the reason a run was cut goes with the run
    // The robots keep the pose the run left them in; as after Pause, the sliders and their
    // labels show that pose, so that what is written next is what is on screen.
    mServoValueSetting = true;
    FillPanelFromModel();
    mServoValueSetting = false;
}
