/*
 * Keeps a window's controls under a name and index pair, through guarded pointers that do not own
 * them.
 */
#include "platform/ControlRegistry.h"

#include <QMap>

namespace platform {

QString ControlRegistry::ObjectName(const QString& name, int index)
{
    return index < 0 ? name : QStringLiteral("%1(%2)").arg(name).arg(index);
}

void ControlRegistry::Register(const QString& name, int index, QWidget* control)
{
    if (control)
        control->setObjectName(ObjectName(name, index));
    // A second registration of the same pair replaces the first. A null control is stored too, and
    // Find() then gives nullptr for it.
    mControls.insert(qMakePair(name, index), control);
}

QWidget* ControlRegistry::Find(const QString& name, int index) const
{
    const auto it = mControls.constFind(qMakePair(name, index));
    // The QPointer turns null when its widget is destroyed, so a stale entry reads like a missing
    // one.
    return it == mControls.constEnd() ? nullptr : it->data();
}

QList<QWidget*> ControlRegistry::Array(const QString& name) const
{
    // The hash has no order, so the map sorts by index. Gaps close up: elements 0 and 2 come back
    // at positions 0 and 1.
    QMap<int, QWidget*> ordered;
    for (auto it = mControls.constBegin(); it != mControls.constEnd(); ++it)
        if (it.key().first == name && it.key().second >= 0 && it.value())
            ordered.insert(it.key().second, it.value().data());
    return ordered.values();
}

} // namespace platform
