// Memory for the segments: pieces of every size stay apart and aligned across blocks, and a
// segment that outlives its run keeps its memory.
#include "SimulationFixture.h"

#include "simulation/SegmentArena.h"

#include <cstdint>
#include <cstring>
#include <vector>

using namespace simtest;

namespace {

TEST(SegmentArenaTest, PiecesStayApartAndAlignedAcrossBlocks)
{
    SegmentArena arena;
    struct Piece {
        unsigned char* at;
        std::size_t bytes;
    };
    std::vector<Piece> pieces;
    // About 20 MB: blocks from the ordinary allocator first, then huge-page ones, and one piece
    // larger than any block.
    const std::size_t sizes[] = {1, 7, 16, 700, 4096, 100'000};
    for (int i = 0; i < 1200; ++i) {
        const std::size_t bytes = sizes[i % 6];
        const std::size_t alignment = std::size_t(1) << (i % 5);
        auto* at = static_cast<unsigned char*>(arena.Allocate(bytes, alignment));
        ASSERT_EQ(reinterpret_cast<std::uintptr_t>(at) % alignment, 0u);
        std::memset(at, i % 251, bytes);
        pieces.push_back({at, bytes});
    }
    const std::size_t huge = std::size_t(20) << 20;
    auto* large = static_cast<unsigned char*>(arena.Allocate(huge, 16));
    std::memset(large, 0x5A, huge);
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        EXPECT_EQ(pieces[i].at[0], i % 251) << i;
        EXPECT_EQ(pieces[i].at[pieces[i].bytes - 1], i % 251) << i;
    }
    EXPECT_EQ(large[huge - 1], 0x5A);
    EXPECT_THROW(arena.Allocate(8, 3), std::bad_alloc);
    EXPECT_THROW(arena.Allocate(static_cast<std::size_t>(-1), 8), std::bad_alloc);
}

TEST_F(SimulationTest, SegmentOutlivesItsRun)
{
    auto run = Analyse(QStringList{"MOVE G6A,190", "MOVE G6A,120", "MOVE G6A,150"});
    ASSERT_EQ(run->mCalc.size(), 4u);
    const std::shared_ptr<MoveCalcClass> kept = run->mCalc[2];
    const std::shared_ptr<MoveCalcClass> last = run->mCalc[3];
    const std::shared_ptr<MoveCalcClass> open = run->AddMove(last, QStringLiteral("MOVE G6A,110"));
    run.reset();
    EXPECT_EQ(kept->mRoboStart[0], 190);
    EXPECT_EQ(kept->mRoboEnd[0], 120);
    EXPECT_EQ(open->mRoboStart[0], 150);
    EXPECT_EQ(open->mRoboEnd[0], 110);
}

} // namespace
