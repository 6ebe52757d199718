#pragma once
#include <QByteArray>
#include <QString>

#include <cstdint>
#include <memory>

// The bytes a JPEGClass was built from: a block in memory or a file on disk. A file is never
// read whole: each read fetches only the bytes asked for, so a small question about a large
// file (its comment) reads a small part of it. Reads past the end give fewer bytes, never more.
class JPEGBytes {
public:
    virtual ~JPEGBytes() = default;

    // The number of bytes (for a file: its size when it was opened).
    virtual int64_t Size() const = 0;
    // Copies up to `count` bytes from `offset` into `out`; returns how many were copied (fewer
    // at the end of the data, 0 for an offset outside it).
    virtual int64_t Read(int64_t offset, char* out, int64_t count) const = 0;
    // The whole block when the bytes are in memory, else nullptr.
    virtual const char* Direct() const { return nullptr; }

    // Up to `count` bytes from `offset`, clamped to the data.
    QByteArray Read(int64_t offset, int64_t count) const;

    // Counters: how many bytes were fetched from the file so far (0 for memory).
    virtual int64_t BytesRead() const { return 0; }

    static std::shared_ptr<const JPEGBytes> FromMemory(const QByteArray& data);
    // nullptr when the path names no readable regular file.
    static std::shared_ptr<const JPEGBytes> FromFile(const QString& path);
};

// Byte access by position over a JPEGBytes, through a small window that moves along the data.
// Positions outside the data read as -1.
class JPEGByteWindow {
public:
    // The first read is small (a comment sits near the start); later ones grow to kWindowSize.
    static constexpr int64_t kFirstRead = 4 * 1024;
    static constexpr int64_t kWindowSize = 16 * 1024;

    explicit JPEGByteWindow(const JPEGBytes& bytes);

    int64_t Size() const { return mSize; }
    int At(int64_t pos);
    // The first position q in [from, end) whose byte is `value`, or -1.
    int64_t Find(uint8_t value, int64_t from, int64_t end);

private:
    bool Load(int64_t pos);

    const JPEGBytes& mBytes;
    const char* mDirect;
    int64_t mSize;
    QByteArray mBuffer;
    int64_t mStart = 0;
    int64_t mNextRead = kFirstRead;
};
