#pragma once
#include <QColor>

#include <cstdint>

/// A colour to give a part model (its first mesh's diffuse colour).
class MyDiffuseColor {
public:
    explicit MyDiffuseColor(const QColor& color) : mDiffuseColor(color) {}
    MyDiffuseColor(int32_t red, int32_t green, int32_t blue)
        : mDiffuseColor(QColor(red & 0xFF, green & 0xFF, blue & 0xFF))
    {
    }

    QColor mDiffuseColor;
};
