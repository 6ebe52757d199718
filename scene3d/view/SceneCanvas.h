#pragma once

#include "scene3d/SceneView.h"

#include <QImage>
#include <QPointer>
#include <QWidget>

namespace scene3d {

// The drawing surface inside SceneViewWidget: a plain widget that shows the last picture of the
// scene. The picture is rendered through the application's one offscreen OpenGL context
// (OffscreenRenderer) only when the model asked for a redraw or the size changed; every other
// repaint (an expose, a neighbour's repaint) paints the kept picture. The window around it is
// thus composed without OpenGL, and a repaint elsewhere in it costs the view nothing.
// Mouse events pass through it to the view.
class SceneCanvas : public QWidget {
    Q_OBJECT
public:
    SceneCanvas(SceneView* scene, QWidget* parent);
    ~SceneCanvas() override;

    bool Failed() const { return mFailed; }
    const QString& Failure() const { return mFailure; }

    // Asks for a new picture at the next paint; a burst of calls before it renders once.
    void Invalidate();
    // The picture the canvas shows, brought up to date first (rendered now when the scene
    // asked for a redraw since). Null when it cannot be rendered.
    QImage Frame();
    // How many times the scene was rendered for the canvas.
    int RenderCount() const { return mRenderCount; }

signals:
    void GLFailed();
    // After each rendering of the scene for the screen (a burst of scene changes before the
    // next frame renders once); a repaint that only shows the kept picture emits nothing.
    void Painted();

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    // Renders the scene when the picture is out of date; false when nothing could be rendered.
    bool bringUpToDate();

    QPointer<SceneView> mScene;
    QImage mFrame;
    bool mStale = true;
    bool mFailed = false;
    QString mFailure;
    int mRenderCount = 0;
};

} // namespace scene3d
