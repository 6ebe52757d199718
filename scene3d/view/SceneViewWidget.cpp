#include "scene3d/view/SceneViewWidget.h"

#include "scene3d/view/OffscreenRenderer.h"
#include "scene3d/view/SceneCanvas.h"

#include <QLabel>
#include <QMouseEvent>
#include <QStackedLayout>
#include <QWheelEvent>

namespace scene3d {

SceneViewWidget::SceneViewWidget(QWidget* parent, SceneView* scene)
    : QWidget(parent)
    , mScene(scene ? scene : new SceneView(this))
{
    setMouseTracking(true);
    auto* layout = new QStackedLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    mMessage = new QLabel(this);
    mMessage->setAlignment(Qt::AlignCenter);
    mMessage->setWordWrap(true);
    mMessage->setAttribute(Qt::WA_TransparentForMouseEvents);
    layout->addWidget(mMessage);
    QString why;
    if (OffscreenRenderer::OpenGLAvailable(&why)) {
        mCanvas = new SceneCanvas(mScene, this);
        layout->addWidget(mCanvas);
        layout->setCurrentWidget(mCanvas);
        connect(mCanvas, &SceneCanvas::GLFailed, this, [this] {
            mFailure = mCanvas->Failure();
            mMessage->setText(UnavailableMessage());
            static_cast<QStackedLayout*>(this->layout())->setCurrentWidget(mMessage);
        });
    } else {
        mFailure = why;
        mMessage->setText(UnavailableMessage());
    }
    connect(mScene, &SceneView::UpdateRequested, this, &SceneViewWidget::redraw);
    mScene->SetViewSize(width(), height());
}

SceneViewWidget::~SceneViewWidget() = default;

bool SceneViewWidget::IsAvailable() const
{
    return mCanvas && !mCanvas->Failed();
}

QString SceneViewWidget::UnavailableMessage() const
{
    return IsAvailable() ? QString() : OffscreenRenderer::UnavailableMessage(mFailure);
}

SceneCanvas* SceneViewWidget::Canvas() const
{
    return IsAvailable() ? mCanvas : nullptr;
}

QImage SceneViewWidget::Picture(int w, int h, QString* error) const
{
    if (!mScene) {
        if (error)
            *error = QStringLiteral("The view has no scene.");
        return {};
    }
    if (w == 0 || h == 0) {
        w = width();
        h = height();
    }
    return OffscreenRenderer::Render(*mScene, w, h, error);
}

void SceneViewWidget::redraw()
{
    if (mCanvas)
        mCanvas->Invalidate();
}

void SceneViewWidget::resizeEvent(QResizeEvent* event)
{
    if (mScene)
        mScene->SetViewSize(width(), height());
    QWidget::resizeEvent(event);
}

void SceneViewWidget::mousePressEvent(QMouseEvent* event)
{
    emit MousePressed(event);
}

void SceneViewWidget::mouseMoveEvent(QMouseEvent* event)
{
    emit MouseMoved(event);
}

void SceneViewWidget::mouseReleaseEvent(QMouseEvent* event)
{
    emit MouseReleased(event);
}

void SceneViewWidget::mouseDoubleClickEvent(QMouseEvent* event)
{
    emit MouseDoubleClicked(event);
}

void SceneViewWidget::wheelEvent(QWheelEvent* event)
{
    emit WheelTurned(event);
}

void SceneViewWidget::leaveEvent(QEvent* event)
{
    emit MouseLeft();
    QWidget::leaveEvent(event);
}

} // namespace scene3d
