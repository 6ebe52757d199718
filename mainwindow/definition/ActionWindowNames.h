#pragma once

class ActionWindow;

// The names screen readers find the main window's controls by (platform::AccessibleNames does
// the help tags and captions): a servo slider is its row's caption ("No.5 Hip"), a camera slider
// its own caption ("Pan"), the 3D view and the editor their roles; the other controls of a servo
// row or a camera row take the row's caption as the context that tells them apart.
namespace ActionWindowNames {

void Give(ActionWindow& window);

} // namespace ActionWindowNames
