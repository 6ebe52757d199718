#pragma once

#include "scene3d/SceneView.h"

#include <QImage>
#include <QPointer>
#include <QWidget>

class QLabel;
class QMouseEvent;
class QWheelEvent;

namespace scene3d {

class SceneCanvas;

// The 3D view control. It shows a scene model (SceneView) on a canvas that paints a picture
// rendered offscreen with OpenGL, and renders it again whenever the model asks for it
// (SceneView::Update) and only then; it keeps the model's view size equal to its own, so that
// picking positions are positions in this widget. Mouse and wheel events of
// the whole area arrive at this widget (override the handlers or connect the signals).
//
// Without OpenGL the model still works; there is then no canvas, IsAvailable() is false, and
// the widget shows the UnavailableMessage() instead of the scene.
class SceneViewWidget : public QWidget {
    Q_OBJECT
public:
    // Uses the given scene model, or makes its own when none is given.
    explicit SceneViewWidget(QWidget* parent = nullptr, SceneView* scene = nullptr);
    ~SceneViewWidget() override;

    SceneView* Scene() const { return mScene; }

    bool IsAvailable() const;
    QString UnavailableMessage() const;

    // The scene rendered into a picture of width x height pixels (0 for either: the view's own
    // size). Null when 3D is unavailable.
    QImage Picture(int width = 0, int height = 0, QString* error = nullptr) const;

    // The canvas that shows the scene, or null without OpenGL.
    SceneCanvas* Canvas() const;

signals:
    void MousePressed(QMouseEvent* event);
    void MouseMoved(QMouseEvent* event);
    void MouseReleased(QMouseEvent* event);
    void MouseDoubleClicked(QMouseEvent* event);
    void WheelTurned(QWheelEvent* event);
    void MouseLeft();

protected:
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    void redraw();

    QPointer<SceneView> mScene;
    SceneCanvas* mCanvas = nullptr;
    QLabel* mMessage = nullptr;
    QString mFailure;
};

} // namespace scene3d
