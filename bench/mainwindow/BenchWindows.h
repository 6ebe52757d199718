#pragma once
// What the main-window benchmarks share: whether OpenGL is here, and letting a window go.
#include "mainwindow/definition/ActionWindow.h"
#include "menus/ZylRobo.h"
#include "scene3d/view/OffscreenRenderer.h"

#include <QCoreApplication>
#include <benchmark/benchmark.h>

namespace benchwindows {

// Runs the deferred deletes of closed windows.
inline void Settle()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// True when OpenGL renders here; otherwise the benchmark is skipped with the reason.
inline bool HaveOpenGL(benchmark::State& state)
{
    QString why;
    if (scene3d::OffscreenRenderer::OpenGLAvailable(&why))
        return true;
    state.SkipWithError(why.toStdString().c_str());
    return false;
}

// Deletes a benchmark's window and lets the application forget it.
inline void DropWindow(ActionWindow* w)
{
    delete w;
    Settle();
    ZylRobo::ReleaseActiveWindows();
}

} // namespace benchwindows
