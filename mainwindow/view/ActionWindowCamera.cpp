// The camera panel: robot 0's camera from the three camera sliders (0 pan, 1 tilt, 2 zoom; a
// zoom value z stands for the camera distance value z - 110), their wheel and arrows, the reset
// dots and the pan readout.
#include "mainwindow/definition/ActionWindow.h"

#include "mainwindow/view/ControlIndex.h"
#include "model/roboMODEL.h"
#include "platform/ShapeControl.h"

#include <QLabel>
#include <QSlider>

#include <algorithm>
#include <cmath>

using mainwindowview::ControlIndex;

namespace {

// Slider form of the zoom reset. It must agree with kCameraPosStart through the z - 110 rule: 80 -
// 110 = -30, so a change to one needs the same change to the other.
constexpr int kZoomStart = 80;
constexpr double kCameraPosStart = -30.0;

} // namespace

void ActionWindow::CameraSLD_ValueChanged(QSlider* slider)
{
    const int i = ControlIndex(slider);
    if (i < 0 || i > 2)
        return;
    const int v = slider->value();
    CameraST(i)->setText(QString::number(v));
    // The label has already been updated here, so while mServoValueSetting is set, or without a
    // robot 0, the number follows the slider but the camera stays put.
    if (mServoValueSetting || mRobots.empty() || !mRobots[0])
        return;
    roboMODEL& robot0 = *mRobots[0];
    if (i == 2) {
        robot0.PanTiltCamera(2, v - 110);
        return;
    }
    robot0.PanTiltCamera(i, v);
    if (i == 0) {
        // The readout pairs s with 1 - s, where s is the sine of the pan shifted by 90 degrees:
        // pan 0 gives sin 90 = 1 and shows 1/0, pan 90 gives about 0 and 1.
        const double s = std::sin(robo3D::getRadian(v + 90));
        mDownPX = s;
        mDownPY = 1 - s;
        InfoST()->setText(QString::number(mDownPX) + QLatin1Char('/') + QString::number(mDownPY));
    }
}

bool ActionWindow::CameraSLD_MouseWheel(QSlider* slider, int32_t, int32_t, int32_t, int32_t deltaY)
{
    // One unit per wheel event, however large the delta. QSlider keeps the value within its own
    // range, so no limit is needed here.
    slider->setValue(slider->value() + (deltaY > 0 ? 1 : -1));
    return true;
}

void ActionWindow::CameraLA_Up(QWidget* arrows)
{
    QSlider* slider = CameraSLD(ControlIndex(arrows));
    slider->setValue(std::min(slider->value() + 1, slider->maximum()));
}

void ActionWindow::CameraLA_Down(QWidget* arrows)
{
    QSlider* slider = CameraSLD(ControlIndex(arrows));
    slider->setValue(std::max(slider->value() - 1, slider->minimum()));
}

bool ActionWindow::CameraDV_MouseDown(platform::ShapeControl* dot, int32_t, int32_t, int32_t)
{
    const int i = ControlIndex(dot);
    if (i < 0 || i > 2)
        return false;
    // The slider goes first because a changed value can run CameraSLD_ValueChanged, which moves
    // the camera itself; the direct write below then has the last word. Without a robot 0 the
    // slider is still reset.
    CameraSLD(i)->setValue(i == 2 ? kZoomStart : 0);
    if (mRobots.empty() || !mRobots[0])
        return false;
    roboMODEL& robot0 = *mRobots[0];
    // The model is written itself, so the reset holds also when the slider already showed the
    // value or only its label followed (during a run).
    switch (i) {
    case 0: robot0.mCameraPan = 0; break;
    case 1: robot0.mCameraTilt = 0; break;
    // Only index 2 gets here, since the check above turned away everything outside 0 to 2.
    default: robot0.mCameraPos = kCameraPosStart; break;
    }
    robot0.PanTiltCamera(true);
    return false;
}

bool ActionWindow::CameraDEFAULT_MouseDown(platform::ShapeControl*, int32_t, int32_t, int32_t)
{
    // Same order as for a single dot, for all three values: sliders, then the model's fields, then
    // one PanTiltCamera call once all of them are set.
    CameraSLD(0)->setValue(0);
    CameraSLD(1)->setValue(0);
    CameraSLD(2)->setValue(kZoomStart);
    if (mRobots.empty() || !mRobots[0])
        return false;
    roboMODEL& robot0 = *mRobots[0];
    robot0.mCameraPan = 0;
    robot0.mCameraTilt = 0;
    robot0.mCameraPos = kCameraPosStart;
    robot0.PanTiltCamera(true);
    return false;
}

void ActionWindow::CameraDEFAULT_MouseEnter(platform::ShapeControl* dot) { dot->setCursor(Qt::PointingHandCursor); }
void ActionWindow::CameraDEFAULT_MouseExit(platform::ShapeControl* dot) { dot->setCursor(Qt::ArrowCursor); }
void ActionWindow::CameraDEFAULT_Open(platform::ShapeControl* dot) { dot->setToolTip(kReset()); }
void ActionWindow::CameraDV_MouseEnter(platform::ShapeControl* dot) { dot->setCursor(Qt::PointingHandCursor); }
void ActionWindow::CameraDV_MouseExit(platform::ShapeControl* dot) { dot->setCursor(Qt::ArrowCursor); }
void ActionWindow::CameraDV_Open(platform::ShapeControl* dot) { dot->setToolTip(kReset()); }
