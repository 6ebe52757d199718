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

// Builds controls from layout tables. Built-in kinds: Label, PushButton, BevelButton, CheckBox,
// Slider, ScrollBar, TextField, TextArea, PopupMenu, ComboBox, GroupBox, Canvas, ProgressBar,
// Rectangle, Oval. Windows register their own kinds (picture buttons, the editor field).
// Common properties: "caption", "helpTag", "enabled", "visible", "fontSize", "bold";
// kind-specific ones: "minimum", "maximum", "value", "checked", "items", "fillColor",
// "borderColor", "borderWidth", "readOnly".
class ControlTable {
public:
    using Creator = std::function<QWidget*(QWidget* parent, const ControlSpec& row)>;

    ControlTable();

    void RegisterKind(const QString& kind, Creator creator);

    // Creates one control, places it, applies the common properties and registers it.
    // An unknown kind yields nullptr.
    QWidget* Create(QWidget* parent, const ControlSpec& row, ControlRegistry& registry) const;

    // Creates every row of a table in order.
    void Build(QWidget* parent, const QList<ControlSpec>& table, ControlRegistry& registry) const;

private:
    QHash<QString, Creator> mCreators;
};

} // namespace platform
