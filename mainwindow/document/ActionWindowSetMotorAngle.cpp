// A pose text applied to the target robot, the servo sliders loaded from its joints.
#include "mainwindow/definition/ActionWindow.h"

#include "model/roboMODEL.h"

#include <QSlider>

void ActionWindow::SetMotorAngle(const QString& moveText)
{
    if (!mRobo)
        return;
    mRobo->MOVE(moveText);
    mServoValueSetting = true;
    for (int s = 0; s < robo3D::kServoCount; ++s)
        ServoSLD(s)->setValue(static_cast<int>(mRobo->mMotor[s]->GetAngle()));
    mServoValueSetting = false;
}
