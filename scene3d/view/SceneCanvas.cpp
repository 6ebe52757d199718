#include "scene3d/view/SceneCanvas.h"

#include "scene3d/view/SceneRenderer.h"

#include <QOpenGLContext>

namespace scene3d {

SceneCanvas::SceneCanvas(SceneView* scene, QWidget* parent) : QOpenGLWidget(parent), mScene(scene)
{
    QSurfaceFormat format = QSurfaceFormat::defaultFormat();
    format.setDepthBufferSize(24);
    setFormat(format);
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

SceneCanvas::~SceneCanvas()
{
    // The base class destroys the context after this destructor: no call back into us then.
    if (QOpenGLContext* ctx = context())
        disconnect(ctx, nullptr, this, nullptr);
    releaseGL();
}

void SceneCanvas::releaseGL()
{
    if (!mRenderer)
        return;
    if (context() && context()->isValid()) {
        makeCurrent();
        mRenderer.reset();
        doneCurrent();
    } else {
        mRenderer.reset(); // the buffers went with the context; only the objects are let go
    }
}

void SceneCanvas::initializeGL()
{
    if (!context() || !context()->isValid()) {
        mFailed = true;
        mFailure = QStringLiteral("the view's OpenGL context could not be created");
        emit GLFailed();
        return;
    }
    connect(context(), &QOpenGLContext::aboutToBeDestroyed, this, &SceneCanvas::releaseGL,
            Qt::DirectConnection);
    mRenderer = std::make_unique<SceneRenderer>();
    QString error;
    if (!mRenderer->Initialize(&error)) {
        mRenderer.reset();
        mFailed = true;
        mFailure = error;
        emit GLFailed();
    }
}

void SceneCanvas::paintGL()
{
    if (!mRenderer || !mScene)
        return;
    const qreal dpr = devicePixelRatioF();
    mRenderer->Render(*mScene, int(width() * dpr), int(height() * dpr));
    emit Painted();
}

} // namespace scene3d
