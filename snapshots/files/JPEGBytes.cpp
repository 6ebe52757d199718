/*
 * Gives the JPEG parser one way to read bytes from memory or from a file. A source copies out
 * ranges clamped to its size, and JPEGByteWindow answers questions by position on top of it. For
 * memory the window goes straight to the block; for a file it keeps one buffer and refills it when
 * a position falls outside.
 */
#include "snapshots/files/JPEGBytes.h"

#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cstring>

namespace {

class MemoryBytes : public JPEGBytes {
public:
    explicit MemoryBytes(const QByteArray& data) : mData(data) {}
    int64_t Size() const override { return mData.size(); }
    int64_t Read(int64_t offset, char* out, int64_t count) const override
    {
        if (offset < 0 || offset >= Size() || count <= 0)
            return 0;
        const int64_t n = std::min(count, Size() - offset);
        std::memcpy(out, mData.constData() + offset, size_t(n));
        return n;
    }
    const char* Direct() const override { return mData.constData(); }

private:
    // Qt shares the block instead of copying it, and this reference keeps it alive for the pointer
    // Direct() hands out.
    QByteArray mData;
};

class FileBytes : public JPEGBytes {
public:
    explicit FileBytes(const QString& path) : mFile(path) {}
    bool Open()
    {
        // Without Unbuffered, QFile could read ahead into a buffer of its own, and mRead would no
        // longer match what was fetched.
        if (!mFile.open(QIODevice::ReadOnly | QIODevice::Unbuffered))
            return false;
        mSize = mFile.size();
        return true;
    }
    int64_t Size() const override { return mSize; }
    int64_t Read(int64_t offset, char* out, int64_t count) const override
    {
        if (offset < 0 || offset >= mSize || count <= 0)
            return 0;
        count = std::min(count, mSize - offset);
        if (!mFile.seek(offset))
            return 0;
        const int64_t n = mFile.read(out, count);
        if (n <= 0)
            return 0;
        mRead += n;
        return n;
    }
    int64_t BytesRead() const override { return mRead; }

private:
    // Mutable because the const Read() moves the file position; two threads must not read through
    // one object at the same time.
    mutable QFile mFile;
    int64_t mSize = 0;
    mutable int64_t mRead = 0;
};

} // namespace

QByteArray JPEGBytes::Read(int64_t offset, int64_t count) const
{
    if (offset < 0 || offset >= Size() || count <= 0)
        return QByteArray();
    count = std::min(count, Size() - offset);
    // The memory starts out unset, so the truncation below is needed to drop whatever a short read
    // did not fill.
    QByteArray out(qsizetype(count), Qt::Uninitialized);
    const int64_t n = Read(offset, out.data(), count);
    out.truncate(qsizetype(std::max<int64_t>(n, 0)));
    return out;
}

std::shared_ptr<const JPEGBytes> JPEGBytes::FromMemory(const QByteArray& data)
{
    return std::make_shared<MemoryBytes>(data);
}

std::shared_ptr<const JPEGBytes> JPEGBytes::FromFile(const QString& path)
{
    if (path.isEmpty() || !QFileInfo(path).isFile())
        return nullptr;
    auto bytes = std::make_shared<FileBytes>(path);
    if (!bytes->Open())
        return nullptr;
    return bytes;
}

// Holds a reference, not a share: the JPEGBytes must outlive the window.
JPEGByteWindow::JPEGByteWindow(const JPEGBytes& bytes)
    : mBytes(bytes), mDirect(bytes.Direct()), mSize(bytes.Size())
{
}

bool JPEGByteWindow::Load(int64_t pos)
{
    if (pos < 0 || pos >= mSize)
        return false;
    if (pos >= mStart && pos < mStart + mBuffer.size())
        return true;
    // Reads start exactly at `pos` and double from 4096 to 8192 to 16384 bytes, then stay there. A
    // failed read leaves the buffer empty, so the next call tries again.
    mBuffer = mBytes.Read(pos, mNextRead);
    mNextRead = std::min(mNextRead * 2, kWindowSize);
    mStart = pos;
    return !mBuffer.isEmpty();
}

int JPEGByteWindow::At(int64_t pos)
{
    if (pos < 0 || pos >= mSize)
        return -1;
    // Without the unsigned cast, a 0xFF byte would come out as -1 where char is signed, the same
    // as "outside the data".
    if (mDirect)
        return uint8_t(mDirect[pos]);
    if (!Load(pos))
        return -1;
    return uint8_t(mBuffer[qsizetype(pos - mStart)]);
}

int64_t JPEGByteWindow::Find(uint8_t value, int64_t from, int64_t end)
{
    from = std::max<int64_t>(from, 0);
    end = std::min(end, mSize);
    while (from < end) {
        if (mDirect) {
            const void* hit = std::memchr(mDirect + from, value, size_t(end - from));
            return hit ? static_cast<const char*>(hit) - mDirect : -1;
        }
        if (!Load(from))
            return -1;
        const char* chunk = mBuffer.constData();
        const int64_t begin = from - mStart;
        // The end of the search within this buffer. With end 5000 and 4096 bytes loaded from 0,
        // the first turn searches 4096 bytes, and the second loads from 4096 and searches the
        // remaining 904.
        const int64_t stop = std::min(end, mStart + int64_t(mBuffer.size())) - mStart;
        const void* hit = std::memchr(chunk + begin, value, size_t(stop - begin));
        if (hit)
            return mStart + (static_cast<const char*>(hit) - chunk);
        from = mStart + stop;
    }
    return -1;
}
