// Playback of the simulation run: Play, Pause, Kill, the Timer4 tick, the end of a run and the
// position bar PlaySLD. The row's state follows from mAction, the run's own flag and Timer4.
#include "mainwindow/definition/ActionWindow.h"

#include "model/roboMODEL.h"
#include "platform/Timer.h"
#include "shared/NumberFormat.h"
#include "simulation/RoboActionClass.h"
#include "widgets/MyActionFieldClass.h"
#include "widgets/MyPicBtnClass.h"

#include <QLabel>
#include <QScrollBar>
#include <QSlider>

#include <algorithm>

namespace {

// Every robot of the window takes the frame; one whose grounding differs from the frame's takes
// the frame's grounding.
void PoseRobots(const std::vector<std::shared_ptr<roboMODEL>>& robots, const MoveValueClass& frame)
{
    for (const auto& robot : robots) {
        if (robot && robot->Action(frame))
            robot->ChangeGROUNDING(frame.mGrounding, false);
    }
}

// The view camera (robot 0's) goes to the frame's camera.
void PlaceCamera(const std::vector<std::shared_ptr<roboMODEL>>& robots, const MoveValueClass& frame)
{
    if (robots.empty() || !robots[0])
        return;
    roboMODEL& robot0 = *robots[0];
    robot0.mCameraPan = frame.mCamera[0];
    robot0.mCameraTilt = frame.mCamera[1];
    robot0.mCameraPos = frame.mCamera[2];
    robot0.PanTiltCamera(true);
}

// Seconds of frame v: frame 1 lies at 0.
QString FrameTime(int v)
{
    return ZylAction::FormatNumber((v - 1) * robo3D::gTimeUnit, QStringLiteral("#.00"));
}

// A frame of the run by index, nullptr outside its frames.
const MoveValueClass* FrameAt(const RoboActionClass& run, int index)
{
    if (index < 1 || index > run.mTotalFrame || index >= static_cast<int>(run.mMOVE.size()))
        return nullptr;
    return &run.mMOVE[static_cast<size_t>(index)];
}

// A run that can be paused and moved: analysed, with frames.
bool HasFrames(const std::shared_ptr<RoboActionClass>& run)
{
    return run && run->Analysed() && run->mTotalFrame >= 1;
}

// A run cut by a bound says so again where it stops, after the stop line or the play time (the
// status line's help tag holds the whole reason meanwhile).
void ShowCutAgain(QLabel* status, const RoboActionClass& run)
{
    const QString note = run.CutNote();
    const QString now = status->text();
    if (note.isEmpty() || now.endsWith(note))
        return;
    status->setText(now.isEmpty() ? note : now + QStringLiteral(" · ") + note);
}

} // namespace

void ActionWindow::FillPanelFromModel()
{
    if (mRobo)
        for (int s = 0; s < robo3D::kServoCount; ++s)
            ServoSLD(s)->setValue(static_cast<int>(mRobo->mMotor[s]->GetAngle()));
    if (!mRobots.empty() && mRobots[0]) {
        const roboMODEL& robot0 = *mRobots[0];
        CameraSLD(0)->setValue(static_cast<int>(robot0.mCameraPan));
        CameraSLD(1)->setValue(static_cast<int>(robot0.mCameraTilt));
        CameraSLD(2)->setValue(static_cast<int>(robot0.mCameraPos + 110));
    }
}

void ActionWindow::ShowProgramLine(int line)
{
    MoveEF()->SetSelStart(MoveEF()->CharPosAtLineNum(line));
    MoveEF()->SetSelLength(0);
    MoveEF()->SetScrollPosition(line - 4);
}

void ActionWindow::PausePB_Open(MyPicBtnClass* button)
{
    button->move(PlayPB()->pos());
}

void ActionWindow::PlayPB_Action(MyPicBtnClass*)
{
    if (MoveReadBB()->Value)
        MoveReadBB()->SetValue(false);
    InfoST()->setText(QString());
    PausePB()->setVisible(true);
    PlayPB()->setVisible(false);
    try {
        DoAction();
    } catch (...) {
        // A run whose analysis failed is dropped whole and the row goes back to idle; the
        // handler's guard reports the failure.
        Timer4()->SetMode(platform::Timer::Mode::Off);
        mAction.reset();
        PausePB()->setVisible(false);
        PlayPB()->setVisible(true);
        KillActionPB()->SetEnable(false);
        PlaySLD()->setValue(1);
        PlaySLD()->setMaximum(100);
        PlaySLD()->setEnabled(false);
        mServoValueSetting = false;
        throw;
    }
    KillActionPB()->SetEnable(true);
    PlaySLD()->setEnabled(false);
    mServoValueSetting = true;
    if (mAction)
        PlaySLD()->setMaximum(std::max(mAction->mTotalFrame, PlaySLD()->minimum()));
    // A program that makes no frames plays nothing: the status line says so, at every press.
    if (mAction && mAction->Analysed() && mAction->mTotalFrame < 1) {
        InfoST()->setText(kNoFramesToPlay());
        ShowCutAgain(InfoST(), *mAction);
    }
}

void ActionWindow::Timer4_Action(platform::Timer* timer)
{
    if (!mAction) {
        timer->SetMode(platform::Timer::Mode::Off);
        return;
    }
    if (const MoveValueClass* frame = mAction->NowMove()) {
        PoseRobots(mRobots, *frame);
        PlaceCamera(mRobots, *frame);
        // A target or type change during the run cleared the flag; the bar is moved by code here.
        mServoValueSetting = true;
        PlaySLD()->setValue(mAction->mLine);
        return;
    }
    // The last frame has been shown: the end of the run.
    timer->SetMode(platform::Timer::Mode::Off);
    if (const MoveValueClass* last = mAction->LastMove()) {
        PoseRobots(mRobots, *last);
        if (mRobo)
            mRobo->Update();
        mServoValueSetting = true;
        for (int s = 0; s < robo3D::kServoCount; ++s)
            ServoSLD(s)->setValue(static_cast<int>(last->mRobo[static_cast<size_t>(s)]));
        CameraSLD(0)->setValue(static_cast<int>(last->mCamera[0]));
        CameraSLD(1)->setValue(static_cast<int>(last->mCamera[1]));
        CameraSLD(2)->setValue(static_cast<int>(last->mCamera[2] + 110));
    }
    mAction->mAction = false;
    PlayPB()->setVisible(true);
    PausePB()->setVisible(false);
    if (HasFrames(mAction)) {
        mServoValueSetting = true;
        PlaySLD()->setValue(PlaySLD()->maximum());
        PlaySLD()->setEnabled(true);
    }
    ShowCutAgain(InfoST(), *mAction);
    mServoValueSetting = false;
}

void ActionWindow::PausePB_Action(MyPicBtnClass*)
{
    // A run still being analysed, or one without frames, has no frame to stop at.
    if (!HasFrames(mAction))
        return;
    Timer4()->SetMode(platform::Timer::Mode::Off);
    if (mAction->mAction) {
        mAction->Stop();
        if (const MoveValueClass* frame = FrameAt(*mAction, mAction->mLine)) {
            // The caret stands on the line the status line names, as after a move of the bar.
            const int n = frame->mLine;
            ShowProgramLine(n);
            InfoST()->setText(kStopedAtLlineA() + QString::number(n + 1) + kStopedAtLlineB());
        }
    }
    PlayPB()->setVisible(true);
    PausePB()->setVisible(false);
    PlaySLD()->setEnabled(true);
    mServoValueSetting = true;
    PlaySLD()->setValue(mAction->mLine);
    FillPanelFromModel();
    ShowCutAgain(InfoST(), *mAction);
    mServoValueSetting = false;
}

void ActionWindow::KillActionPB_Action(MyPicBtnClass*)
{
    DoKillAction();
}

void ActionWindow::PlaySLD_ValueChanged(QScrollBar* bar)
{
    if (!mAction) {
        PlayPB()->setVisible(true);
        PausePB()->setVisible(false);
        KillActionPB()->setEnabled(false);
        mServoValueSetting = false;
        return;
    }
    if (!HasFrames(mAction))
        return;
    const int v = bar->value();
    mAction->mLine = std::max(std::min(v, mAction->mTotalFrame), 1);
    if (mServoValueSetting) {
        InfoST()->setText(FrameTime(v) + QStringLiteral("秒"));
        return;
    }
    const MoveValueClass* frame = FrameAt(*mAction, v);
    if (!frame)
        return;
    ServoValueSettingGuard setting(*this);
    if (MoveReadBB()->Value)
        MoveReadBB()->SetValue(false);
    InfoST()->setText(QString::number(frame->mLine + 1) + QStringLiteral("行 / ") + FrameTime(v) + QStringLiteral("秒"));
    PoseRobots(mRobots, *frame);
    PlaceCamera(mRobots, *frame);
    ShowProgramLine(frame->mLine);
    FillPanelFromModel();
    mServoValueSetting = false;
}
