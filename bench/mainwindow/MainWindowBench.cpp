// Making and opening a main window (not shown), and the editor timer's Action on a long program.
#include "mainwindow/definition/ActionWindow.h"
#include "menus/MenuBar1.h"
#include "menus/ZylRobo.h"
#include "platform/Timer.h"
#include "support/FakeServices.h"
#include "widgets/MyActionFieldClass.h"

#include <QCoreApplication>
#include <benchmark/benchmark.h>

namespace {

void Settle()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// Goal: under 100 ms per window.
void BM_MakeAndOpenMainWindow(benchmark::State& state)
{
    testsupport::ScopedServices services;
    MenuBar1::Instance(); // built once per run, before the first window
    for (auto _ : state) {
        auto* w = new ActionWindow;
        benchmark::DoNotOptimize(w);
        state.PauseTiming();
        delete w;
        Settle();
        state.ResumeTiming();
    }
    ZylRobo::ReleaseActiveWindows();
}
BENCHMARK(BM_MakeAndOpenMainWindow)->Unit(benchmark::kMillisecond);

// Goal: under 5 ms for a 10,000-line program.
void BM_EditerTimerAction10000Lines(benchmark::State& state)
{
    testsupport::ScopedServices services;
    auto* w = new ActionWindow;
    QString text;
    for (int i = 0; i < 10000; ++i)
        text += QStringLiteral("\tMOVE G24,100,76,145,93,100,,100,30,80,,,,100,30,80,,,,100,76,145,93,100,\r");
    w->MoveEF()->SetText(text);
    bool flip = false;
    for (auto _ : state) {
        state.PauseTiming();
        // A change before each pause, as typing makes one.
        w->MoveEF()->insertPlainText(flip ? QStringLiteral("A") : QStringLiteral("B"));
        flip = !flip;
        state.ResumeTiming();
        w->EditerTimer()->Fire();
    }
    delete w;
    Settle();
    ZylRobo::ReleaseActiveWindows();
}
BENCHMARK(BM_EditerTimerAction10000Lines)->Unit(benchmark::kMillisecond);

} // namespace
