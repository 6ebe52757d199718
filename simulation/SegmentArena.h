#pragma once
// Memory for a run's motion segments. An endless program may close a segment on nearly every
// line, up to the segment bound: a hundred thousand segments of some 700 bytes, made one by one
// and all kept until the run goes. Taken one at a time from the ordinary allocator, most of the
// analysis time would go into the first touch of each 4 KB page; the arena hands them out of
// growing blocks instead, the large ones in huge pages (FrameMemory). A segment's memory is not
// given back on its own: the arena goes when the last segment made from it goes, since each
// segment's allocator holds the arena. Used from one thread (the event loop's).

#include <cstddef>
#include <memory>
#include <vector>

class SegmentArena {
public:
    SegmentArena() = default;
    ~SegmentArena();
    SegmentArena(const SegmentArena&) = delete;
    SegmentArena& operator=(const SegmentArena&) = delete;

    /// Memory for `bytes` at the given alignment (a power of two, at most that of max_align_t);
    /// throws std::bad_alloc when there is no memory.
    void* Allocate(std::size_t bytes, std::size_t alignment);

private:
    struct Block {
        void* start;
        std::size_t bytes;
    };
    std::vector<Block> mBlocks;
    std::size_t mNextBlockBytes = std::size_t(64) << 10;
    std::byte* mFree = nullptr; ///< the unused rest of the newest block
    std::size_t mFreeBytes = 0;
};

/// An allocator over a shared SegmentArena, for std::allocate_shared.
template <class T>
class SegmentAllocator {
public:
    using value_type = T;
    explicit SegmentAllocator(std::shared_ptr<SegmentArena> arena) noexcept
        : mArena(std::move(arena))
    {
    }
    template <class U>
    SegmentAllocator(const SegmentAllocator<U>& other) noexcept
        : mArena(other.mArena)
    {
    }
    T* allocate(std::size_t n)
    {
        if (n > static_cast<std::size_t>(-1) / sizeof(T))
            throw std::bad_alloc();
        return static_cast<T*>(mArena->Allocate(n * sizeof(T), alignof(T)));
    }
    void deallocate(T*, std::size_t) noexcept {} // given back with the arena
    template <class U>
    bool operator==(const SegmentAllocator<U>& other) const noexcept
    {
        return mArena == other.mArena;
    }

    std::shared_ptr<SegmentArena> mArena;
};
