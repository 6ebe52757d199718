#pragma once
// A pixel of the green floor plate in a rendered picture.
#include <QColor>

inline bool IsFloor(QRgb p)
{
    return qGreen(p) > qRed(p) * 1.4 && qGreen(p) > qBlue(p) * 1.4;
}
