/*
 * Keeps one rendered picture of the scene and paints the exposed parts of the widget from it.
 * Invalidate and a resize mark it stale; the next paint or Frame call renders it again through
 * bringUpToDate. A failed render is final: mFailed stays set, so GLFailed is emitted at most once.
 */
#include "scene3d/view/SceneCanvas.h"

#include "scene3d/view/OffscreenRenderer.h"

#include <QPaintEvent>
#include <QPainter>

namespace scene3d {

SceneCanvas::SceneCanvas(SceneView* scene, QWidget* parent) : QWidget(parent), mScene(scene)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
    // Every pixel is painted from the picture: nothing behind it needs painting first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setAutoFillBackground(false);
}

SceneCanvas::~SceneCanvas() = default;

void SceneCanvas::Invalidate()
{
    mStale = true;
    update();
}

QImage SceneCanvas::Frame()
{
    bringUpToDate();
    return mFrame;
}

bool SceneCanvas::bringUpToDate()
{
    if (mFailed || !mScene)
        return false;
    const qreal dpr = devicePixelRatioF();
    // Size in device pixels: 101 units at a ratio of 1.5 give 152. The minimum of 1 matters
    // because the renderer refuses empty pictures.
    const QSize pixels(qMax(1, qRound(width() * dpr)), qMax(1, qRound(height() * dpr)));
    if (!mStale && mFrame.size() == pixels)
        return true;
    QString error;
    if (!OffscreenRenderer::RenderInto(*mScene, mFrame, pixels.width(), pixels.height(), &error)) {
        mFrame = QImage();
        mFailed = true;
        mFailure = error;
        emit GLFailed();
        return false;
    }
    // Rendering resets the ratio to 1, so it is set again after each one.
    mFrame.setDevicePixelRatio(dpr);
    mStale = false;
    ++mRenderCount;
    return true;
}

void SceneCanvas::paintEvent(QPaintEvent* event)
{
    const int before = mRenderCount;
    if (!bringUpToDate())
        return;
    QPainter painter(this);
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    const QRect dirty = event->rect();
    const qreal dpr = mFrame.devicePixelRatio();
    // The source rectangle is in picture pixels: at a ratio of 2, x = 10 reads from pixel 20.
    painter.drawImage(dirty, mFrame,
                      QRectF(dirty.x() * dpr, dirty.y() * dpr, dirty.width() * dpr, dirty.height() * dpr));
    painter.end();
    // The counter moves during this paint only if it rendered; a picture rendered by Frame is not
    // announced here.
    if (mRenderCount != before)
        emit Painted();
}

void SceneCanvas::resizeEvent(QResizeEvent* event)
{
    mStale = true;
    QWidget::resizeEvent(event);
}

} // namespace scene3d
