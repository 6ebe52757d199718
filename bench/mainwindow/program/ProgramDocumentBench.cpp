// The program document without a window: loading and saving a long program file, and merging
// the pose lines of a large text.
#include "mainwindow/program/ProgramFileCodec.h"
#include "model/robo3DMoveText.h"

#include <benchmark/benchmark.h>

namespace {

// About 350 KB: 10,000 lines with Japanese comments, poses, timing lines.
QString LongProgram()
{
    QString text;
    for (int i = 0; i < 10000; ++i) {
        switch (i % 4) {
        case 0: text += QString::fromUtf8("'歩行 %1 ステップ\r").arg(i); break;
        case 1: text += QStringLiteral("MOVE G24,100,76,145,93,100,100,100,30,80,100,100,100\r"); break;
        case 2: text += QStringLiteral("\tMOVE G6A,100,76,145,93,100,100\r"); break;
        default: text += QStringLiteral("DELAY 500\r"); break;
        }
    }
    return text;
}

// Goal: under 20 ms.
void BM_CodecLoad10000Lines(benchmark::State& state)
{
    const QByteArray bytes = ProgramFileCodec::Save(LongProgram(), 0).bytes;
    for (auto _ : state)
        benchmark::DoNotOptimize(ProgramFileCodec::Load(bytes));
    state.counters["bytes"] = static_cast<double>(bytes.size());
}
BENCHMARK(BM_CodecLoad10000Lines)->Unit(benchmark::kMillisecond);

// Goal: under 20 ms.
void BM_CodecSave10000Lines(benchmark::State& state)
{
    const QString text = LongProgram();
    for (auto _ : state)
        benchmark::DoNotOptimize(ProgramFileCodec::Save(text, 2));
}
BENCHMARK(BM_CodecSave10000Lines)->Unit(benchmark::kMillisecond);

// Goal: under 50 ms for 1 MB.
void BM_ArrangeMoveData1MB(benchmark::State& state)
{
    QString text;
    while (text.size() < 1024 * 1024) {
        text += QStringLiteral("MOVE G6A,100,76,145,93,100,100\r\n");
        text += QStringLiteral("MOVE24 100, 76, 145, 93, 100, 100, 100, 30, 80\r\n");
    }
    for (auto _ : state)
        benchmark::DoNotOptimize(robo3D::ArrangeMoveData(text, false));
}
BENCHMARK(BM_ArrangeMoveData1MB)->Unit(benchmark::kMillisecond);

} // namespace
