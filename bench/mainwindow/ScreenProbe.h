#pragma once
// What the on-screen benchmarks share: the real main window shown on the display (run under
// xvfb-run -a: software OpenGL), a probe on the moment its backing store is flushed, the
// process's CPU time over all threads, and percentiles.
#include "mainwindow/definition/ActionWindow.h"
#include "scene3d/view/SceneCanvas.h"
#include "scene3d/view/SceneViewWidget.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QEventLoop>
#include <QTimer>
#include <QWidget>
#include <QWindow>
#include <benchmark/benchmark.h>

#include <QPointer>

#include <algorithm>
#include <cmath>
#include <chrono>
#include <ctime>
#include <functional>
#include <vector>

namespace screenbench {

// The process's CPU time (every thread: the GUI thread and Mesa's rasterizer threads), in ms.
inline double ProcessCpuMs()
{
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return double(t.tv_sec) * 1e3 + double(t.tv_nsec) / 1e6;
}

// Monotonic time in ms.
inline double NowMs()
{
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

// Sees every paint-and-flush of a top-level window's backing store: the update requests and
// exposes of the window run their handler inside the probe, which notes the time when the
// handler has flushed.
class FlushProbe : public QObject {
public:
    explicit FlushProbe(QWidget* window) : mWindow(window)
    {
        window->installEventFilter(this);
        if (QWindow* handle = window->windowHandle())
            handle->installEventFilter(this);
    }
    ~FlushProbe() override
    {
        if (mWindow) {
            mWindow->removeEventFilter(this);
            if (QWindow* handle = mWindow->windowHandle())
                handle->removeEventFilter(this);
        }
    }

    int flushes = 0;
    double lastFlushMs = 0;
    // Called after each flush.
    std::function<void()> flushed;

protected:
    bool eventFilter(QObject* target, QEvent* event) override
    {
        if (mInside || (event->type() != QEvent::UpdateRequest && event->type() != QEvent::Expose))
            return false;
        mInside = true;
        target->event(event); // paints the dirty widgets and flushes the backing store
        mInside = false;
        ++flushes;
        lastFlushMs = NowMs();
        if (flushed)
            flushed();
        return true;
    }

private:
    QPointer<QWidget> mWindow;
    bool mInside = false;
};

// Runs the event loop until done() holds or ms have passed; answers done(). The loop sleeps
// between events; a 5 ms tick wakes it to look at the clock.
inline bool RunUntil(const std::function<bool()>& done, int ms)
{
    QElapsedTimer timer;
    timer.start();
    QTimer tick;
    tick.start(5);
    while (!done() && timer.elapsed() < ms)
        QApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
    return done();
}

// Runs the event loop for ms, adding no wake-up of its own.
inline void RunFor(int ms)
{
    QEventLoop loop;
    QTimer::singleShot(ms, Qt::PreciseTimer, &loop, &QEventLoop::quit);
    loop.exec();
}

// The p-th percentile (0..100) of samples (nearest rank).
inline double Percentile(std::vector<double> samples, double p)
{
    if (samples.empty())
        return 0;
    std::sort(samples.begin(), samples.end());
    const auto rank = std::size_t(std::max(0.0, std::ceil(p / 100.0 * double(samples.size())) - 1));
    return samples[std::min(rank, samples.size() - 1)];
}

// The window shown at 800 x 664 and active, its view drawn once; false when it never showed.
inline bool ShowActive(ActionWindow* w)
{
    w->resize(800, 664);
    w->show();
    w->activateWindow();
    QApplication::setActiveWindow(w);
    scene3d::SceneCanvas* canvas = w->RoboSpace()->Canvas();
    return RunUntil([&] { return w->isActiveWindow() && (!canvas || canvas->RenderCount() > 0); }, 5000);
}

} // namespace screenbench
