#pragma once
// The window's messages that Qt translates, in the window's translation context.

#include <QCoreApplication>
#include <QString>

inline QString ActionWindowTr(const char* text)
{
    return QCoreApplication::translate("ActionWindow", text);
}
