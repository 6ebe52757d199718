#include "scene3d/view/OffscreenRenderer.h"

#include "scene3d/view/SceneRenderer.h"

#include <QGuiApplication>
#include <QOffscreenSurface>
#include <QOpenGLContext>
#include <QOpenGLFramebufferObject>
#include <QOpenGLFunctions>
#include <QPointer>

#include <memory>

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
            fbo.reset();
            context->doneCurrent();
        } else {
            // Without a current context the GL objects are only let go (Qt invalidated them).
            renderer.reset();
            fbo.reset();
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
    std::unique_ptr<QOpenGLFramebufferObject> fbo; // kept for the next picture of the same size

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
    auto fail = [&](const QString& m) {
        if (error)
            *error = m;
        return QImage();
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
    if (!s->context->makeCurrent(s->surface))
        return fail(UnavailableMessage(QStringLiteral("the offscreen context could not be made current")));
    QImage image;
    if (!s->fbo || s->fbo->size() != QSize(width, height)) {
        s->fbo.reset();
        QOpenGLFramebufferObjectFormat format;
        format.setAttachment(QOpenGLFramebufferObject::Depth);
        s->fbo = std::make_unique<QOpenGLFramebufferObject>(width, height, format);
    }
    if (s->fbo->isValid() && s->fbo->bind()) {
        s->renderer->Render(scene, width, height);
        image = s->fbo->toImage(true).convertToFormat(QImage::Format_RGB32);
        s->fbo->release();
    } else {
        s->fbo.reset();
    }
    s->context->doneCurrent();
    if (previous && previousSurface)
        previous->makeCurrent(previousSurface);
    if (image.isNull())
        return fail(QStringLiteral("The offscreen framebuffer of %1 x %2 pixels could not be made.")
                        .arg(width)
                        .arg(height));
    if (error)
        error->clear();
    return image;
}

} // namespace scene3d
