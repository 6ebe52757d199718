// A paste of 5 MB into a single-line field of a layout table, its repaint and Undo.
#include "platform/ControlRegistry.h"
#include "platform/ControlTable.h"

#include <QImage>
#include <QLineEdit>
#include <QWidget>

#include <benchmark/benchmark.h>

namespace {

void PasteIntoField(benchmark::State& state, const QVariantMap& properties)
{
    QWidget window;
    window.resize(300, 60);
    platform::ControlRegistry registry;
    auto* field = qobject_cast<QLineEdit*>(
        platform::ControlTable().Create(&window, {"FieldEF", -1, "TextField", 10, 10, 110, 22, properties}, registry));
    const QString huge(5 << 20, QLatin1Char('7'));
    QImage canvas(window.size(), QImage::Format_ARGB32_Premultiplied);
    qsizetype kept = 0;
    for (auto _ : state) {
        field->clear();
        field->insert(huge); // what a paste or a drop inserts
        kept = field->text().size();
        window.render(&canvas); // the repaint that lays the line out
        field->undo();
        benchmark::DoNotOptimize(field->text());
    }
    state.counters["chars_kept"] = static_cast<double>(kept);
}

void BM_PasteFiveMegabytesIntoANameField(benchmark::State& state)
{
    PasteIntoField(state, {});
}
BENCHMARK(BM_PasteFiveMegabytesIntoANameField)->Unit(benchmark::kMillisecond);

void BM_PasteFiveMegabytesIntoANumberField(benchmark::State& state)
{
    PasteIntoField(state, {{"number", "signed"}});
}
BENCHMARK(BM_PasteFiveMegabytesIntoANumberField)->Unit(benchmark::kMillisecond);

} // namespace
