// The nine value rows: sliders, arrows, wheel, reset dots and the opening of the value editor.
#include "palette/PositionWindow.h"

#include "menus/PaletteSeam.h"
#include "model/roboMODEL.h"
#include "palette/BodyRowTable.h"
#include "palette/PositionEditWindow.h"

#include <QLabel>
#include <QSlider>

#include <algorithm>

// Brings one row's label, and the model behind it, in line with a slider value. Body rows write a
// field of mRobo and re-pose it; the other rows store nothing here and only re-aim the first
// robot's camera.
void PositionWindow::DoPosSLD(int index, double value)
{
    const int32_t sliderValue = BodyRowTable::RoundToInt32(value);
    // The label is set ahead of the mSetting test, so it follows the slider even when the robot
    // must not be changed.
    if (QLabel* label = PosST(index))
        label->setText(BodyRowTable::LabelText(sliderValue));
    if (mSetting)
        return;
    if (BodyRowTable::IsBodyRow(index)) {
        if (!mRobo)
            return;
        // The field has to be written before ReposeRobot(), which works from the robot's current
        // state. The label shows the slider's number, while the model gets the value converted for
        // that row.
        BodyRowTable::SetWrittenField(*mRobo, index, BodyRowTable::ModelValueOfSlider(index, sliderValue));
        ReposeRobot();
        return;
    }
    // The camera rows aim the first robot's camera again at its point of interest.
    if (PaletteWindowSide* side = Side()) {
        auto& robots = side->Robots();
        if (!robots.empty() && robots.front())
            robots.front()->PanTiltCamera(true);
    }
}

void PositionWindow::ReposeRobot()
{
    if (!mRobo)
        return;
    // Hands the robot its own grounding back, so the mode stays the same while ChangeGROUNDING()
    // runs again ahead of the update.
    mRobo->ChangeGROUNDING(mRobo->mGrounding, false);
    mRobo->Update();
}

void PositionWindow::PosSLD_ValueChanged(int index)
{
    if (QSlider* slider = PosSLD(index))
        DoPosSLD(index, slider->value());
}

bool PositionWindow::PosSLD_MouseWheel(int index, int deltaX, int deltaY)
{
    QSlider* slider = PosSLD(index);
    // A purely horizontal turn of the wheel leaves the row alone; the row stops at its ends.
    if (!slider || deltaY == 0)
        return true;
    // One event moves the row one step, however large deltaY is. With a maximum of 100 and the
    // slider at 100, an upward turn gives 101, clamped to 100, and setValue() is skipped.
    const int next = std::clamp(slider->value() + (deltaY > 0 ? 1 : -1), slider->minimum(), slider->maximum());
    if (next != slider->value())
        slider->setValue(next);
    return true;
}

void PositionWindow::PosLA_Up(int index)
{
    QSlider* slider = PosSLD(index);
    if (!slider)
        return;
    const int next = std::max(slider->minimum(), std::min(slider->maximum(), slider->value() + 1));
    if (next != slider->value())
        slider->setValue(next);
}

void PositionWindow::PosLA_Down(int index)
{
    QSlider* slider = PosSLD(index);
    if (!slider)
        return;
    // At the minimum the lowered value is raised back to the minimum, so next equals the current
    // value and nothing is set.
    const int next = std::max(slider->minimum(), std::min(slider->maximum(), slider->value() - 1));
    if (next != slider->value())
        slider->setValue(next);
}

bool PositionWindow::PosOV_MouseDown(int index)
{
    QSlider* slider = PosSLD(index);
    if (!slider)
        return false;
    // QSlider sends no valueChanged when it is given the value it already has, so a slider at zero
    // needs the direct call to DoPosSLD().
    if (slider->value() != 0)
        slider->setValue(0);
    else
        DoPosSLD(index, 0); // the zero again: the robot is re-posed although the slider stays
    return false;
}

// Zeroes rows 0 to 2 through their sliders. Unlike PosOV_MouseDown(), a row already at zero is not
// applied again, so with all three at zero the robot is not re-posed.
bool PositionWindow::PositionResetOV_MouseDown()
{
    for (int row = 0; row < 3; ++row)
        if (QSlider* slider = PosSLD(row))
            slider->setValue(0);
    return false;
}

// Does the same for rows 3 to 5, the second group of three.
bool PositionWindow::AngleResetOV_MouseDown()
{
    for (int row = 3; row < 6; ++row)
        if (QSlider* slider = PosSLD(row))
            slider->setValue(0);
    return false;
}

// Opens the value editor on body rows only; a press on a camera row's value does nothing.
bool PositionWindow::PosST_MouseDown(int index)
{
    if (BodyRowTable::IsBodyRow(index))
        PositionEditWindow::Instance()->ShowMe(this, index);
    return false;
}

bool PositionWindow::NamePosST_KeyDown(int index)
{
    if (BodyRowTable::IsBodyRow(index))
        PositionEditWindow::Instance()->ShowMe(this, index);
    return false;
}
