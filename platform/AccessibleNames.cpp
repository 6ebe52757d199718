#include "platform/AccessibleNames.h"

#include "platform/UpDownArrows.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QEvent>
#include <QHash>
#include <QLabel>
#include <QList>
#include <QPointer>
#include <QRegularExpression>
#include <QWidget>

namespace platform {

namespace {

const char* const kFollowed = "zylAccessibleFollowed";
const char* const kOwn = "zylAccessibleOwn";
const char* const kContext = "zylAccessibleContext";
const char* const kSettling = "zylAccessibleSettling";

// The caption a control shows, without its mnemonic marks.
QString WidgetCaption(const QWidget* w)
{
    if (const auto* button = qobject_cast<const QAbstractButton*>(w)) {
        QString text = button->text();
        text.remove(QRegularExpression(QStringLiteral("&(?!&)")));
        return text.simplified();
    }
    return QString();
}

// What a control without help tag or caption is called: what it is.
QString KindName(const QWidget* w)
{
    if (qobject_cast<const UpDownArrows*>(w))
        return QCoreApplication::translate("AccessibleNames", "Step up or down");
    return QString();
}

// The index of an array member from its object name "Name(5)"; -1 for a single control.
int ArrayIndex(const QWidget* w)
{
    static const QRegularExpression indexed(QStringLiteral("\\((-?[0-9]+)\\)$"));
    const QRegularExpressionMatch match = indexed.match(w->objectName());
    return match.hasMatch() ? match.captured(1).toInt() : -1;
}

// The control's own text: the name the window gave it, else its help tag, else its caption,
// else what it is. Empty when it has none of them.
QString BaseName(const QWidget* w, bool* plainCaption)
{
    *plainCaption = false;
    const QString own = w->property(kOwn).toString();
    if (!own.isEmpty())
        return own;
    const QString tag = w->toolTip().simplified();
    if (!tag.isEmpty())
        return tag;
    const QString caption = WidgetCaption(w);
    if (!caption.isEmpty()) {
        *plainCaption = true;
        return caption;
    }
    return KindName(w);
}

// The text of the label that stands just left of a control on its row (or, failing that, just
// above it), as a sighted user reads the two together; empty when there is none.
QString LabelBeside(const QWidget* w)
{
    const QWidget* parent = w->parentWidget();
    if (!parent)
        return QString();
    const QRect own = w->geometry();
    const QLabel* best = nullptr;
    int bestGap = 0;
    for (const QObject* child : parent->children()) {
        const auto* label = qobject_cast<const QLabel*>(child);
        if (!label || label->isHidden() || label->text().trimmed().isEmpty())
            continue;
        const QRect g = label->geometry();
        int gap = -1;
        if (g.right() <= own.left() + 2 && g.center().y() >= own.top() && g.center().y() <= own.bottom())
            gap = own.left() - g.right();
        else if (g.bottom() <= own.top() + 2 && g.left() <= own.left() + 8 && g.right() >= own.left())
            gap = 1000 + own.top() - g.bottom(); // a label above counts after any beside
        if (gap < 0 || gap > 1000 + 24 || (gap < 1000 && gap > 48))
            continue;
        if (!best || gap < bestGap) {
            best = label;
            bestGap = gap;
        }
    }
    return best ? best->text().simplified() : QString();
}

// Groups the entries by name; returns the names that more than one entry carries.
template <class Entry>
QHash<QString, int> Counts(const QList<Entry>& entries)
{
    QHash<QString, int> counts;
    for (const Entry& e : entries)
        ++counts[e.name];
    return counts;
}

class Follower : public QObject {
public:
    static Follower& Instance()
    {
        static Follower* follower = new Follower(); // lives as long as the process
        return *follower;
    }

    // Settles the window later, once, whatever the number of changes until then.
    void SettleLater(QWidget* window)
    {
        if (!window || window->property(kSettling).toBool())
            return;
        window->setProperty(kSettling, true);
        QPointer<QWidget> guarded(window);
        QMetaObject::invokeMethod(
            this,
            [guarded] {
                if (!guarded)
                    return;
                guarded->setProperty(kSettling, QVariant());
                AccessibleNames::Settle(guarded);
            },
            Qt::QueuedConnection);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::ToolTipChange || event->type() == QEvent::ParentChange) {
            auto* w = qobject_cast<QWidget*>(watched);
            // A name of the window's own does not follow the help tag (the 3D view's changes as
            // the pointer moves over the parts).
            if (w && !(event->type() == QEvent::ToolTipChange && w->property(kOwn).isValid())) {
                if (event->type() == QEvent::ToolTipChange)
                    NameAlone(w); // right away, so that a reader never sees an old tag
                SettleLater(w->window());
            }
        }
        return false;
    }

public:
    // The control's name as if no other control shared it.
    static void NameAlone(QWidget* w)
    {
        bool plainCaption = false;
        const QString base = BaseName(w, &plainCaption);
        // A plain caption is what Qt reads already, and keeps following the caption.
        w->setAccessibleName(plainCaption ? QString() : base);
    }
};

} // namespace

void AccessibleNames::Follow(QWidget* control)
{
    if (!control || control->property(kFollowed).toBool())
        return;
    control->setProperty(kFollowed, true);
    control->installEventFilter(&Follower::Instance());
    Follower::NameAlone(control);
    Follower::Instance().SettleLater(control->window());
}

void AccessibleNames::SetOwn(QWidget* control, const QString& name)
{
    if (!control)
        return;
    control->setProperty(kOwn, name.isEmpty() ? QVariant() : QVariant(name));
    Follow(control);
    Follower::NameAlone(control);
    Follower::Instance().SettleLater(control->window());
}

void AccessibleNames::SetContext(QWidget* control, const QString& context)
{
    if (!control)
        return;
    control->setProperty(kContext, context.simplified());
    Follow(control);
    Follower::Instance().SettleLater(control->window());
}

void AccessibleNames::Settle(QWidget* window)
{
    if (!window)
        return;
    struct Entry {
        QWidget* w;
        QString name;
        bool plainCaption;
    };
    QList<Entry> entries;
    const QList<QWidget*> all = window->findChildren<QWidget*>();
    for (QWidget* w : all) {
        if (!w->property(kFollowed).toBool() || w->window() != window)
            continue;
        Entry e{w, QString(), false};
        e.name = BaseName(w, &e.plainCaption);
        if (e.name.isEmpty()) // nothing to say but where it stands
            e.name = w->property(kContext).toString();
        if (e.name.isEmpty())
            e.name = LabelBeside(w);
        if (e.name.isEmpty()) // nothing at all: its name in the window's layout, "ColorOval 2"
            e.name = w->objectName().replace(QLatin1Char('('), QLatin1Char(' ')).remove(QLatin1Char(')'));
        entries.append(e);
    }

    // Shared names take the control's context, else its number in its array ...
    QHash<QString, int> counts = Counts(entries);
    for (Entry& e : entries) {
        if (counts.value(e.name) < 2)
            continue;
        const QString context = e.w->property(kContext).toString();
        const int index = ArrayIndex(e.w);
        if (!context.isEmpty() && context != e.name)
            e.name += QStringLiteral(", ") + context;
        else if (index >= 0)
            e.name += QLatin1Char(' ') + QString::number(index);
        else
            continue;
        e.plainCaption = false;
    }
    // ... and names still shared their place among them.
    counts = Counts(entries);
    QHash<QString, int> seen;
    for (Entry& e : entries) {
        if (counts.value(e.name) < 2)
            continue;
        const int place = ++seen[e.name];
        if (place > 1) {
            e.name += QStringLiteral(" (%1)").arg(place);
            e.plainCaption = false;
        }
    }
    for (const Entry& e : entries) {
        const QString name = e.plainCaption ? QString() : e.name;
        if (e.w->accessibleName() != name)
            e.w->setAccessibleName(name);
    }
}

} // namespace platform
