// How long the analysis of a program takes, and the memory its frames hold.
#include "support/FakeServices.h"
#include "model/robo3D.h"
#include "simulation/RoboActionClass.h"

#include <QStringList>

#include <benchmark/benchmark.h>

namespace {

void SetDefaultUnits()
{
    robo3D::gTimeUnit = 0.03;
    robo3D::gAngleUnit = 20;
    robo3D::gPowerUnit = 1;
    robo3D::gHighSpeed = 30;
    robo3D::UpdateDerivedUnits();
}

RoboStartState Robot()
{
    RoboStartState robot;
    robot.mServo.fill(100);
    return robot;
}

QString Values(int count, int base)
{
    QStringList values;
    for (int i = 0; i < count; ++i)
        values << QString::number(60 + (base + i * 7) % 80);
    return values.join(QLatin1Char(','));
}

// About 10,000 lines in the style of real programs: labels, comments, group lines, speeds,
// pauses, subroutines and loops.
QString TenThousandLines()
{
    QStringList lines = {"' generated test program", "DIM I AS BYTE", "DIM N AS BYTE", "CONST FAST=12", "N = 2"};
    int block = 0;
    while (lines.size() < 9800) {
        lines << QStringLiteral("STEP%1:").arg(block)
              << QStringLiteral("    SPEED %1 ' pace").arg(3 + block % 10)
              << QStringLiteral("    MOVE G6A,%1").arg(Values(6, block))
              << QStringLiteral("    MOVE G6D,%1").arg(Values(6, block + 3))
              << QStringLiteral("    MOVE G6B,%1").arg(Values(3, block + 5))
              << QStringLiteral("    MOVE G6C,%1").arg(Values(3, block + 9))
              << QStringLiteral("    IF I = %1 THEN GOSUB STEP%2").arg(block % 5).arg(block)
              << QStringLiteral("    DELAY %1").arg(30 + block % 90)
              << QStringLiteral("    GOSUB POSE%1").arg(block % 20)
              << QString();
        ++block;
    }
    lines << "END";
    for (int p = 0; p < 20; ++p) {
        lines << QStringLiteral("POSE%1:").arg(p)
              << QStringLiteral("    FOR I = 1 TO N")
              << QStringLiteral("        MOVE24 %1").arg(Values(24, p))
              << QStringLiteral("        MOVE G6A,%1").arg(Values(6, p + 1))
              << QStringLiteral("    NEXT I")
              << QStringLiteral("    RETURN");
    }
    return lines.join(QLatin1Char('\r'));
}

// 333 rounds of two swings of 90 at SPEED 1 (150 frames each): 99,900 frames.
QString HundredThousandFrames()
{
    QStringList lines = {"SPEED 1", "FOR I = 1 TO 333"};
    QStringList up, down;
    for (int i = 0; i < 24; ++i) {
        up << QStringLiteral("190");
        down << QStringLiteral("100");
    }
    lines << "    MOVE G24," + up.join(QLatin1Char(',')) << "    MOVE G24," + down.join(QLatin1Char(',')) << "NEXT I";
    return lines.join(QLatin1Char('\r'));
}

void Report(benchmark::State& state, const RoboActionClass& run)
{
    const double frames = run.mTotalFrame;
    const double frameBytes = static_cast<double>(run.mMOVE.capacity() * sizeof(MoveValueClass));
    const double segmentBytes = static_cast<double>(run.mCalc.size() * (sizeof(MoveCalcClass) + 16));
    state.counters["frames"] = frames;
    state.counters["segments"] = static_cast<double>(run.mCalc.size() - 1);
    state.counters["bytes_per_frame"] = frames > 0 ? (frameBytes + segmentBytes) / frames : 0;
    state.counters["frames_per_s"] = benchmark::Counter(frames, benchmark::Counter::kIsIterationInvariantRate);
}

// The analysis as the app runs it: on the real clock, which it reads to let waiting events run.
// The event pump is the fake one (there is no event loop here); it counts how often it ran.
void Analyse(benchmark::State& state, const QString& text)
{
    testsupport::ScopedServices services;
    platform::Services::Install(static_cast<platform::ClockService*>(nullptr)); // the real clock
    SetDefaultUnits();
    std::shared_ptr<RoboActionClass> last;
    for (auto _ : state) {
        auto run = std::make_shared<RoboActionClass>(Robot(), nullptr);
        run->Analize(text);
        benchmark::DoNotOptimize(run->mTotalFrame);
        last = std::move(run);
    }
    if (last)
        Report(state, *last);
    state.counters["pumps"] = benchmark::Counter(services.pump.pumps, benchmark::Counter::kAvgIterations);
}

void BM_Analize10000Lines(benchmark::State& state)
{
    static const QString text = TenThousandLines();
    state.counters["lines"] = static_cast<double>(text.count(QLatin1Char('\r')) + 1);
    Analyse(state, text);
}
BENCHMARK(BM_Analize10000Lines)->Unit(benchmark::kMillisecond);

void BM_Analize100000Frames(benchmark::State& state)
{
    static const QString text = HundredThousandFrames();
    Analyse(state, text);
}
BENCHMARK(BM_Analize100000Frames)->Unit(benchmark::kMillisecond);

// The endless programs below (goal: each reaches its bound within 0.5 s of CPU time). A bare
// GOTO loop up to the 10,000,000-line bound.
void BM_EndlessLoopToTheLineBound(benchmark::State& state)
{
    static const QString text = QStringLiteral("L:\rGOTO L");
    Analyse(state, text);
}
BENCHMARK(BM_EndlessLoopToTheLineBound)->Unit(benchmark::kMillisecond)->Iterations(3);

// An endless loop that never makes a frame, up to the 10,000,000-line bound.
void BM_EndlessMotionlessMoveLoop(benchmark::State& state)
{
    static const QString text = QStringLiteral("L:\rMOVE G8A,100,100,100,100,100,100,100,100\rGOTO L");
    Analyse(state, text);
}
BENCHMARK(BM_EndlessMotionlessMoveLoop)->Unit(benchmark::kMillisecond)->Iterations(3);

// 3000 variables and an endless assignment loop, up to the line bound.
void BM_ThreeThousandDimsAssignedForever(benchmark::State& state)
{
    static const QString text = [] {
        QStringList lines;
        for (int i = 1; i <= 3000; ++i)
            lines << QStringLiteral("DIM V%1 AS BYTE").arg(i);
        lines << "L:" << "V3000 = V2999" << "V2999 = 7" << "GOTO L";
        return lines.join(QLatin1Char('\r'));
    }();
    Analyse(state, text);
}
BENCHMARK(BM_ThreeThousandDimsAssignedForever)->Unit(benchmark::kMillisecond)->Iterations(3);

// 3000 FOR lines without NEXT, looped by GOTO, up to the line bound.
void BM_ThreeThousandOpenLoopsForever(benchmark::State& state)
{
    static const QString text = [] {
        QStringList lines = {"L:"};
        for (int i = 1; i <= 3000; ++i)
            lines << QStringLiteral("FOR F%1=1 TO 5").arg(i);
        lines << "NEXT F1" << "GOTO L";
        return lines.join(QLatin1Char('\r'));
    }();
    Analyse(state, text);
}
BENCHMARK(BM_ThreeThousandOpenLoopsForever)->Unit(benchmark::kMillisecond)->Iterations(3);

// Frame-bound programs (goal: at least 1,000,000 frames a second, and so within 0.5 s): wide
// swings up to the 120,000-frame bound, and one-frame segments (120,000 segments) up to the same
// bound.
void BM_EndlessSwingToTheFrameBound(benchmark::State& state)
{
    static const QString text = QStringLiteral("L:\r") + [] {
        QStringList up, down;
        for (int i = 0; i < 24; ++i) {
            up << QStringLiteral("190");
            down << QStringLiteral("10");
        }
        return "MOVE G24," + up.join(QLatin1Char(',')) + "\rMOVE G24," + down.join(QLatin1Char(','));
    }() + QStringLiteral("\rGOTO L");
    Analyse(state, text);
}
BENCHMARK(BM_EndlessSwingToTheFrameBound)->Unit(benchmark::kMillisecond);

void BM_EndlessTwitchToTheFrameBound(benchmark::State& state)
{
    static const QString text = QStringLiteral("L:\rMOVE G6A,101\rMOVE G6A,100\rGOTO L");
    Analyse(state, text);
}
BENCHMARK(BM_EndlessTwitchToTheFrameBound)->Unit(benchmark::kMillisecond);

void BM_NowMove(benchmark::State& state)
{
    testsupport::ScopedServices services;
    SetDefaultUnits();
    auto run = std::make_shared<RoboActionClass>(Robot(), nullptr);
    run->Analize(HundredThousandFrames());
    run->Action();
    for (auto _ : state) {
        services.clock.Advance(30000);
        const MoveValueClass* frame = run->NowMove();
        if (!frame) {
            run->Action();
            frame = run->NowMove();
        }
        benchmark::DoNotOptimize(frame);
    }
}
BENCHMARK(BM_NowMove);

} // namespace
