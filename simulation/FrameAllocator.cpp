/*
 * Serves small requests from malloc and large ones from mmap, and since a block does not record
 * which way it came, Free repeats the size test and the rounding on the byte count it is given.
 */
#include "simulation/FrameAllocator.h"

#include <sys/mman.h>

#include <cstdint>
#include <cstdlib>

namespace FrameMemory {

namespace {

constexpr std::size_t kHugePage = std::size_t(2) << 20;

bool IsLarge(std::size_t bytes)
{
    return bytes >= kHugePage;
}

std::size_t Rounded(std::size_t bytes)
{
    return (bytes + kHugePage - 1) / kHugePage * kHugePage;
}

} // namespace

void* Allocate(std::size_t bytes)
{
    if (!IsLarge(bytes)) {
        // malloc(0) may return null, which would be taken for a lack of memory, so one byte is
        // asked for instead.
        void* block = std::malloc(bytes == 0 ? 1 : bytes);
        if (!block)
            throw std::bad_alloc();
        return block;
    }
    // Mapped one huge page larger, so that the block can start on a huge-page boundary; the
    // parts before and after it are given back at once.
    const std::size_t size = Rounded(bytes);
    void* mapped = mmap(nullptr, size + kHugePage, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (mapped == MAP_FAILED)
        throw std::bad_alloc();
    const auto start = reinterpret_cast<std::uintptr_t>(mapped);
    // The mask works because kHugePage is a power of two. With a 4 MB block mapped at 5 MB, the
    // block starts at 6 MB, and 1 MB is unmapped on each side.
    const std::uintptr_t aligned = (start + kHugePage - 1) & ~(kHugePage - 1);
    if (aligned > start)
        munmap(mapped, aligned - start);
    const std::uintptr_t end = start + size + kHugePage;
    if (end > aligned + size)
        munmap(reinterpret_cast<void*>(aligned + size), end - (aligned + size));
#ifdef MADV_HUGEPAGE
    madvise(reinterpret_cast<void*>(aligned), size, MADV_HUGEPAGE);
#endif
    return reinterpret_cast<void*>(aligned);
}

void Free(void* block, std::size_t bytes) noexcept
{
    if (!block)
        return;
    if (!IsLarge(bytes)) {
        std::free(block);
        return;
    }
    munmap(block, Rounded(bytes));
}

} // namespace FrameMemory
