// What the controller link, the body settings palette and the snapshot module reach of a main
// window (menus/ControllerSeam.h, PaletteSeam.h, SnapshotSeam.h).
#include "mainwindow/definition/ActionWindow.h"

#include "platform/BevelButton.h"

#include <QCheckBox>
#include <QPushButton>
#include <QSlider>

void ActionWindow::SetServoSlider(int32_t channel, int32_t value)
{
    ServoSLD(channel)->setValue(value);
}

bool ActionWindow::ServoBox(int32_t channel) const
{
    return ServoCB(channel)->isChecked();
}

void ActionWindow::SetServoBox(int32_t channel, bool value)
{
    ServoCB(channel)->setChecked(value);
}

int32_t ActionWindow::RoboMenuValue() const
{
    return RoboBB()->MenuValue();
}

void ActionWindow::SetRoboRowText(int32_t row, const QString& text)
{
    RoboBB()->SetRow(row, text);
}

void ActionWindow::SetRoboCaption(const QString& caption)
{
    RoboBB()->setText(caption);
}
