#pragma once
// The event bindings of every control of the layout tables but the 3D view and the editor: for
// each control name, the events of its kind in their binding order, each connected to the window
// member named after the control and the event and run behind HandlerGuard. Open handlers are
// queued and run once every control exists, in creation order; a picture button is opened then
// (it takes its picture and raises its Open).
//
// The three integers of a dot's or the sky swatch's MouseDown are the pointer's x and y in the
// control and the modifier keys held (Qt::KeyboardModifiers): an Alt-press is the Option-click
// of the live-drive and write-data switches.
#include "mainwindow/definition/ActionWindow.h"

#include <QHash>
#include <functional>

namespace ActionWindowLayout {

using Binder = std::function<void(ActionWindow& w, QWidget* control, ActionWindow::OpenQueue& opens)>;

const QHash<QString, Binder>& ControlEventBinders();

// A trace of the dispatch, for tests and diagnostics: when set, it is told the handler's name, the
// control and (for a press) the modifier keys before each bound handler runs.
using DispatchTrace = std::function<void(const char* handler, QWidget* control, int32_t keys)>;
void SetDispatchTrace(DispatchTrace trace);

} // namespace ActionWindowLayout
