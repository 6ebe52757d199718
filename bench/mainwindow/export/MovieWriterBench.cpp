// Encoding movie frames and writing TIFF pictures at the export sizes (the view's rendering is
// measured with the window).
#include "mainwindow/export/MovieWriter.h"
#include "mainwindow/export/TiffPoseWriter.h"

#include <QColor>
#include <QImage>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

QImage Picture(int size, int n) {
    QImage image(size, size, QImage::Format_RGB32);
    for (int y = 0; y < size; ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < size; ++x)
            line[x] = qRgb((x + n) & 0xFF, (y * 2) & 0xFF, (x ^ y) & 0xFF);
    }
    return image;
}

// Goal (with the view's rendering): under 25 ms a frame at 400 x 400.
void BM_MovieFrameEncode400(benchmark::State& state) {
    QTemporaryDir dir;
    MovieWriter writer;
    if (!writer.Open(dir.filePath("Movie.mov"), 400, 400, 75, QStringLiteral("END"))) {
        state.SkipWithError("no movie encoder");
        return;
    }
    const QImage frames[2] = {Picture(400, 0), Picture(400, 7)};
    int n = 0;
    for (auto _ : state)
        writer.AppendFrame(frames[n++ & 1]);
    writer.Finish();
    state.SetLabel(writer.EncoderName().toStdString());
}
BENCHMARK(BM_MovieFrameEncode400)->Unit(benchmark::kMillisecond);

void BM_TiffEncode400(benchmark::State& state) {
    const QImage picture = Picture(400, 0);
    for (auto _ : state)
        benchmark::DoNotOptimize(TiffPoseWriter::Encode(picture, TiffPoseWriter::TextTag::PageName,
                                                        QStringLiteral("MOVE G24,100")));
}
BENCHMARK(BM_TiffEncode400)->Unit(benchmark::kMillisecond);

} // namespace
