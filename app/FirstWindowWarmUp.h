#pragma once

// The slow first steps of the first main window, taken while the splash stands still so that
// the window comes up at once after it: loading the OpenGL driver and making the application's
// one offscreen context, reading and parsing the part models of the default robot type, and
// rendering that robot once at the size of a window's 3D view, which leaves its geometry on the
// context and the driver's shader code built. Without OpenGL only the models are read.
namespace FirstWindowWarmUp {

// Never raises; a step that fails is left to the window, which meets it again and reports it.
void Run();

} // namespace FirstWindowWarmUp
