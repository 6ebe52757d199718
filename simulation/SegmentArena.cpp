#include "simulation/SegmentArena.h"

#include "simulation/FrameAllocator.h"

#include <algorithm>
#include <cstdint>
#include <new>

namespace {

// Blocks double from 64 KB up to this size; from 2 MB on they lie in huge pages.
constexpr std::size_t kLargestBlock = std::size_t(16) << 20;

} // namespace

SegmentArena::~SegmentArena()
{
    for (const Block& block : mBlocks)
        FrameMemory::Free(block.start, block.bytes);
}

void* SegmentArena::Allocate(std::size_t bytes, std::size_t alignment)
{
    if (alignment == 0 || (alignment & (alignment - 1)) != 0 || alignment > alignof(std::max_align_t))
        throw std::bad_alloc();
    const auto at = reinterpret_cast<std::uintptr_t>(mFree);
    std::size_t padding = (alignment - at % alignment) % alignment;
    if (!mFree || mFreeBytes < padding || mFreeBytes - padding < bytes) {
        if (bytes > static_cast<std::size_t>(-1) / 2)
            throw std::bad_alloc();
        const std::size_t size = std::max(mNextBlockBytes, bytes);
        mBlocks.reserve(mBlocks.size() + 1); // so that a new block is never lost
        void* start = FrameMemory::Allocate(size); // aligned for any type
        mBlocks.push_back({start, size});
        mNextBlockBytes = std::min(mNextBlockBytes * 2, kLargestBlock);
        mFree = static_cast<std::byte*>(start);
        mFreeBytes = size;
        padding = 0;
    }
    void* result = mFree + padding;
    mFree += padding + bytes;
    mFreeBytes -= padding + bytes;
    return result;
}
