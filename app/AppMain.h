#pragma once

// The road from the process entry to the event loop and back out.
namespace AppMain {

// Sets up the process (Qt application "ZylAction", the real services, the robot model's settings
// hook), registers the file types, creates App with MenuBar1 and its command bindings, delivers
// the launch arguments as document events after the Open event, runs the event loop, and then
// releases in order. Returns the exit status.
int Run(int argc, char** argv);

// The release stage after the event loop: the cached model texts and the sound, the file types,
// the menu bar, the globals of the shared module, those of the snapshot module, and last the list
// of open main windows.
void Release();

} // namespace AppMain
