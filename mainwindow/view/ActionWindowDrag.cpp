// Limb dragging and wheel stepping in the 3D view: the part under the pointer moves one or two
// servo sliders by the motion table, the body moves over the floor, and with no part of the
// target robot under the pointer the camera pans and tilts through its sliders. The view never
// zooms.
#include "mainwindow/definition/ActionWindow.h"

#include "mainwindow/view/MotionTable.h"
#include "menus/PaletteSeam.h"
#include "model/roboMODEL.h"
#include "platform/Services.h"
#include "scene3d/SceneView.h"

#include <QSlider>

#include <algorithm>

namespace {

using mainwindowview::MotionAxis;
using mainwindowview::MotionRow;

constexpr double kBodyStep = 0.1; // body position units a pixel

// Moves the value of one axis by step pixels (or wheel units). True when the body moved.
bool MoveAxis(ActionWindow& w, const MotionAxis& axis, int32_t step)
{
    switch (axis.target) {
    case MotionAxis::Target::Servo: {
        if (axis.index < 0 || axis.index >= robo3D::kServoCount)
            return false;
        int32_t change = axis.sign * step;
        if (axis.useDirection && w.mRobo)
            change *= w.mRobo->mMotor[static_cast<size_t>(axis.index)]->GetDirection();
        QSlider* slider = w.ServoSLD(axis.index);
        const double sum = static_cast<double>(slider->value()) + change;
        slider->setValue(static_cast<int>(std::max(std::min(sum, 190.0), 10.0)));
        return false;
    }
    case MotionAxis::Target::Pan:
    case MotionAxis::Target::Tilt: {
        QSlider* slider = w.CameraSLD(axis.target == MotionAxis::Target::Pan ? 0 : 1);
        slider->setValue(slider->value() + axis.sign * step);
        return false;
    }
    case MotionAxis::Target::BodyX:
    case MotionAxis::Target::BodyZ: {
        if (!w.mRobo || !w.mRobo->mBodyPos)
            return false;
        double& value = axis.target == MotionAxis::Target::BodyX ? w.mRobo->mBodyPos->X : w.mRobo->mBodyPos->Z;
        value += axis.sign * step * kBodyStep;
        return true;
    }
    case MotionAxis::Target::None: return false;
    }
    return false;
}

// The body step's end: the robot re-posed at its new position once, the view redrawn and an
// open palette shown the new position.
void ReposeBody(ActionWindow& w)
{
    if (!w.mRobo)
        return;
    w.mRobo->ChangeGROUNDING(w.mRobo->mGrounding, false);
    if (w.mRobo->mSpace)
        w.mRobo->mSpace->Update();
    if (PaletteLink* palette = PaletteLink::Palette(); palette && palette->IsShown())
        w.DoShowPosWin();
}

} // namespace

void ActionWindow::RoboSpace_MouseDrag(scene3d::SceneViewWidget*, int32_t x, int32_t y)
{
    const std::optional<MotionRow> row = mainwindowview::MotionRowOf(mDownN);
    if (!row)
        return;
    bool bodyMoved = false;
    if (x != mDownX) {
        bodyMoved |= MoveAxis(*this, row->horizontal, x - mDownX);
        mDownX = x;
    }
    if (y != mDownY && row->vertical.target != MotionAxis::Target::None) {
        bodyMoved |= MoveAxis(*this, row->vertical, y - mDownY);
        mDownY = y;
    }
    if (bodyMoved)
        ReposeBody(*this);
}

bool ActionWindow::RoboSpace_MouseWheel(scene3d::SceneViewWidget*, int32_t, int32_t, int32_t deltaX, int32_t deltaY)
{
    // Option turns a vertical wheel into a horizontal one and drops a horizontal part.
    if (platform::Services::ModifierKeys().OptionKey()) {
        deltaX = deltaY;
        deltaY = 0;
    }
    const std::optional<MotionRow> row = mainwindowview::MotionRowOf(mDownN);
    if (!row || (deltaX == 0 && deltaY == 0))
        return true;
    // A step acts like a drag of one pixel against the sign of the delta.
    const int32_t stepX = deltaX > 0 ? -1 : 1;
    const int32_t stepY = deltaY > 0 ? -1 : 1;
    bool bodyMoved = false;
    if (row->otherMotor) {
        bodyMoved = MoveAxis(*this, row->horizontal, deltaX != 0 ? stepX : stepY);
    } else {
        if (deltaX != 0)
            bodyMoved |= MoveAxis(*this, row->horizontal, stepX);
        if (deltaY != 0)
            bodyMoved |= MoveAxis(*this, row->vertical, stepY);
    }
    if (bodyMoved)
        ReposeBody(*this);
    return true;
}
