// The first main window after the splash: the time from the end of the splash to the first flush
// of the window's backing store that holds the 3D view's first picture (the window as the user
// sees it, robot drawn), each sample in a fresh process. Run under xvfb-run -a. Goal: a median
// within 150 ms.
// The same start with a costly 3DMF text as the user's floor model: the time from the launch to
// that flush, the splash left out (the settings and the floor model are read before it). Goal: a
// median within 1 s more than with the default floor.
#include "app/App.h"
#include "app/AppWiring.h"
#include "mainwindow/definition/ActionWindow.h"
#include "menus/FileTypes.h"
#include "model/robo3D.h"
#include "platform/Services.h"
#include "scene3d/view/SceneCanvas.h"
#include "scene3d/view/SceneViewWidget.h"
#include "support/Costly3DMFTexts.h"

#include <QApplication>
#include <QDir>
#include <QFile>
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
const char* const kFloorVariable = "ZYL_FIRST_WINDOW_FLOOR"; // a 3DMF file for the user's floor
const char* const kResultTag = "first_window_ms=";
const char* const kLaunchTag = "launch_to_window_ms="; // the splash left out
const char* const kMessagesTag = "messages=";
const char* const kErrorTag = "first_window_error=";

// Messages of the start (a floor model that cannot be drawn is told): counted, not waited on.
class CountedMessages : public platform::MessageService {
public:
    int shown = 0;
    void ShowMessage(const QString&) override { ++shown; }
    Answer Ask(const QString&, const QString&, const QString&, const QString&, const QString&) override
    {
        return Answer::Cancel;
    }
};

// In the child: the user's floor is the given file, named in the 3D settings.
void InstallUserFloor(const QString& file)
{
    const QString folder = robo3D::Model3DFolder();
    QFile settings(QDir(folder).filePath(QLatin1String(robo3D::kPreferFileName)));
    if (folder.isEmpty() || !settings.open(QIODevice::WriteOnly) || settings.write("gFloorName\nCostly Floor\n") < 0)
        std::_Exit(4);
    settings.close();
    const QString target = QDir(folder).filePath(QLatin1String(robo3D::kUserFloorFileName));
    QFile::remove(target);
    if (!QFile::copy(file, target))
        std::_Exit(4);
}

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
        const QString floor = qEnvironmentVariable(kFloorVariable);
        if (!floor.isEmpty())
            InstallUserFloor(floor);
        CountedMessages messages;
        platform::Services::Install(&messages);
        AppHooks hooks = AppWiring::Defaults();
        double splashShownMs = -1;
        double splashClosedMs = -1;
        const auto showSplash = hooks.ShowSplash;
        hooks.ShowSplash = [&] {
            splashShownMs = NowMs();
            showSplash();
            splashClosedMs = NowMs();
        };
        double launchMs = -1;
        FirstFlush flush;
        qApp->installEventFilter(&flush);
        App app(hooks);
        QTimer::singleShot(0, &app, [&app, &launchMs] {
            launchMs = NowMs();
            app.Launch({});
        });
        QTimer poll;
        QObject::connect(&poll, &QTimer::timeout, [&] {
            if (flush.withoutView) {
                std::printf("%sthe window's 3D view has no OpenGL here\n", kErrorTag);
                std::fflush(stdout);
                std::_Exit(3);
            }
            if (flush.atMs >= 0 && splashClosedMs >= 0) {
                std::printf("%s%.3f\n", kLaunchTag, flush.atMs - launchMs - (splashClosedMs - splashShownMs));
                std::printf("%s%d\n", kMessagesTag, messages.shown);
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

// One fresh process of the child, with the user's floor from `floor` when it is not empty: its
// times, or an error.
struct ChildSample {
    double firstMs = 0;  // from the end of the splash
    double launchMs = 0; // from the launch, the splash left out
    int messages = 0;
    std::string error;
};

double ValueAfter(const QByteArray& out, const char* tag)
{
    const int at = out.indexOf(tag);
    return at < 0 ? -1 : out.mid(at + int(std::strlen(tag))).split('\n').value(0).toDouble();
}

ChildSample RunChild(const QString& floor)
{
    ChildSample sample;
    QTemporaryDir settings;
    QProcess child;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QString::fromLatin1(kChildVariable), QStringLiteral("1"));
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), settings.path());
    if (!floor.isEmpty())
        env.insert(QString::fromLatin1(kFloorVariable), floor);
    child.setProcessEnvironment(env);
    child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--benchmark_filter=^BM_FirstWindowChild/")});
    if (!child.waitForFinished(120000)) {
        child.kill();
        child.waitForFinished();
        sample.error = "the child never showed its window";
        return sample;
    }
    const QByteArray out = child.readAllStandardOutput();
    if (const int error = out.indexOf(kErrorTag); error >= 0) {
        sample.error = out.mid(error + int(std::strlen(kErrorTag))).split('\n').value(0).toStdString();
        return sample;
    }
    sample.firstMs = ValueAfter(out, kResultTag);
    sample.launchMs = ValueAfter(out, kLaunchTag);
    sample.messages = int(ValueAfter(out, kMessagesTag));
    if (sample.firstMs < 0 || sample.launchMs < 0)
        sample.error = "the child gave no time: " + out.left(400).toStdString();
    return sample;
}

// Starts the child again and again; each sample is one fresh process.
void BM_FirstWindowAfterSplash(benchmark::State& state)
{
    if (qEnvironmentVariableIsSet(kChildVariable)) {
        state.SkipWithError("the child runs only BM_FirstWindowChild");
        return;
    }
    std::vector<double> samples;
    for (auto _ : state) {
        const ChildSample sample = RunChild(QString());
        if (!sample.error.empty()) {
            state.SkipWithError(sample.error.c_str());
            return;
        }
        samples.push_back(sample.firstMs);
        state.SetIterationTime(sample.firstMs / 1e3);
    }
    std::sort(samples.begin(), samples.end());
    state.counters["median_ms"] = samples.empty() ? 0 : samples[samples.size() / 2];
    state.counters["best_ms"] = samples.empty() ? 0 : samples.front();
}
BENCHMARK(BM_FirstWindowAfterSplash)->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);

// The user's floor models of the start-up benchmark: the default floor (none), and the costly
// 3DMF texts at the sizes found in the field.
QByteArray FloorText(int which)
{
    switch (which) {
    case 1: return testsupport::TriangleInManyColours(200'000);
    case 2: return testsupport::EmptyContoursDrawnOften(1'000'000, 10'000);
    case 3: return testsupport::EmptyFacesDrawnOften(1'000'000, 1'000);
    case 4: return testsupport::SetListBesideManyReferences(100'000, 300'000);
    case 5: return testsupport::PlainTriangles(10 * 1024 * 1024);
    case 6: return testsupport::ConcaveStarDrawnOften(1'020, 2'900);
    default: return QByteArray();
    }
}

// The start from the launch to the first window, the splash left out, with each floor model
// (0 the default floor, 1 a triangle in 200,000 colours, 2 a million empty contours drawn 10,000
// times, 3 a million empty faces drawn 1,000 times, 4 a set list beside 100,000 references, 5 10
// MB of plain triangles, 6 a concave star of 1,020 points drawn 2,900 times). Goal: each median
// within 1 s more than the default floor's.
void BM_FirstWindowWithFloor(benchmark::State& state)
{
    if (qEnvironmentVariableIsSet(kChildVariable)) {
        state.SkipWithError("the child runs only BM_FirstWindowChild");
        return;
    }
    QTemporaryDir folder;
    const QByteArray text = FloorText(int(state.range(0)));
    QString floor;
    if (!text.isEmpty()) {
        floor = folder.filePath(QStringLiteral("Costly.3dmf"));
        QFile file(floor);
        if (!file.open(QIODevice::WriteOnly) || file.write(text) != text.size()) {
            state.SkipWithError("the floor model could not be written");
            return;
        }
    }
    std::vector<double> samples;
    int messages = 0;
    for (auto _ : state) {
        const ChildSample sample = RunChild(floor);
        if (!sample.error.empty()) {
            state.SkipWithError(sample.error.c_str());
            return;
        }
        samples.push_back(sample.launchMs);
        messages = sample.messages;
        state.SetIterationTime(sample.launchMs / 1e3);
    }
    std::sort(samples.begin(), samples.end());
    state.counters["median_ms"] = samples.empty() ? 0 : samples[samples.size() / 2];
    state.counters["messages"] = messages; // 1: the floor model could not be drawn and was told
}
BENCHMARK(BM_FirstWindowWithFloor)->DenseRange(0, 6)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);

} // namespace
