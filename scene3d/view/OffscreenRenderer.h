#pragma once

#include "scene3d/SceneView.h"

#include <QImage>
#include <QString>

namespace scene3d {

// Renders scenes into pictures through an offscreen framebuffer, on one hidden OpenGL context
// that lives as long as the application. Works without any window. When OpenGL cannot be used
// (no display, no driver, no GUI application) every call returns a null picture and tells why.
class OffscreenRenderer {
public:
    // Largest side of a picture, in pixels.
    static constexpr int kMaxSide = 8192;

    // Whether a context can be made here; the first call tries, later calls repeat its answer.
    static bool OpenGLAvailable(QString* why = nullptr);

    // The scene as seen by its camera, rendered into a width x height picture with 24-bit
    // colour (QImage::Format_RGB32). Null (and the reason in error) when it cannot be done.
    static QImage Render(const SceneView& scene, int width, int height, QString* error = nullptr);
    // The same into image, whose memory is used again when it has that size and format already
    // (a view renders every frame into the one picture it shows). False (and the reason in
    // error) when it cannot be done; what image then holds is of no use.
    static bool RenderInto(const SceneView& scene, QImage& image, int width, int height,
                           QString* error = nullptr);

    // The message a view shows when 3D is not available.
    static QString UnavailableMessage(const QString& reason);
};

} // namespace scene3d
