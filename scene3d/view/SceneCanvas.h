#pragma once

#include "scene3d/SceneView.h"

#include <QOpenGLWidget>
#include <QPointer>

#include <memory>

namespace scene3d {

class SceneRenderer;

// The OpenGL drawing surface inside SceneViewWidget. Mouse events pass through it to the view.
class SceneCanvas : public QOpenGLWidget {
    Q_OBJECT
public:
    SceneCanvas(SceneView* scene, QWidget* parent);
    ~SceneCanvas() override;

    bool Failed() const { return mFailed; }
    const QString& Failure() const { return mFailure; }

signals:
    void GLFailed();
    // After each drawing of the scene (a burst of scene changes before the next frame draws
    // once).
    void Painted();

protected:
    void initializeGL() override;
    void paintGL() override;

private:
    void releaseGL();

    QPointer<SceneView> mScene;
    std::unique_ptr<SceneRenderer> mRenderer;
    bool mFailed = false;
    QString mFailure;
};

} // namespace scene3d
