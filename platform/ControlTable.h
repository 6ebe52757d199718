#pragma once
#include <QHash>
#include <QList>
#include <QString>
#include <QVariantMap>
#include <functional>

class QWidget;

namespace platform {

class ControlRegistry;

// One row of a window's layout table: the control's name and index (-1 for a single control),
// its kind, its frame in pixels of the window's content area and its properties.
struct ControlSpec {
    QString name;
    int index = -1;
    QString kind;
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
    QVariantMap properties;
};

// Builds controls from layout tables.
//
// Built-in kinds: Label, PushButton, BevelButton, CheckBox, Slider, ScrollBar, TextField,
// TextArea, PopupMenu, ComboBox, GroupBox, Canvas, ProgressBar, ProgressWheel, UpDownArrows,
// Separator, Rectangle, Oval. Windows register their own kinds (picture buttons, the editor field).
//
// Common properties:
//   "parent"      the name of a group box made earlier in the same registry; the control becomes
//                 its child (hiding the box hides it) but its frame stays in window coordinates.
//                 A parent that cannot be found raises NilObjectError.
//   "tabIndex"    keyboard order inside the control's container (see OrderTabs).
//   "tabStop"     false: the control never takes the focus.
//   "caption", "helpTag", "enabled", "visible", "fontSize" (pixels), "bold".
//   "accessibleName"  the name screen readers find a control by that shows no text of its own
//                 (a field, a colour swatch); it stays whatever the help tag or caption.
// Every control but labels, group boxes and separators exposes its accessible name, else its
// help tag, else its caption, as its accessible name, and keeps doing so as they change
// (AccessibleNames).
// Kind properties:
//   Label         "align" (0 left, 1 centre, 2 right), "textColor" (RRGGBB).
//   PushButton    "default" (true: Return presses it; a dialog's OK). No other button built from a
//                 table answers Return (none is an auto-default button).
//   CheckBox      "checked".
//   Slider, ScrollBar, ProgressBar  "minimum", "maximum", "value"; sliders and scroll bars also
//                 "lineStep", "pageStep", "liveScroll" (false: the value is reported on release).
//   PopupMenu     "items", "listIndex" (the row chosen at start).
//   ComboBox      "items", "listIndex"; the field keeps whatever is typed and completes nothing;
//                 its field is a single-line field (below).
//   BevelButton   "hasMenu" (0 none, 1 menu, 2 menu with its arrow at the right), "captionAlign"
//                 (0 left, 1 right, 3 centred), "buttonType" (0 plain, 1 toggle), "items",
//                 "marksChoice" (false: the menu ticks no row).
//   Rectangle, Oval  "fillColor", "borderColor", "borderWidth"; a rectangle may instead give
//                 "topLeftBorderColor" and "bottomRightBorderColor".
//   TextField, TextArea  "readOnly".
// Single-line fields (a text field, a combo box's field) never hold a line break, typed, pasted,
// dropped or set by code (SingleLineValidator), and hold "maxLength" characters at most:
// kLineLength unless the row says, kNumberLength for a "number" field. "number" ("digits",
// "decimal", "signed") lets the field take only what its number can be.
// Every control built here is covered by TextEntryGuard (pastes of text only, drops as copies).
// Colours are RRGGBB integers (or QColor values).
class ControlTable {
public:
    using Creator = std::function<QWidget*(QWidget* parent, const ControlSpec& row)>;

    // The longest text of a single-line field by default (a name, a file name, a line of text),
    // of a number field, and the longest any row may ask for: a paste of any size keeps no more,
    // and every repaint and undo stays quick.
    static constexpr int kLineLength = 255;
    static constexpr int kNumberLength = 32;
    static constexpr int kLongestLine = 4096;

    ControlTable();

    void RegisterKind(const QString& kind, Creator creator);

    // Creates one control, places it, applies the common properties and registers it.
    // An unknown kind yields nullptr.
    QWidget* Create(QWidget* window, const ControlSpec& row, ControlRegistry& registry) const;

    // Creates every row of a table in order.
    void Build(QWidget* window, const QList<ControlSpec>& table, ControlRegistry& registry) const;

    // Chains the keyboard focus of every container's controls in the order of their "tabIndex"
    // (controls that take no focus are left out).
    static void OrderTabs(QWidget* window);

    // The dynamic property holding a control's "tabIndex".
    static const char* TabIndexProperty() { return "zylTabIndex"; }

private:
    QHash<QString, Creator> mCreators;
};

} // namespace platform
