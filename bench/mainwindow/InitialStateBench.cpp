// Applying an initial-state block of eight robots to a window that holds them: window width,
// boxes, camera, and for each robot its target change, body, grounding, 24 sliders and rebuild.
#include "BenchWindows.h"
#include "mainwindow/definition/ActionWindow.h"
#include "mainwindow/program/RobotInfoClass.h"
#include "menus/MenuBar1.h"
#include "menus/ZylRobo.h"
#include "support/FakeServices.h"
#include "widgets/MyActionFieldClass.h"

#include <QCoreApplication>
#include <QSlider>
#include <benchmark/benchmark.h>

namespace {

// The window's state as a block, after posing every robot with servo values around `base`.
std::shared_ptr<RobotInfoClass> BlockOfPose(ActionWindow& w, int base, int grounding)
{
    for (size_t j = 0; j < w.mRobots.size(); ++j) {
        w.DoChangeTargetRobo(static_cast<int32_t>(j));
        w.DoChangeGrounding(grounding, true);
        for (int s = 0; s < 24; ++s)
            w.ServoSLD(s)->setValue(base + (s * 7 + static_cast<int>(j) * 3) % 40);
    }
    w.mInfo.reset();
    w.InitialStateInsert(-1);
    return std::make_shared<RobotInfoClass>(w.MoveEF()->Text());
}

// Goal: under 100 ms for one apply of an 8-robot block.
void BM_ApplyEightRobotInitialState(benchmark::State& state)
{
    testsupport::ScopedServices services;
    MenuBar1::Instance();
    auto* w = new ActionWindow;
    for (int i = 1; i < 8; ++i)
        w->DoAddRobot(false);
    if (w->mRobots.size() != 8) {
        state.SkipWithError("the window could not make eight robots (Resources missing?)");
        delete w;
        return;
    }
    // Two different blocks, applied in turn, so that every apply moves every robot.
    const auto first = BlockOfPose(*w, 60, 1);
    const auto second = BlockOfPose(*w, 110, 2);
    bool flip = false;
    for (auto _ : state) {
        w->mInfo = flip ? first : second;
        flip = !flip;
        w->InitialStateApply(-1);
    }
    benchwindows::DropWindow(w);
}
BENCHMARK(BM_ApplyEightRobotInitialState)->Unit(benchmark::kMillisecond);

} // namespace
