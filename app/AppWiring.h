#pragma once
#include "app/App.h"

#include <QString>

class MainWindowHost;

// Where the application shell meets the parts of the program that come later: the main window
// class, the splash and About box, the Preferences and port dialogs, the controller link and the
// snapshot module; putting a new one in changes this file only.
namespace AppWiring {

// The hooks of a real run.
AppHooks Defaults();

MainWindowHost* NewMainWindow();
void ShowSplash();
void ShowAbout();
void ShowPreferences();
void ShowPortSetting();
void ControllerInformation();

// The snapshot module's start-up step (defaults, folder, settings file) and its folder.
void InitSnapPose();
QString SnapshotFolder();
// End of the run: the snapshot module's settings go.
void ReleaseSnapPose();

} // namespace AppWiring
