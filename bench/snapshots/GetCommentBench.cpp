// The comment of a large JPEG file: what a drop of a big snapshot costs.
#include "snapshots/files/JPEGClass.h"
#include "snapshots/files/JPEGEncoder.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <malloc.h>

namespace {

constexpr qint64 kFileBytes = 20 * 1024 * 1024;

// A JPEG of 20 MB: a real encoder head (with or without a comment), then scan data of random
// bytes (every FF stuffed with 00, a restart marker every 64 KB) and EOI.
QString MakeFile(const QTemporaryDir& dir, bool withComment)
{
    QImage picture(64, 64, QImage::Format_RGB32);
    picture.fill(Qt::darkCyan);
    const QByteArray encoded = JPEGEncoder::Encode(picture, 75);
    JPEGClass jpeg(&encoded, QString());
    if (withComment)
        jpeg.SetComment(QStringLiteral("MOVE G24,100,76,145,93,100,100,100,45,100,100,100,100"));
    QByteArray head = jpeg.GetJpegData(false);
    head.chop(2); // EOI goes at the very end
    QByteArray data = head;
    data.reserve(kFileBytes + 16);
    QRandomGenerator random(7);
    int restart = 0;
    while (data.size() < kFileBytes) {
        if (data.size() % 65536 == 0) {
            data.append(char(0xFF)).append(char(0xD0 + restart++ % 8));
            continue;
        }
        const char c = char(random.bounded(256));
        data.append(c);
        if (c == char(0xFF))
            data.append(char(0x00));
    }
    data.append(char(0xFF)).append(char(0xD9));
    const QString path = dir.filePath(withComment ? QStringLiteral("big.jpg") : QStringLiteral("plain.jpg"));
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    file.write(data);
    return path;
}

void Run(benchmark::State& state, bool withComment)
{
    QTemporaryDir dir;
    const QString path = MakeFile(dir, withComment);
    int64_t read = 0;
    int64_t held = 0;
    for (auto _ : state) {
        const size_t before = mallinfo2().uordblks;
        JPEGClass jpeg(path);
        const QByteArray comment = jpeg.GetComment();
        benchmark::DoNotOptimize(comment.data());
        held = int64_t(mallinfo2().uordblks) - int64_t(before);
        read = jpeg.Data() ? jpeg.Data()->BytesRead() : 0;
    }
    state.counters["file_bytes"] = double(QFile(path).size());
    state.counters["bytes_read"] = double(read);
    state.counters["bytes_held"] = double(held);
}

void BM_GetComment_20MB(benchmark::State& state) { Run(state, true); }
void BM_GetComment_20MB_NoComment(benchmark::State& state) { Run(state, false); }

BENCHMARK(BM_GetComment_20MB)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_GetComment_20MB_NoComment)->Unit(benchmark::kMillisecond);

} // namespace
