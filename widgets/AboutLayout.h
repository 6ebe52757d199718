#pragma once
#include "platform/ControlTable.h"

#include <QString>

class QLabel;
class QSize;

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

// Makes a label's text fit with the fonts this system gives: the layout values were measured
// with other fonts, and a line that is wider than its label wraps into the next label or out of
// sight. Each line of the text must fit in the part of the label the window shows; where it
// does not, the label grows (right and down, up to the window's edge), and where even that is
// not enough its font gets smaller, down to 8 pixels.
void FitLabel(QLabel& label, const QSize& window);
}
