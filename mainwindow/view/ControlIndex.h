#pragma once
// The index of a control of a control array, read from its object name ("ServoSLD(5)" is 5);
// -1 for a control that is not part of an array.
#include <QString>
#include <QWidget>

namespace mainwindowview {

inline int ControlIndex(const QWidget* control)
{
    if (!control)
        return -1;
    const QString name = control->objectName();
    const int open = name.lastIndexOf(QLatin1Char('('));
    if (open < 0 || !name.endsWith(QLatin1Char(')')))
        return -1;
    bool ok = false;
    const int index = name.mid(open + 1, name.size() - open - 2).toInt(&ok);
    return ok ? index : -1;
}

} // namespace mainwindowview
