// The first main window after the splash: the time from the end of the splash to the first flush
// of the window's backing store that holds the 3D view's first picture (the window as the user
// sees it, robot drawn), each sample in a fresh process. Run under xvfb-run -a. Goal: a median
// within 150 ms.
#include "app/App.h"
#include "app/AppWiring.h"
#include "mainwindow/definition/ActionWindow.h"
#include "menus/FileTypes.h"
#include "model/robo3D.h"
#include "scene3d/view/SceneCanvas.h"
#include "scene3d/view/SceneViewWidget.h"

#include <QApplication>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <QTimer>
#include <QWidget>
#include <QWindow>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

const char* const kChildVariable = "ZYL_FIRST_WINDOW_CHILD";
const char* const kResultTag = "first_window_ms=";
const char* const kErrorTag = "first_window_error=";

double NowMs()
{
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

// Notes the end of the first paint-and-flush of a main window's backing store after which its
// 3D view has drawn its picture: the window is mapped (and flushed once) a few milliseconds
// before the view's first frame is rendered into it.
class FirstFlush : public QObject {
public:
    double atMs = -1;
    bool withoutView = false; // the window has no 3D view (no OpenGL): nothing to wait for

protected:
    bool eventFilter(QObject* target, QEvent* event) override
    {
        if (atMs >= 0 || mInside || (event->type() != QEvent::UpdateRequest && event->type() != QEvent::Expose))
            return false;
        QWidget* widget = qobject_cast<QWidget*>(target);
        if (auto* window = qobject_cast<QWindow*>(target))
            widget = QWidget::find(window->winId());
        auto* window = qobject_cast<ActionWindow*>(widget);
        if (!window)
            return false;
        mInside = true;
        target->event(event); // paints and flushes
        mInside = false;
        const scene3d::SceneCanvas* canvas = window->RoboSpace() ? window->RoboSpace()->Canvas() : nullptr;
        if (!canvas || canvas->Failed())
            withoutView = true;
        else if (canvas->RenderCount() > 0)
            atMs = NowMs();
        return true;
    }

private:
    bool mInside = false;
};

// In the child: the start-up of a launch without arguments, as the app's main runs it; prints the
// time from the end of the splash to the first flush of the main window, then ends the process.
void BM_FirstWindowChild(benchmark::State& state)
{
    if (!qEnvironmentVariableIsSet(kChildVariable)) {
        state.SkipWithError("runs only as the child of BM_FirstWindowAfterSplash");
        return;
    }
    for (auto _ : state) {
        QApplication::setQuitOnLastWindowClosed(false);
        robo3D::InstallPreferHooks();
        FileTypes::_Initialize();
        AppHooks hooks = AppWiring::Defaults();
        double splashClosedMs = -1;
        const auto showSplash = hooks.ShowSplash;
        hooks.ShowSplash = [&] {
            showSplash();
            splashClosedMs = NowMs();
        };
        FirstFlush flush;
        qApp->installEventFilter(&flush);
        App app(hooks);
        QTimer::singleShot(0, &app, [&app] { app.Launch({}); });
        QTimer poll;
        QObject::connect(&poll, &QTimer::timeout, [&] {
            if (flush.withoutView) {
                std::printf("%sthe window's 3D view has no OpenGL here\n", kErrorTag);
                std::fflush(stdout);
                std::_Exit(3);
            }
            if (flush.atMs >= 0 && splashClosedMs >= 0) {
                std::printf("%s%.3f\n", kResultTag, flush.atMs - splashClosedMs);
                std::fflush(stdout);
                std::_Exit(0);
            }
        });
        poll.start(5);
        QTimer::singleShot(30000, [] { std::_Exit(2); });
        QApplication::exec();
    }
}
BENCHMARK(BM_FirstWindowChild)->Iterations(1);

// Starts the child again and again; each sample is one fresh process.
void BM_FirstWindowAfterSplash(benchmark::State& state)
{
    if (qEnvironmentVariableIsSet(kChildVariable)) {
        state.SkipWithError("the child runs only BM_FirstWindowChild");
        return;
    }
    std::vector<double> samples;
    for (auto _ : state) {
        QTemporaryDir settings;
        QProcess child;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QString::fromLatin1(kChildVariable), QStringLiteral("1"));
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), settings.path());
        child.setProcessEnvironment(env);
        child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--benchmark_filter=^BM_FirstWindowChild/")});
        if (!child.waitForFinished(60000)) {
            child.kill();
            state.SkipWithError("the child never showed its window");
            return;
        }
        const QByteArray out = child.readAllStandardOutput();
        if (const int error = out.indexOf(kErrorTag); error >= 0) {
            state.SkipWithError(out.mid(error + int(std::strlen(kErrorTag))).split('\n').value(0).toStdString().c_str());
            return;
        }
        const int at = out.indexOf(kResultTag);
        if (at < 0) {
            state.SkipWithError(("the child gave no time: " + out.left(400).toStdString()).c_str());
            return;
        }
        const double ms = out.mid(at + int(std::strlen(kResultTag))).split('\n').value(0).toDouble();
        samples.push_back(ms);
        state.SetIterationTime(ms / 1e3);
    }
    std::sort(samples.begin(), samples.end());
    state.counters["median_ms"] = samples.empty() ? 0 : samples[samples.size() / 2];
    state.counters["best_ms"] = samples.empty() ? 0 : samples.front();
}
BENCHMARK(BM_FirstWindowAfterSplash)->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);

} // namespace
