#pragma once
#include <QString>

// Stand-ins for the windows and steps that later parts of the program own, until they are there:
// the Preferences dialog, the serial port dialog and the controller information each say in a
// message that they are not part of this build; the snapshot module's start-up step sets up the
// default snapshot folder ("ZylSnap" in the user's Pictures folder) without a settings file.
namespace StandIns {

void ShowPreferences();
void ShowPortSetting();
void ControllerInformation();

void InitSnapPose();
// The folder InitSnapPose set up; empty before.
QString SnapPoseFolder();
// Tests: back to no folder.
void ResetSnapPose();

} // namespace StandIns
