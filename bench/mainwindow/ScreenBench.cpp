// What reaches the screen, in the real main window shown at 800 x 664 on the display (run under
// xvfb-run -a: Mesa's software OpenGL; pin it, e.g. taskset -c 6,7). Each benchmark takes 1 and
// 8 robots (the argument).
// - A servo slider step (a wheel event on the slider) and a limb drag event (a pointer move with
//   the button held over the left lower leg): the time from posting the event to the flush of the
//   window's backing store that carries the new picture of the view. Goal: median within 16 ms,
//   p95 under 33 ms (counters median_ms and p95_ms; the time column is the mean).
// - An idle active window (the editor focused, its caret blinking) for 10 s: the process's CPU in
//   percent of one core. Goal: under 0.5 %. Counter viewRenders: renders of the view meanwhile (0).
// - Playback of a 60-s program: the process's CPU per tick over all threads (goal: at most
//   10 ms) and the run's wall time over the program's time (goal: within 1.02 on an idle machine).
#include "BenchWindows.h"
#include "ScreenProbe.h"

#include "mainwindow/definition/ActionWindow.h"
#include "menus/MenuBar1.h"
#include "model/robo3D.h"
#include "model/roboMODEL.h"
#include "platform/Services.h"
#include "platform/Timer.h"
#include "scene3d/SceneView.h"
#include "simulation/RoboActionClass.h"
#include "support/FakeServices.h"
#include "widgets/MyActionFieldClass.h"

#include <QMouseEvent>
#include <QSlider>
#include <QStringList>
#include <QWheelEvent>

#include <cmath>
#include <memory>

using screenbench::FlushProbe;

namespace {

// The main window as the app shows it, with robots - 1 robots added; messages go to a fake (no
// modal box may stop a benchmark), every other service is the real one.
class ShownWindow {
public:
    explicit ShownWindow(int robots)
    {
        mOldMessages = platform::Services::Install(&mMessages);
        robo3D::Init(); // the model's tables and units, as the app's start-up sets them
        MenuBar1::Instance();
        window = new ActionWindow;
        for (int i = 1; i < robots; ++i)
            window->DoAddRobot(false);
        shown = screenbench::ShowActive(window);
        canvas = window->RoboSpace()->Canvas();
    }
    ~ShownWindow()
    {
        benchwindows::DropWindow(window);
        platform::Services::Install(mOldMessages);
    }

    ActionWindow* window = nullptr;
    scene3d::SceneCanvas* canvas = nullptr;
    bool shown = false;

private:
    testsupport::FakeMessages mMessages;
    platform::MessageService* mOldMessages = nullptr;
};

// Whether the window came up with its view; says why not in the state otherwise.
bool Measurable(benchmark::State& state, const ShownWindow& shown)
{
    if (shown.shown && shown.canvas)
        return true;
    state.SkipWithError("the window never showed");
    return false;
}

// Posts each event that send() makes and waits for the flush that carries the next picture of
// the view; the latencies go to the state (manual time) and to its counters.
void MeasureEventToScreen(benchmark::State& state, ShownWindow& shown, const std::function<void(int)>& send)
{
    FlushProbe probe(shown.window);
    std::vector<double> latencies;
    int step = 0;
    int lost = 0;
    for (auto _ : state) {
        const int before = shown.canvas->RenderCount();
        double onScreen = -1;
        probe.flushed = [&] {
            if (onScreen < 0 && shown.canvas->RenderCount() > before)
                onScreen = probe.lastFlushMs;
        };
        const double sent = screenbench::NowMs();
        send(step++);
        if (!screenbench::RunUntil([&] { return onScreen >= 0; }, 2000)) {
            ++lost;
            state.SetIterationTime(2.0);
            continue;
        }
        latencies.push_back(onScreen - sent);
        state.SetIterationTime((onScreen - sent) / 1e3);
        screenbench::RunFor(20); // the next event comes a display frame later or so, as a hand's would
    }
    probe.flushed = nullptr;
    state.counters["median_ms"] = screenbench::Percentile(latencies, 50);
    state.counters["p95_ms"] = screenbench::Percentile(latencies, 95);
    state.counters["lost"] = lost;
}

// The view pixel of the centre of joint j's first part of the target robot.
QPoint PixelOfPart(ActionWindow* w, int j)
{
    scene3d::SceneView& scene = *w->RoboSpace()->Scene();
    const auto& group = w->mRobo->mMotor[static_cast<size_t>(j)]->mModel;
    for (const scene3d::ElementPtr& item : group->Items())
        if (!item->IsGroup())
            if (const auto at = scene.Project(item->ComputeBounds().Center(), scene.ViewWidth(), scene.ViewHeight()))
                return QPoint(int(std::lround(at->X)), int(std::lround(at->Y)));
    return QPoint(200, 200);
}

void BM_SliderStepToScreen(benchmark::State& state)
{
    if (!benchwindows::HaveOpenGL(state))
        return;
    ShownWindow shown(int(state.range(0)));
    if (!Measurable(state, shown))
        return;
    QSlider* slider = shown.window->ServoSLD(2);
    const QPointF at(slider->width() / 2.0, slider->height() / 2.0);
    MeasureEventToScreen(state, shown, [&](int step) {
        // Up and down in turn: one slider step each.
        const int angle = (step % 2) ? -120 : 120;
        QCoreApplication::postEvent(slider, new QWheelEvent(at, slider->mapToGlobal(at), QPoint(), QPoint(0, angle),
                                                            Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false));
    });
}
BENCHMARK(BM_SliderStepToScreen)->Arg(1)->Arg(8)->UseManualTime()->Iterations(200)->Unit(benchmark::kMillisecond);

void BM_LimbDragToScreen(benchmark::State& state)
{
    if (!benchwindows::HaveOpenGL(state))
        return;
    ShownWindow shown(int(state.range(0)));
    if (!Measurable(state, shown))
        return;
    scene3d::SceneViewWidget* view = shown.window->RoboSpace();
    const QPoint leg = PixelOfPart(shown.window, 2);
    auto post = [&](QEvent::Type type, QPoint at, Qt::MouseButton button, Qt::MouseButtons buttons) {
        const QPointF local(at);
        QCoreApplication::postEvent(view, new QMouseEvent(type, local, view->mapTo(shown.window, local),
                                                          view->mapToGlobal(local), button, buttons, Qt::NoModifier));
    };
    // Over the left lower leg, then pressed on it: horizontal moves drive servo 4, vertical the knee.
    post(QEvent::MouseMove, leg, Qt::NoButton, Qt::NoButton);
    post(QEvent::MouseButtonPress, leg, Qt::LeftButton, Qt::LeftButton);
    screenbench::RunFor(100);
    state.counters["onTheLeg"] = shown.window->mDownN == 2 ? 1 : 0;
    MeasureEventToScreen(state, shown, [&](int step) {
        const int d = (step % 2) ? 0 : 4;
        post(QEvent::MouseMove, leg + QPoint(d, -d), Qt::NoButton, Qt::LeftButton);
    });
    post(QEvent::MouseButtonRelease, leg, Qt::LeftButton, Qt::NoButton);
    screenbench::RunFor(50);
}
BENCHMARK(BM_LimbDragToScreen)->Arg(1)->Arg(8)->UseManualTime()->Iterations(200)->Unit(benchmark::kMillisecond);

void BM_IdleActiveWindowCpu(benchmark::State& state)
{
    if (!benchwindows::HaveOpenGL(state))
        return;
    ShownWindow shown(int(state.range(0)));
    if (!Measurable(state, shown))
        return;
    MyActionFieldClass* editor = shown.window->MoveEF();
    editor->setFocus();
    screenbench::RunFor(1000); // the first paints settle
    FlushProbe probe(shown.window);
    double cpuPercent = 0;
    int renders = 0;
    for (auto _ : state) {
        const int rendersBefore = shown.canvas->RenderCount();
        const double cpu = screenbench::ProcessCpuMs();
        const double wall = screenbench::NowMs();
        screenbench::RunFor(10000);
        cpuPercent = (screenbench::ProcessCpuMs() - cpu) / (screenbench::NowMs() - wall) * 100.0;
        renders = shown.canvas->RenderCount() - rendersBefore;
        state.SetIterationTime((screenbench::NowMs() - wall) / 1e3);
    }
    state.counters["cpu_percent"] = cpuPercent;
    state.counters["viewRenders"] = renders;
    state.counters["flushes"] = probe.flushes;
    state.counters["editorFocused"] = editor->hasFocus() ? 1 : 0;
}
BENCHMARK(BM_IdleActiveWindowCpu)->Arg(1)->Arg(8)->UseManualTime()->Iterations(1)->Unit(benchmark::kSecond);

// A walking program of poses with grounding changes; moves moves play about 60 s.
QString WalkProgram(int moves)
{
    QStringList lines;
    for (int i = 0; i < moves; ++i) {
        lines << QStringLiteral("'<--FOOTGROUNDING %1-->").arg(i % 2 ? QStringLiteral("LEFT") : QStringLiteral("RIGHT"));
        lines << (i % 2 ? QStringLiteral("MOVE G24,100,76,145,93,100,,100,30,80,,,,100,30,80,,,,100,76,145,93,100,")
                        : QStringLiteral("MOVE G24,110,60,160,80,90,,120,40,70,,,,80,20,90,,,,90,60,160,80,110,"));
    }
    lines << QStringLiteral("END");
    return lines.join(QLatin1Char('\r'));
}

void BM_PlaybackCpuPerTick(benchmark::State& state)
{
    if (!benchwindows::HaveOpenGL(state))
        return;
    ShownWindow shown(int(state.range(0)));
    if (!Measurable(state, shown))
        return;
    ActionWindow* w = shown.window;
    w->MoveEF()->SetText(WalkProgram(int(state.range(1))));
    int ticks = 0;
    QObject::connect(w->Timer4(), &platform::Timer::action, w, [&ticks] { ++ticks; });
    double cpuPerTick = 0, ratio = 0, programSeconds = 0;
    int renders = 0;
    for (auto _ : state) {
        ticks = 0;
        // The analysis runs inside Play; the clock of the run starts at its end.
        w->PlayPB_Action(w->PlayPB());
        const std::shared_ptr<RoboActionClass> run = w->mAction;
        if (!run || run->mTotalFrame < 2) {
            state.SkipWithError("the program gave no run");
            return;
        }
        programSeconds = (run->mTotalFrame - 1) * robo3D::gTimeUnit;
        const int rendersBefore = shown.canvas->RenderCount();
        const double cpu = screenbench::ProcessCpuMs();
        const double wall = screenbench::NowMs();
        screenbench::RunUntil([&] { return !run->mAction; }, int(programSeconds * 2000) + 5000);
        const double wallMs = screenbench::NowMs() - wall;
        cpuPerTick = ticks > 0 ? (screenbench::ProcessCpuMs() - cpu) / ticks : 0;
        ratio = wallMs / (programSeconds * 1000.0);
        renders = shown.canvas->RenderCount() - rendersBefore;
        state.SetIterationTime(wallMs / 1e3);
        w->KillActionPB_Action(w->KillActionPB());
    }
    state.counters["cpu_ms_per_tick"] = cpuPerTick;
    state.counters["realtime_ratio"] = ratio;
    state.counters["program_s"] = programSeconds;
    state.counters["ticks"] = ticks;
    state.counters["viewRenders"] = renders;
}
BENCHMARK(BM_PlaybackCpuPerTick)
    ->Args({1, 182})
    ->Args({8, 182})
    ->UseManualTime()
    ->Iterations(1)
    ->Unit(benchmark::kSecond);

} // namespace
