#pragma once
// The error text a writer hands back to a caller that asked for it.

#include <QString>

inline void SetError(QString* error, const QString& text)
{
    if (error)
        *error = text;
}
