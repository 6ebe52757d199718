// Memory for the timeline: small and large blocks, and a timeline that grows across the size at
// which blocks come straight from the system keeps its frames.
#include "simulation/FrameAllocator.h"
#include "simulation/MoveValueClass.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <vector>

namespace {

TEST(FrameAllocatorTest, BlocksOfEverySizeHoldWhatIsWritten)
{
    for (std::size_t bytes : {std::size_t(0), std::size_t(1), std::size_t(4096), (std::size_t(2) << 20) - 1,
                              std::size_t(2) << 20, (std::size_t(5) << 20) + 3}) {
        auto* block = static_cast<unsigned char*>(FrameMemory::Allocate(bytes));
        ASSERT_NE(block, nullptr);
        if (bytes > 0) {
            std::memset(block, 0xA5, bytes);
            EXPECT_EQ(block[0], 0xA5);
            EXPECT_EQ(block[bytes - 1], 0xA5);
        }
        if (bytes >= (std::size_t(2) << 20))
            EXPECT_EQ(reinterpret_cast<std::uintptr_t>(block) % (std::size_t(2) << 20), 0u) << bytes;
        FrameMemory::Free(block, bytes);
    }
}

TEST(FrameAllocatorTest, GrowingTimelineKeepsItsFrames)
{
    std::vector<MoveValueClass, FrameAllocator<MoveValueClass>> frames;
    constexpr int kFrames = 20000; // about 6 MB: small blocks first, then large ones
    for (int i = 0; i < kFrames; ++i) {
        MoveValueClass& frame = frames.emplace_back(i);
        frame.mRobo[23] = i * 0.5;
    }
    ASSERT_EQ(frames.size(), static_cast<size_t>(kFrames));
    for (int i = 0; i < kFrames; i += 997) {
        EXPECT_EQ(frames[i].mLine, i);
        EXPECT_EQ(frames[i].mRobo[23], i * 0.5);
        EXPECT_EQ(frames[i].mPosition[3], -1);
    }
    frames.shrink_to_fit();
    frames.clear();
    frames.shrink_to_fit();
    EXPECT_EQ(frames.capacity(), 0u);
}

} // namespace
