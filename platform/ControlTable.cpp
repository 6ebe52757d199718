/*
 * Turns rows of a layout table into Qt widgets by way of a hash of creator functions keyed by
 * kind. The constructor fills the hash with the built-in kinds; Create looks up a row's kind, lets
 * the creator make the widget with the properties peculiar to that kind, then applies the frame,
 * font, focus and other shared properties and registers the result. Build does this for a whole
 * table in order, so that a row can name an earlier one as its parent. Tab order is a separate
 * step: Create only stores the index on the widget, and OrderTabs links the widgets once they
 * exist.
 */
#include "platform/ControlTable.h"

#include "platform/AccessibleNames.h"
#include "platform/BevelButton.h"
#include "platform/ControlRegistry.h"
#include "platform/NilObjectError.h"
#include "platform/ProgressWheel.h"
#include "platform/ShapeControl.h"
#include "platform/SingleLineValidator.h"
#include "platform/TextEntryGuard.h"
#include "platform/UpDownArrows.h"

#include <QAbstractSlider>
#include <QCheckBox>
#include <QColor>
#include <QComboBox>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollBar>
#include <QSlider>

#include <algorithm>

namespace platform {

namespace {

QString RowCaption(const ControlSpec& row)
{
    return row.properties.value(QStringLiteral("caption")).toString();
}

// The fallback serves only for a missing key: a value that is present but does not convert to a
// number gives 0, not the fallback.
int IntProperty(const ControlSpec& row, const char* key, int fallback)
{
    return row.properties.value(QLatin1String(key), fallback).toInt();
}

// A template because QProgressBar and the sliders have the same setters but no common base class
// that declares them; it also hands the caller back the exact type it passed in.
template <class T>
T* Ranged(T* w, const ControlSpec& row)
{
    // Range first, then the value, so that a value outside the default range survives.
    w->setMinimum(IntProperty(row, "minimum", 0));
    w->setMaximum(IntProperty(row, "maximum", 100));
    w->setValue(IntProperty(row, "value", 0));
    return w;
}

QAbstractSlider* Stepped(QAbstractSlider* w, const ControlSpec& row)
{
    Ranged(w, row);
    w->setSingleStep(IntProperty(row, "lineStep", 1));
    w->setPageStep(IntProperty(row, "pageStep", 20));
    w->setTracking(row.properties.value(QStringLiteral("liveScroll"), true).toBool());
    return w;
}

// Takes a QColor as it is and converts anything else to an unsigned integer read as RRGGBB: 255
// (0x0000FF) gives pure blue. The colour is always opaque on that path, as fromRgb ignores the top
// byte. A missing value, or one that does not convert, gives the fallback.
QColor ColorProperty(const ControlSpec& row, const char* key, const QColor& fallback)
{
    const QVariant v = row.properties.value(QLatin1String(key));
    if (!v.isValid())
        return fallback;
    if (v.typeId() == QMetaType::QColor)
        return v.value<QColor>();
    bool ok = false;
    const uint rgb = v.toUInt(&ok);
    return ok ? QColor::fromRgb(rgb) : fallback;
}

ShapeControl* Shape(ShapeControl::Shape kind, QWidget* parent, const ControlSpec& row)
{
    auto* w = new ShapeControl(kind, parent);
    w->SetFillColor(ColorProperty(row, "fillColor", Qt::white));
    const QColor border = ColorProperty(row, "borderColor", Qt::black);
    // Each pair of edges falls back to the common border colour, so a row with "borderColor" alone
    // gets an even outline, and one that adds "topLeftBorderColor" changes those two edges only.
    w->SetBorderColors(ColorProperty(row, "topLeftBorderColor", border),
                       ColorProperty(row, "bottomRightBorderColor", border));
    w->SetBorderWidth(IntProperty(row, "borderWidth", 1));
    return w;
}

QLabel* MakeLabel(QWidget* parent, const ControlSpec& row)
{
    auto* w = new QLabel(RowCaption(row), parent);
    switch (IntProperty(row, "align", 0)) {
    case 1: w->setAlignment(Qt::AlignHCenter | Qt::AlignVCenter); break;
    case 2: w->setAlignment(Qt::AlignRight | Qt::AlignVCenter); break;
    default: w->setAlignment(Qt::AlignLeft | Qt::AlignVCenter); break;
    }
    // The palette is set only when the row names a colour; a label without one keeps the text
    // colour it inherits.
    if (row.properties.contains(QStringLiteral("textColor"))) {
        QPalette palette = w->palette();
        palette.setColor(QPalette::WindowText, ColorProperty(row, "textColor", Qt::black));
        w->setPalette(palette);
    }
    return w;
}

// Every single-line field: no line break, however the text comes; "number" fields take only what
// their number can be; "maxLength" characters at most (a line, or a number, by default).
void KeepOneLine(QLineEdit* field, const ControlSpec& row)
{
    // A combo box has no line edit unless it is editable, so the pointer may be null.
    if (!field)
        return;
    const auto number = SingleLineValidator::NumberNamed(row.properties.value(QStringLiteral("number")).toString());
    field->setValidator(new SingleLineValidator(number, field));
    const int fallback = number == SingleLineValidator::Number::None ? ControlTable::kLineLength
                                                                      : ControlTable::kNumberLength;
    // The clamp keeps the limit between 1 and 4096: a "maxLength" of 0 becomes 1 and 10000 becomes
    // 4096. Without the key, a plain field gets 255 and a number field 32.
    field->setMaxLength(std::clamp(IntProperty(row, "maxLength", fallback), 1, ControlTable::kLongestLine));
}

QComboBox* MakeCombo(QWidget* parent, const ControlSpec& row, bool editable)
{
    auto* w = new QComboBox(parent);
    w->addItems(row.properties.value(QStringLiteral("items")).toStringList());
    // setEditable comes first because it creates the line edit that KeepOneLine needs, along with
    // a completer that is then removed. NoInsert keeps Return from adding the typed text to the
    // list.
    if (editable) {
        w->setEditable(true);
        w->setInsertPolicy(QComboBox::NoInsert);
        w->setCompleter(nullptr);
        KeepOneLine(w->lineEdit(), row);
    }
    // The index can only be chosen once the items are in. An empty list gives -1, no choice; a row
    // can also ask for -1 itself to start with nothing chosen.
    w->setCurrentIndex(IntProperty(row, "listIndex", w->count() > 0 ? 0 : -1));
    return w;
}

BevelButton* MakeBevel(QWidget* parent, const ControlSpec& row)
{
    auto* w = new BevelButton(RowCaption(row), parent);
    // Both numbers are clamped before the cast, so a number outside the range in a table ends at
    // the nearest end of it: a "hasMenu" of 5 is taken as 2.
    w->SetHasMenu(static_cast<BevelButton::Menu>(std::clamp(IntProperty(row, "hasMenu", 0), 0, 2)));
    w->SetCaptionAlign(static_cast<BevelButton::Align>(std::clamp(IntProperty(row, "captionAlign", 3), 0, 3)));
    w->SetToggle(IntProperty(row, "buttonType", 0) == 1);
    if (row.properties.contains(QStringLiteral("marksChoice")))
        w->setProperty("marksChoice", row.properties.value(QStringLiteral("marksChoice")).toBool());
    for (const QString& item : row.properties.value(QStringLiteral("items")).toStringList())
        w->AddRow(item);
    return w;
}

QFrame* MakeSeparator(QWidget* parent, const ControlSpec& row)
{
    auto* w = new QFrame(parent);
    // The longer side sets the direction: 200 by 2 gives a horizontal line, 2 by 200 a vertical
    // one. Equal sides give a vertical line, whereas a square slider or scroll bar is horizontal.
    w->setFrameShape(row.width > row.height ? QFrame::HLine : QFrame::VLine);
    w->setFrameShadow(QFrame::Sunken);
    return w;
}

} // namespace

ControlTable::ControlTable()
{
    RegisterKind(QStringLiteral("Label"), MakeLabel);
    RegisterKind(QStringLiteral("PushButton"), [](QWidget* p, const ControlSpec& s) { return new QPushButton(RowCaption(s), p); });
    RegisterKind(QStringLiteral("BevelButton"), MakeBevel);
    RegisterKind(QStringLiteral("CheckBox"), [](QWidget* p, const ControlSpec& s) {
        auto* w = new QCheckBox(RowCaption(s), p);
        w->setChecked(s.properties.value(QStringLiteral("checked"), false).toBool());
        return w;
    });
    RegisterKind(QStringLiteral("Slider"), [](QWidget* p, const ControlSpec& s) {
        auto* w = new QSlider(s.width >= s.height ? Qt::Horizontal : Qt::Vertical, p);
        w->setTickPosition(QSlider::NoTicks);
        return Stepped(w, s);
    });
    RegisterKind(QStringLiteral("ScrollBar"), [](QWidget* p, const ControlSpec& s) {
        return Stepped(new QScrollBar(s.width >= s.height ? Qt::Horizontal : Qt::Vertical, p), s);
    });
    RegisterKind(QStringLiteral("ProgressBar"), [](QWidget* p, const ControlSpec& s) {
        auto* w = Ranged(new QProgressBar(p), s);
        w->setTextVisible(false);
        return w;
    });
    RegisterKind(QStringLiteral("ProgressWheel"), [](QWidget* p, const ControlSpec&) { return new ProgressWheel(p); });
    RegisterKind(QStringLiteral("UpDownArrows"), [](QWidget* p, const ControlSpec&) { return new UpDownArrows(p); });
    RegisterKind(QStringLiteral("Separator"), MakeSeparator);
    RegisterKind(QStringLiteral("TextField"), [](QWidget* p, const ControlSpec& s) {
        auto* w = new QLineEdit(RowCaption(s), p);
        w->setReadOnly(s.properties.value(QStringLiteral("readOnly"), false).toBool());
        // The caption is already in the field, so one longer than the limit is cut when the limit
        // is set.
        KeepOneLine(w, s);
        return w;
    });
    RegisterKind(QStringLiteral("TextArea"), [](QWidget* p, const ControlSpec& s) {
        auto* w = new QPlainTextEdit(RowCaption(s), p);
        w->setReadOnly(s.properties.value(QStringLiteral("readOnly"), false).toBool());
        return w;
    });
    RegisterKind(QStringLiteral("PopupMenu"), [](QWidget* p, const ControlSpec& s) { return MakeCombo(p, s, false); });
    RegisterKind(QStringLiteral("ComboBox"), [](QWidget* p, const ControlSpec& s) { return MakeCombo(p, s, true); });
    RegisterKind(QStringLiteral("GroupBox"), [](QWidget* p, const ControlSpec& s) { return new QGroupBox(RowCaption(s), p); });
    RegisterKind(QStringLiteral("Canvas"), [](QWidget* p, const ControlSpec&) { return new QWidget(p); });
    RegisterKind(QStringLiteral("Rectangle"), [](QWidget* p, const ControlSpec& s) { return Shape(ShapeControl::Shape::Rectangle, p, s); });
    RegisterKind(QStringLiteral("Oval"), [](QWidget* p, const ControlSpec& s) { return Shape(ShapeControl::Shape::Oval, p, s); });
}

// Registering a kind again replaces its creator, so a window can override a built-in kind as well
// as add its own. Only controls created afterwards are affected.
void ControlTable::RegisterKind(const QString& kind, Creator creator)
{
    mCreators.insert(kind, std::move(creator));
}

// The parent is resolved before the creator runs, so a row with a bad parent throws without
// leaving a half-made widget behind. A creator may also decline by returning nullptr, in which
// case nothing is registered.
QWidget* ControlTable::Create(QWidget* window, const ControlSpec& row, ControlRegistry& registry) const
{
    const auto it = mCreators.constFind(row.kind);
    if (it == mCreators.constEnd())
        return nullptr;
    const QVariantMap& p = row.properties;

    QWidget* container = window;
    QPoint origin;
    const QString parentName = p.value(QStringLiteral("parent")).toString();
    if (!parentName.isEmpty()) {
        // The box must be the window itself or lie inside it: a registered control of another
        // window is refused, since mapTo below needs an ancestor.
        container = registry.Find(parentName);
        if (!container || (container != window && !window->isAncestorOf(container)))
            throw NilObjectError(QStringLiteral("%1: no group box %2")
                                     .arg(ControlRegistry::ObjectName(row.name, row.index), parentName)
                                     .toStdString());
        origin = container->mapTo(window, QPoint(0, 0));
    }

    // The text controls of every window built from a table paste text only and drop as copies.
    TextEntryGuard::Install();
    QWidget* w = (*it)(container, row);
    if (!w)
        return nullptr;
    // Qt places a child relative to its parent, while the row counts from the window. For a box at
    // (100, 40), a row at (120, 70) becomes (20, 30) inside the box.
    w->setGeometry(row.left - origin.x(), row.top - origin.y(), row.width, row.height);
    if (p.contains(QStringLiteral("helpTag")))
        w->setToolTip(p.value(QStringLiteral("helpTag")).toString());
    if (p.contains(QStringLiteral("enabled")))
        w->setEnabled(p.value(QStringLiteral("enabled")).toBool());
    // Either key leads to a new font built from the widget's current one. A missing or
    // non-positive size keeps the current size, but a row with "fontSize" alone also sets bold to
    // false.
    if (p.contains(QStringLiteral("fontSize")) || p.contains(QStringLiteral("bold"))) {
        QFont font = w->font();
        const int size = p.value(QStringLiteral("fontSize"), 0).toInt();
        if (size > 0)
            font.setPixelSize(size);
        font.setBold(p.value(QStringLiteral("bold"), false).toBool());
        w->setFont(font);
    }
    if (p.contains(QStringLiteral("tabIndex")))
        w->setProperty(TabIndexProperty(), p.value(QStringLiteral("tabIndex")).toInt());
    // Only false acts here; true leaves the focus policy the widget came with. OrderTabs later
    // skips the controls set to NoFocus.
    if (p.contains(QStringLiteral("tabStop")) && !p.value(QStringLiteral("tabStop")).toBool())
        w->setFocusPolicy(Qt::NoFocus);
    // An explicit hide makes the control stay hidden when its window is shown; the other children
    // appear together with the window.
    if (!p.value(QStringLiteral("visible"), true).toBool())
        w->setVisible(false);
    // Return presses a dialog's default button (its OK, marked "default" in its row) and no
    // other button, whichever control has the focus.
    if (auto* button = qobject_cast<QPushButton*>(w)) {
        button->setAutoDefault(false);
        button->setDefault(p.value(QStringLiteral("default"), false).toBool());
    }
    registry.Register(row.name, row.index, w);
    // Screen readers find the controls by their help tags and captions; labels, boxes and
    // separators read as their text already.
    const bool plainFrame = w->metaObject() == &QFrame::staticMetaObject;
    // The frame test compares the exact class because QLabel and QPlainTextEdit derive from QFrame
    // too: a cast to QFrame would also leave out the text areas.
    if (!qobject_cast<QLabel*>(w) && !qobject_cast<QGroupBox*>(w) && !plainFrame)
        AccessibleNames::Follow(w);
    // A control that shows no text of its own (a field, a swatch) is named by its row.
    if (p.contains(QStringLiteral("accessibleName")))
        AccessibleNames::SetOwn(w, p.value(QStringLiteral("accessibleName")).toString());
    return w;
}

// A row of unknown kind is skipped without notice. A parent that cannot be found ends the loop
// with the exception, and the controls made before it stay in the window and the registry.
void ControlTable::Build(QWidget* window, const QList<ControlSpec>& table, ControlRegistry& registry) const
{
    for (const ControlSpec& row : table)
        Create(window, row, registry);
}

// Call this after the controls are built, as it reads the index and focus policy each has at that
// moment. Every container is chained by itself, from its direct children only, so equal numbers in
// two group boxes do not mix.
void ControlTable::OrderTabs(QWidget* window)
{
    QList<QWidget*> containers{window};
    containers += window->findChildren<QWidget*>();
    for (QWidget* container : containers) {
        QList<QWidget*> ordered;
        for (QObject* child : container->children()) {
            auto* w = qobject_cast<QWidget*>(child);
            if (w && w->property(TabIndexProperty()).isValid() && w->focusPolicy() != Qt::NoFocus)
                ordered.append(w);
        }
        // The sort is stable, so controls with the same index keep their order among the
        // container's children.
        std::stable_sort(ordered.begin(), ordered.end(), [](QWidget* a, QWidget* b) {
            return a->property(TabIndexProperty()).toInt() < b->property(TabIndexProperty()).toInt();
        });
        // Links neighbours pairwise: indexes 3, 1, 2 are sorted to 1, 2, 3 and give the links 1 to
        // 2 and 2 to 3. With fewer than two controls there is nothing to link.
        for (int i = 1; i < ordered.size(); ++i)
            QWidget::setTabOrder(ordered[i - 1], ordered[i]);
    }
}

} // namespace platform
