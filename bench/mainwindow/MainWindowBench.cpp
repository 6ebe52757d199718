// Making and opening a main window (not shown), and the editor timer's Action on a long program.
#include "BenchWindows.h"
#include "mainwindow/definition/ActionWindow.h"
#include "menus/MenuBar1.h"
#include "menus/ZylRobo.h"
#include "platform/Timer.h"
#include "support/FakeServices.h"
#include "widgets/MyActionFieldClass.h"

#include "shared/ZylAction.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTextCursor>
#include <benchmark/benchmark.h>

namespace {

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
        benchwindows::Settle();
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
    benchwindows::DropWindow(w);
}
BENCHMARK(BM_EditerTimerAction10000Lines)->Unit(benchmark::kMillisecond);

} // namespace

namespace {

QString LongProgramText()
{
    QString text;
    for (int i = 0; i < 10000; ++i)
        text += (i % 2) ? QStringLiteral("MOVE G24,100,76,145,93,100,100,100,30,80,100,100,100\r")
                        : QString::fromUtf8("'歩行 ステップ %1 DELAY 500\r").arg(i);
    return text;
}

// Goal: under 200 ms for a 10,000-line program file (about 350 KB).
void BM_SetFile10000Lines(benchmark::State& state)
{
    testsupport::ScopedServices services;
    const QString path = QDir::temp().filePath(QStringLiteral("zyl-bench-setfile.bas"));
    {
        QFile file(path);
        file.open(QIODevice::WriteOnly);
        QString text = LongProgramText();
        text.replace(QLatin1Char('\r'), QLatin1String("\r\n"));
        file.write(ZylAction::UTF8TOSJIS(text));
    }
    auto* w = new ActionWindow;
    for (auto _ : state)
        w->SetFile(path);
    w->mPrevSave = w->MoveEF()->Text();
    delete w;
    benchwindows::Settle();
    QFile::remove(path);
    ZylRobo::ReleaseActiveWindows();
}
BENCHMARK(BM_SetFile10000Lines)->Unit(benchmark::kMillisecond);

// Goal: under 5 ms for a MOVE line written mid-text into a 10,000-line program.
void BM_WriteMoveLineMidText(benchmark::State& state)
{
    testsupport::ScopedServices services;
    auto* w = new ActionWindow;
    w->MoveEF()->SetText(LongProgramText());
    for (auto _ : state) {
        state.PauseTiming();
        QTextCursor cursor = w->MoveEF()->textCursor();
        cursor.setPosition(w->MoveEF()->document()->characterCount() / 2);
        w->MoveEF()->setTextCursor(cursor);
        state.ResumeTiming();
        w->DoWriteMove(QStringLiteral("G24"));
    }
    w->mPrevSave = w->MoveEF()->Text();
    benchwindows::DropWindow(w);
}
BENCHMARK(BM_WriteMoveLineMidText)->Unit(benchmark::kMillisecond);

} // namespace
