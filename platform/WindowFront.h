#pragma once

class QWidget;

namespace platform {

// Shows a window and brings it to the front: a minimized window is restored first (keeping a
// maximized or full-screen state it had), then raised and activated. Every command that "shows"
// a window to the user (Open of an open file, Open Recent, the Window menu) goes through here;
// QWidget::show() alone leaves a minimized window in the dock.
void BringToFront(QWidget* window);

} // namespace platform
