#pragma once
#include "platform/ControlTable.h"

#include <QString>

// The control kinds of the About box and the splash window:
// - "Label": a bold, black, multi-line label whose caption may hold CR line breaks; properties
//   "caption", "fontSize", "bold", "alignment" ("left" or "center") and "opaque" (paints its
//   own background in the window's colour).
// - "Canvas": a PictureCanvas, painted by its owner's handler.
namespace AboutLayout {
void RegisterKinds(platform::ControlTable& table);

// A row of a layout table: a bold label, or a canvas.
platform::ControlSpec Label(const char* name, int left, int top, int width, int height, const QString& caption,
                            int fontSize, const char* alignment, bool opaque = false);
platform::ControlSpec Canvas(const char* name, int left, int top, int width, int height);
}
