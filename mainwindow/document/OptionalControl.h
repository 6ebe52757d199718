#pragma once
// A control of the main window looked up by name and index, or nullptr when the layout has
// none: the document's commands skip what is missing instead of failing.
#include "mainwindow/definition/ActionWindow.h"

template <class T>
T* OptionalControl(const ActionWindow& w, const char* name, int index = -1)
{
    return qobject_cast<T*>(w.Controls().Find(QLatin1String(name), index));
}
