#pragma once
#include <QHash>
#include <QList>
#include <QPair>
#include <QPointer>
#include <QString>
#include <QWidget>

#include "platform/NilObjectError.h"

namespace platform {

// A window's controls looked up by name and index, as the framework did it. Controls that exist
// once per servo form arrays: ("ServoSLD", 5). A control that is not an array has index -1.
class ControlRegistry {
public:
    // Registers a control and gives it the object name "Name" or "Name(index)".
    void Register(const QString& name, int index, QWidget* control);
    void Register(const QString& name, QWidget* control) { Register(name, -1, control); }

    // The control, or nullptr when there is none (or it has been destroyed).
    QWidget* Find(const QString& name, int index = -1) const;

    // The control as T; a missing control or one of another kind raises NilObjectError.
    template <class T>
    T* Get(const QString& name, int index = -1) const
    {
        T* control = qobject_cast<T*>(Find(name, index));
        if (!control)
            throw NilObjectError(ObjectName(name, index).toStdString());
        return control;
    }

    // Every element of a control array in index order.
    QList<QWidget*> Array(const QString& name) const;

    int Count() const { return static_cast<int>(mControls.size()); }

    static QString ObjectName(const QString& name, int index);

private:
    QHash<QPair<QString, int>, QPointer<QWidget>> mControls;
};

} // namespace platform
