// What the controller link, the body settings palette and the snapshot module reach of a main
// window (menus/ControllerSeam.h, PaletteSeam.h, SnapshotSeam.h).
#include "mainwindow/definition/ActionWindow.h"

#include "platform/BevelButton.h"

#include <QCheckBox>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QSlider>

#include <algorithm>

void ActionWindow::SetServoSlider(int32_t channel, int32_t value)
{
    // What the board reported is shown, never sent back to it: a position damaged on the wire
    // into another valid value would otherwise drive the servo there in live drive. A servo the
    // user changed in live drive whose send still waits keeps the user's value: it goes to the
    // board when the timer fires, and the slider shows what the servo was last sent.
    const auto& changed = mServosChangedSinceSend;
    if (mServoDirectMove && std::find(changed.begin(), changed.end(), channel) != changed.end())
        return;
    const QScopedValueRollback showing(mShowingLinkValue, true);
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
