#include "platform/ControlTable.h"

#include "platform/ControlRegistry.h"
#include "platform/ShapeControl.h"

#include <QCheckBox>
#include <QColor>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollBar>
#include <QSlider>

namespace platform {

namespace {

QString Caption(const ControlSpec& row)
{
    return row.properties.value(QStringLiteral("caption")).toString();
}

template <class T>
T* Ranged(T* w, const ControlSpec& row)
{
    w->setMinimum(row.properties.value(QStringLiteral("minimum"), 0).toInt());
    w->setMaximum(row.properties.value(QStringLiteral("maximum"), 100).toInt());
    w->setValue(row.properties.value(QStringLiteral("value"), 0).toInt());
    return w;
}

QColor ColorProperty(const ControlSpec& row, const char* key, const QColor& fallback)
{
    const QVariant v = row.properties.value(QLatin1String(key));
    if (!v.isValid())
        return fallback;
    if (v.canConvert<QColor>() && v.typeId() == QMetaType::QColor)
        return v.value<QColor>();
    bool ok = false;
    const uint rgb = v.toUInt(&ok);
    return ok ? QColor::fromRgb(rgb) : fallback;
}

ShapeControl* Shape(ShapeControl::Shape kind, QWidget* parent, const ControlSpec& row)
{
    auto* w = new ShapeControl(kind, parent);
    w->SetFillColor(ColorProperty(row, "fillColor", Qt::white));
    w->SetBorderColor(ColorProperty(row, "borderColor", Qt::black));
    w->SetBorderWidth(row.properties.value(QStringLiteral("borderWidth"), 1).toInt());
    return w;
}

} // namespace

ControlTable::ControlTable()
{
    RegisterKind(QStringLiteral("Label"), [](QWidget* p, const ControlSpec& s) { return new QLabel(Caption(s), p); });
    RegisterKind(QStringLiteral("PushButton"), [](QWidget* p, const ControlSpec& s) { return new QPushButton(Caption(s), p); });
    RegisterKind(QStringLiteral("BevelButton"), [](QWidget* p, const ControlSpec& s) { return new QPushButton(Caption(s), p); });
    RegisterKind(QStringLiteral("CheckBox"), [](QWidget* p, const ControlSpec& s) {
        auto* w = new QCheckBox(Caption(s), p);
        w->setChecked(s.properties.value(QStringLiteral("checked"), false).toBool());
        return w;
    });
    RegisterKind(QStringLiteral("Slider"), [](QWidget* p, const ControlSpec& s) {
        const auto orientation = s.width >= s.height ? Qt::Horizontal : Qt::Vertical;
        return Ranged(new QSlider(orientation, p), s);
    });
    RegisterKind(QStringLiteral("ScrollBar"), [](QWidget* p, const ControlSpec& s) {
        const auto orientation = s.width >= s.height ? Qt::Horizontal : Qt::Vertical;
        return Ranged(new QScrollBar(orientation, p), s);
    });
    RegisterKind(QStringLiteral("ProgressBar"), [](QWidget* p, const ControlSpec& s) {
        auto* w = Ranged(new QProgressBar(p), s);
        w->setTextVisible(false);
        return w;
    });
    RegisterKind(QStringLiteral("TextField"), [](QWidget* p, const ControlSpec& s) {
        auto* w = new QLineEdit(Caption(s), p);
        w->setReadOnly(s.properties.value(QStringLiteral("readOnly"), false).toBool());
        return w;
    });
    RegisterKind(QStringLiteral("TextArea"), [](QWidget* p, const ControlSpec& s) {
        auto* w = new QPlainTextEdit(Caption(s), p);
        w->setReadOnly(s.properties.value(QStringLiteral("readOnly"), false).toBool());
        return w;
    });
    auto combo = [](bool editable) {
        return [editable](QWidget* p, const ControlSpec& s) {
            auto* w = new QComboBox(p);
            w->setEditable(editable);
            w->addItems(s.properties.value(QStringLiteral("items")).toStringList());
            return w;
        };
    };
    RegisterKind(QStringLiteral("PopupMenu"), combo(false));
    RegisterKind(QStringLiteral("ComboBox"), combo(true));
    RegisterKind(QStringLiteral("GroupBox"), [](QWidget* p, const ControlSpec& s) { return new QGroupBox(Caption(s), p); });
    RegisterKind(QStringLiteral("Canvas"), [](QWidget* p, const ControlSpec&) { return new QWidget(p); });
    RegisterKind(QStringLiteral("Rectangle"), [](QWidget* p, const ControlSpec& s) { return Shape(ShapeControl::Shape::Rectangle, p, s); });
    RegisterKind(QStringLiteral("Oval"), [](QWidget* p, const ControlSpec& s) { return Shape(ShapeControl::Shape::Oval, p, s); });
}

void ControlTable::RegisterKind(const QString& kind, Creator creator)
{
    mCreators.insert(kind, std::move(creator));
}

QWidget* ControlTable::Create(QWidget* parent, const ControlSpec& row, ControlRegistry& registry) const
{
    const auto it = mCreators.constFind(row.kind);
    if (it == mCreators.constEnd())
        return nullptr;
    QWidget* w = (*it)(parent, row);
    if (!w)
        return nullptr;
    w->setGeometry(row.left, row.top, row.width, row.height);
    const QVariantMap& p = row.properties;
    if (p.contains(QStringLiteral("helpTag")))
        w->setToolTip(p.value(QStringLiteral("helpTag")).toString());
    if (p.contains(QStringLiteral("enabled")))
        w->setEnabled(p.value(QStringLiteral("enabled")).toBool());
    if (p.contains(QStringLiteral("fontSize")) || p.contains(QStringLiteral("bold"))) {
        QFont font = w->font();
        const int size = p.value(QStringLiteral("fontSize"), 0).toInt();
        if (size > 0)
            font.setPixelSize(size);
        font.setBold(p.value(QStringLiteral("bold"), false).toBool());
        w->setFont(font);
    }
    if (!p.value(QStringLiteral("visible"), true).toBool())
        w->setVisible(false);
    registry.Register(row.name, row.index, w);
    return w;
}

void ControlTable::Build(QWidget* parent, const QList<ControlSpec>& table, ControlRegistry& registry) const
{
    for (const ControlSpec& row : table)
        Create(parent, row, registry);
}

} // namespace platform
