// The Edit menu's refresh, which runs before every menu shortcut, with 1 MB of pose text on the
// clipboard and the focus off the editor (the case that reads the clipboard's MOVE lines).
#include "BenchWindows.h"
#include "mainwindow/definition/ActionWindow.h"
#include "menus/MenuBar1.h"
#include "menus/MenuItem.h"
#include "menus/MenuRouter.h"
#include "menus/ZylRobo.h"
#include "support/FakeServices.h"
#include "widgets/MyActionFieldClass.h"

#include <QCoreApplication>
#include <benchmark/benchmark.h>

namespace {

// About 1 MB of program text: MOVE lines of every form the merge reads, between other lines.
QString OneMegabyteOfPoses()
{
    QString text;
    for (int i = 0; text.size() < 1024 * 1024; ++i) {
        switch (i % 4) {
        case 0: text += QStringLiteral("MOVE G24,100,76,145,93,100,100,100,30,80,100,100,100,100,30,80,100,100,100,100,76,145,93,100,100\r\n"); break;
        case 1: text += QStringLiteral("\tMOVE G6A,100,76,145,93,100,100\r\n"); break;
        case 2: text += QStringLiteral("MOVE24 100,,145,93\r\n"); break;
        default: text += QStringLiteral("SPEED 5\r\nDELAY 20\r\n"); break;
        }
    }
    return text;
}

// Goal: under 10 ms.
void BM_EditMenuRefreshWith1MBClipboard(benchmark::State& state)
{
    testsupport::ScopedServices services;
    services.clipboard.text = OneMegabyteOfPoses();
    auto* w = new ActionWindow;
    w->MoveEF()->mFocus = false;
    menus::MenuItem* paste = MenuBar1::Instance().FindItem(QStringLiteral("EditPaste"));
    for (auto _ : state)
        menus::MenuRouter::Refresh(w);
    if (!paste->Enabled() || paste->Text() != ActionWindow::kEditMenu_MovePaste())
        state.SkipWithError("the clipboard's poses were not recognised");
    state.counters["clipboard_MB"] = services.clipboard.text.size() / (1024.0 * 1024.0);
    w->mPrevSave = w->MoveEF()->Text();
    benchwindows::DropWindow(w);
}
BENCHMARK(BM_EditMenuRefreshWith1MBClipboard)->Unit(benchmark::kMillisecond);


// Goal: the same, when the clipboard changed since the last refresh (two different texts in
// turn, so nothing is known of either).
void BM_EditMenuRefreshWith1MBClipboardChanged(benchmark::State& state)
{
    testsupport::ScopedServices services;
    const QString texts[2] = {OneMegabyteOfPoses(), OneMegabyteOfPoses() + QStringLiteral("WAIT\r\n")};
    auto* w = new ActionWindow;
    w->MoveEF()->mFocus = false;
    int turn = 0;
    for (auto _ : state) {
        services.clipboard.text = texts[turn];
        turn = 1 - turn;
        menus::MenuRouter::Refresh(w);
    }
    w->mPrevSave = w->MoveEF()->Text();
    benchwindows::DropWindow(w);
}
BENCHMARK(BM_EditMenuRefreshWith1MBClipboardChanged)->Unit(benchmark::kMillisecond);

} // namespace
