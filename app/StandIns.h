#pragma once
#include <QString>

// Stand-ins for the windows and steps that later parts of the program own, until they are there:
// the serial port dialog and the controller information each say in a
// message that they are not part of this build.
namespace StandIns {

void ShowPortSetting();
void ControllerInformation();

} // namespace StandIns
