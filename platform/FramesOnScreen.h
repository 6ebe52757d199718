#pragma once

namespace platform {

// Keeps the frame of every top-level window on its screen when the window is placed: from each
// show until a few seconds after the window system has framed and exposed it (the window
// manager's own placing and a place the program asked for may reach the screen in either order,
// and the frame becomes known on its own), a window whose frame's top-left corner
// lies off its screen's available area (a title bar above the top of the screen cannot be
// dragged) is moved in, frame and all. The frame is the one the window manager put around the
// window (QWidget::frameGeometry once it is known), so every place that shows or positions a
// window can give the content's place and still get a frame on screen. Menus, tool tips and
// other pop-ups are left alone, and so is a window the user moves afterwards.
class FramesOnScreen {
public:
    // Starts watching every top-level window of the application (once; later calls do nothing).
    static void Install();
};

} // namespace platform
