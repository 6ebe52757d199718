#pragma once

namespace platform {
class ControlTable;
}

// The control kinds of the About box and the splash window:
// - "Label": a bold, black, multi-line label whose caption may hold CR line breaks; properties
//   "caption", "fontSize", "bold", "alignment" ("left" or "center") and "opaque" (paints its
//   own background in the window's colour).
// - "Canvas": a PictureCanvas, painted by its owner's handler.
namespace AboutLayout {
void RegisterKinds(platform::ControlTable& table);
}
