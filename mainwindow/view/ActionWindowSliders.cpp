// The servo sliders: help tag, the change handler (limits, label colour, pinning, limit beep,
// posing the target robot, the read toggle, live-drive arming with the list of the servos
// changed since the last send), wheel and arrow steps.
#include "mainwindow/definition/ActionWindow.h"

#include "mainwindow/view/ControlIndex.h"
#include "model/roboMODEL.h"
#include "platform/Timer.h"
#include "widgets/MyPicBtnClass.h"

#include <QLabel>
#include <QSlider>

#include <algorithm>

using mainwindowview::ControlIndex;

namespace {

void SetLabelColour(QLabel* label, bool red)
{
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, red ? QColor(0xFF, 0, 0) : QColor(0, 0, 0));
    label->setPalette(palette);
}

} // namespace

void ActionWindow::ServoSLD_Open(QSlider* slider)
{
    slider->setToolTip(kServoSliderHelpTagA() + QString::number(ControlIndex(slider)) + kServoSliderHelpTagB());
}

void ActionWindow::ServoSLD_ValueChanged(QSlider* slider)
{
    const int n = ControlIndex(slider);
    if (n < 0 || n >= robo3D::kServoCount)
        return;
    const int t = std::clamp(mRoboType, 0, robo3D::kRoboTypeCount - 1);
    const int low = robo3D::gDefaultLimitMin[t][n];
    const int high = robo3D::gDefaultLimitMax[t][n];
    int v = slider->value();
    QLabel* label = ServoST(n);
    if (v < low || v > high) {
        if (robo3D::gLimitBeep[t])
            LimitBeepTimer()->SetMode(platform::Timer::Mode::Single);
        if (robo3D::gLimitFixValue[t]) {
            v = v < low ? low : high;
            SetLabelColour(label, false);
        } else {
            SetLabelColour(label, true);
        }
    } else {
        SetLabelColour(label, false);
        LimitBeepTimer()->SetMode(platform::Timer::Mode::Off);
    }
    label->setText(QString::number(v));
    if (!mServoValueSetting && mRobo) {
        if (MoveReadBB()->Value)
            MoveReadBB()->SetValue(false);
        mRobo->MOTOR(n, v);
        mRobo->MOVE(n, -1, true);
        // A value the controller link read is shown, never echoed back to the board.
        if (mServoDirectMove && !mShowingLinkValue) {
            mServoNumber = n;
            auto& changed = mServosChangedSinceSend;
            changed.erase(std::remove(changed.begin(), changed.end(), n), changed.end());
            changed.push_back(n);
            ServoDirectMoveTimer()->SetMode(platform::Timer::Mode::Single);
        }
    }
    // The pinned value goes back to the slider once. The limits are read again by that nested
    // change, and a value already pinned is not pinned again, so a table whose lower limit lies
    // above its upper one cannot bounce between the two.
    if (v != slider->value() && !mPinning) {
        mPinning = true;
        slider->setValue(v);
        mPinning = false;
    }
}

bool ActionWindow::ServoSLD_MouseWheel(QSlider* slider, int32_t, int32_t, int32_t, int32_t deltaY)
{
    slider->setValue(slider->value() + (deltaY > 0 ? 1 : -1));
    return true;
}

void ActionWindow::ServoLA_Up(QWidget* arrows)
{
    QSlider* slider = ServoSLD(ControlIndex(arrows));
    slider->setValue(std::min(slider->value() + 1, slider->maximum()));
}

void ActionWindow::ServoLA_Down(QWidget* arrows)
{
    QSlider* slider = ServoSLD(ControlIndex(arrows));
    slider->setValue(std::max(slider->value() - 1, slider->minimum()));
}
