// The movie export of a main window: each frame of the run posed through the position bar,
// the 400 x 400 view rendered and the picture encoded, on software OpenGL (run under
// xvfb-run -a). Goal: under 25 ms a frame.
#include "BenchWindows.h"
#include "mainwindow/definition/ActionWindow.h"
#include "mainwindow/document/MovieSettingsDialog.h"
#include "menus/MenuBar1.h"
#include "menus/ZylRobo.h"
#include "model/robo3D.h"
#include "scene3d/view/OffscreenRenderer.h"
#include "scene3d/view/SceneViewWidget.h"
#include "simulation/RoboActionClass.h"
#include "support/FakeServices.h"
#include "support/TempSettings.h"
#include "widgets/MyActionFieldClass.h"

#include <QCoreApplication>
#include <QDir>
#include <benchmark/benchmark.h>

namespace {

// Whole-body moves back and forth, a little over 100 frames in all.
QString Program()
{
    QString text;
    for (int i = 0; i < 4; ++i)
        text += QStringLiteral("MOVE G24,110,60,160,80,90,,120,40,70,,,,80,20,90,,,,90,60,160,80,110,\r"
                               "MOVE G24,100,76,145,93,100,,100,30,80,,,,100,30,80,,,,100,76,145,93,100,\r");
    return text + QStringLiteral("END\r");
}

void BM_MovieExportFrame400(benchmark::State& state)
{
    if (!benchwindows::HaveOpenGL(state))
        return;
    testsupport::TempSettings settings;
    testsupport::ScopedServices services;
    robo3D::Init();
    MenuBar1::Instance();
    MovieSettingsDialog::SetAnswer([](const std::vector<QString>&) {
        return std::optional<MovieSettingsDialog::Choice>(MovieSettingsDialog::Choice{});
    });
    auto* w = new ActionWindow;
    w->MoveEF()->SetText(Program());
    w->PlayPB_Action(w->PlayPB());
    w->PausePB_Action(w->PausePB());
    const int frames = w->mAction ? w->mAction->mTotalFrame : 0;
    const QString path = QDir(settings.Movies()).filePath(QStringLiteral("Movie.mov"));
    for (auto _ : state) {
        services.fileDialogs.answers = {path};
        w->DoExportMovie();
    }
    if (!services.messages.shown.isEmpty())
        state.SkipWithError(services.messages.shown.join(QLatin1Char('\n')).toStdString().c_str());
    // Seconds per frame (wall clock), shown in the counter column.
    state.counters["frame"] = benchmark::Counter(frames, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    state.counters["frames"] = frames;
    MovieSettingsDialog::SetAnswer({});
    w->mPrevSave = w->MoveEF()->Text();
    benchwindows::DropWindow(w);
}
BENCHMARK(BM_MovieExportFrame400)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

} // namespace
