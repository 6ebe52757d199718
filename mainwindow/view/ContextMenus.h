#pragma once
// The texts of the two contextual menus of the main window (the 3D view's and the servo panel's)
// and the one function that turns a list of texts into menu items. The menus carry no codes: an
// item is known by the text it was built with, which each action keeps (a desktop may add an
// accelerator to the caption it shows).
#include <QString>
#include <QStringList>

#include <cstdint>

class QAction;
class QMenu;

namespace mainwindowview {

// The limb operations both menus share, separators ("-") included, ending in a separator.
QStringList LimbBlockTexts();
// The three items of servo n under the pointer (copy to the other side, copy to clipboard);
// empty for n outside 0..23.
QString MotorCopyText(int32_t n);      // "MOTOR #" n and the copy-to-the-other-side text
QString MotorClipboardText(int32_t n); // "MOTOR #" n and the copy-to-clipboard text
// The 3D view's menu for part n under the pointer and the target robot's grounding.
QStringList ViewMenuTexts(int32_t n, int32_t grounding);
// The servo panel's menu: the limb block and the four direction items.
QStringList PanelMenuTexts();
// The direction presets of the servo panel's menu: 0, 1, 2 for its first three direction
// items, -1 for any other text.
int32_t DirectionPresetOf(const QString& text);

// Appends one item per text ("-" a separator); the texts in disabledTexts are shown disabled.
void AddMenuItems(QMenu* menu, const QStringList& texts, const QStringList& disabledTexts = {});
// The text an item was built with (its caption for an item built elsewhere); empty for none.
QString ItemText(const QAction* item);

} // namespace mainwindowview
