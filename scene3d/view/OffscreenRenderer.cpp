#include "scene3d/view/OffscreenRenderer.h"

#include "scene3d/view/SceneRenderer.h"

#include <QGuiApplication>
#include <QOffscreenSurface>
#include <QOpenGLContext>
#include <QOpenGLFramebufferObject>
#include <QOpenGLFunctions>
#include <QPointer>

#include <algorithm>
#include <memory>
#include <vector>

#ifndef GL_BGRA
#define GL_BGRA 0x80E1
#endif
#ifndef GL_UNSIGNED_INT_8_8_8_8_REV
#define GL_UNSIGNED_INT_8_8_8_8_REV 0x8367
#endif

namespace scene3d {

namespace {

// The hidden context, its surface and its renderer. Owned by the application object, so that
// everything is released (with the context current) before the application goes.
class OffscreenState : public QObject {
public:
    explicit OffscreenState(QObject* parent) : QObject(parent) {}

    ~OffscreenState() override
    {
        if (context && surface && context->makeCurrent(surface)) {
            renderer.reset();
            fbos.clear();
            context->doneCurrent();
        } else {
            // Without a current context the GL objects are only let go (Qt invalidated them).
            renderer.reset();
            fbos.clear();
        }
        delete context;
        delete surface;
    }

    bool tried = false;
    bool ok = false;
    QString why;
    QOffscreenSurface* surface = nullptr;
    QOpenGLContext* context = nullptr;
    std::unique_ptr<SceneRenderer> renderer;
    // Framebuffers kept for the next pictures of the same sizes, the most recently used first
    // (the views of the windows share one size; exports bring others).
    std::vector<std::unique_ptr<QOpenGLFramebufferObject>> fbos;
    static constexpr std::size_t kKeptFramebuffers = 3;

    // The framebuffer of that size, made when there is none; null when it cannot be made.
    QOpenGLFramebufferObject* framebuffer(int width, int height)
    {
        const QSize size(width, height);
        for (std::size_t i = 0; i < fbos.size(); ++i) {
            if (fbos[i]->size() == size) {
                std::rotate(fbos.begin(), fbos.begin() + std::ptrdiff_t(i), fbos.begin() + std::ptrdiff_t(i) + 1);
                return fbos.front().get();
            }
        }
        QOpenGLFramebufferObjectFormat format;
        format.setAttachment(QOpenGLFramebufferObject::Depth);
        auto made = std::make_unique<QOpenGLFramebufferObject>(size, format);
        if (!made->isValid())
            return nullptr;
        if (fbos.size() >= kKeptFramebuffers)
            fbos.pop_back();
        fbos.insert(fbos.begin(), std::move(made));
        return fbos.front().get();
    }

    bool start()
    {
        if (tried)
            return ok;
        tried = true;
        if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
            why = QStringLiteral("there is no graphical application");
            return false;
        }
        QSurfaceFormat format;
        format.setDepthBufferSize(24);
        format.setRenderableType(QSurfaceFormat::DefaultRenderableType);
        context = new QOpenGLContext();
        context->setFormat(format);
        if (!context->create()) {
            why = QStringLiteral("no OpenGL context could be created on this display");
            return false;
        }
        surface = new QOffscreenSurface();
        surface->setFormat(context->format());
        surface->create();
        if (!surface->isValid() || !context->makeCurrent(surface)) {
            why = QStringLiteral("no offscreen OpenGL surface could be made current");
            return false;
        }
        renderer = std::make_unique<SceneRenderer>();
        QString error;
        if (!renderer->Initialize(&error)) {
            why = error;
            context->doneCurrent();
            return false;
        }
        context->doneCurrent();
        ok = true;
        return true;
    }
};

// Reads the bound framebuffer into image as 24-bit colour, top row first, reusing the image's
// memory when it has that size already.
bool ReadPixels(QOpenGLContext& context, QImage& image, int width, int height)
{
    if (image.size() != QSize(width, height) || image.format() != QImage::Format_RGB32)
        image = QImage(width, height, QImage::Format_RGB32);
    if (image.isNull())
        return false;
    image.setDevicePixelRatio(1.0);
    QOpenGLFunctions* gl = context.functions();
    for (int i = 0; i < 16 && gl->glGetError() != GL_NO_ERROR; ++i) {
        // errors left from before are not this read's
    }
    gl->glPixelStorei(GL_PACK_ALIGNMENT, 4);
    if (!context.isOpenGLES()) {
        // 0xffRRGGBB words are B, G, R, A bytes in memory on little-endian machines.
#if Q_BYTE_ORDER == Q_LITTLE_ENDIAN
        gl->glReadPixels(0, 0, width, height, GL_BGRA, GL_UNSIGNED_BYTE, image.bits());
#else
        gl->glReadPixels(0, 0, width, height, GL_BGRA, GL_UNSIGNED_INT_8_8_8_8_REV, image.bits());
#endif
    } else {
        QImage rgba(width, height, QImage::Format_RGBA8888);
        gl->glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rgba.bits());
        image = std::move(rgba).convertToFormat(QImage::Format_RGB32);
    }
    if (gl->glGetError() != GL_NO_ERROR)
        return false;
    // OpenGL's rows run bottom up.
    image = std::move(image).mirrored(false, true);
    return true;
}

OffscreenState* state()
{
    static QPointer<OffscreenState> instance;
    QCoreApplication* app = QCoreApplication::instance();
    if (!instance && app)
        instance = new OffscreenState(app);
    return instance.data();
}

} // namespace

QString OffscreenRenderer::UnavailableMessage(const QString& reason)
{
    return QStringLiteral("The 3D view needs OpenGL, which is not available: %1.").arg(reason);
}

bool OffscreenRenderer::OpenGLAvailable(QString* why)
{
    OffscreenState* s = state();
    if (!s) {
        if (why)
            *why = QStringLiteral("there is no application object");
        return false;
    }
    const bool ok = s->start();
    if (!ok && why)
        *why = s->why;
    return ok;
}

QImage OffscreenRenderer::Render(const SceneView& scene, int width, int height, QString* error)
{
    QImage image;
    if (!RenderInto(scene, image, width, height, error))
        return {};
    return image;
}

bool OffscreenRenderer::RenderInto(const SceneView& scene, QImage& image, int width, int height, QString* error)
{
    auto fail = [&](const QString& m) {
        if (error)
            *error = m;
        return false;
    };
    if (width <= 0 || height <= 0 || width > kMaxSide || height > kMaxSide)
        return fail(QStringLiteral("A picture of %1 x %2 pixels cannot be rendered.")
                        .arg(width)
                        .arg(height));
    QString why;
    if (!OpenGLAvailable(&why))
        return fail(UnavailableMessage(why));
    OffscreenState* s = state();
    // Keep whatever context the caller had current (a view's, for instance).
    QOpenGLContext* previous = QOpenGLContext::currentContext();
    QSurface* previousSurface = previous ? previous->surface() : nullptr;
    if (previous != s->context && !s->context->makeCurrent(s->surface))
        return fail(UnavailableMessage(QStringLiteral("the offscreen context could not be made current")));
    bool done = false;
    QOpenGLFramebufferObject* fbo = s->framebuffer(width, height);
    if (fbo && fbo->bind()) {
        s->renderer->Render(scene, width, height);
        done = ReadPixels(*s->context, image, width, height);
        fbo->release();
    }
    if (previous != s->context) {
        s->context->doneCurrent();
        if (previous && previousSurface)
            previous->makeCurrent(previousSurface);
    }
    if (!done)
        return fail(QStringLiteral("The offscreen framebuffer of %1 x %2 pixels could not be made.")
                        .arg(width)
                        .arg(height));
    if (error)
        error->clear();
    return true;
}

} // namespace scene3d
