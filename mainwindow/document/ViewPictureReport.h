#pragma once
// The view's picture for an export, and what the user is told when there is none (without
// OpenGL, for instance: the message names it).
#include <QImage>
#include <QString>

#include <cstdint>

class ActionWindow;

// The window's DoGetPicture; when it gives no picture the user is told why and the result is null.
QImage ViewPictureOrReport(ActionWindow& window, int32_t width, int32_t height);
// The message for a view picture of that size that could not be made.
QString ViewPictureFailure(ActionWindow& window, int32_t width, int32_t height);
