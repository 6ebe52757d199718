#pragma once
// Memory for a run's timeline. A long timeline takes tens of megabytes that are written once,
// front to back; in 4 KB pages most of the analysis time would go into the first touch of each
// page. Blocks of 2 MB and more are therefore taken straight from the system and marked for
// huge pages (where the system offers them; elsewhere they are ordinary pages). Smaller blocks
// come from the ordinary allocator.

#include <cstddef>
#include <new>

namespace FrameMemory {
/// A block of at least `bytes`; throws std::bad_alloc when there is no memory.
void* Allocate(std::size_t bytes);
/// Gives back a block from Allocate of the same size.
void Free(void* block, std::size_t bytes) noexcept;
} // namespace FrameMemory

template <class T>
class FrameAllocator {
public:
    using value_type = T;
    FrameAllocator() = default;
    template <class U>
    FrameAllocator(const FrameAllocator<U>&) noexcept
    {
    }
    T* allocate(std::size_t n)
    {
        if (n > static_cast<std::size_t>(-1) / sizeof(T))
            throw std::bad_alloc();
        return static_cast<T*>(FrameMemory::Allocate(n * sizeof(T)));
    }
    void deallocate(T* p, std::size_t n) noexcept { FrameMemory::Free(p, n * sizeof(T)); }
    template <class U>
    bool operator==(const FrameAllocator<U>&) const noexcept
    {
        return true;
    }
};
