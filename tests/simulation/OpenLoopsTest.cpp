// The open FOR loops of an analysis: one per FOR line, the newest of each name found at once,
// and the order from the oldest to the newest kept through every change.
#include "simulation/OpenLoops.h"

#include <gtest/gtest.h>

#include <string>

namespace {

ForNextRoboAction LoopNamed(const char* name, int32_t startLine)
{
    ForNextRoboAction loop;
    loop.mName = QString::fromLatin1(name);
    loop.mStartLine = startLine;
    return loop;
}

std::string Order(const OpenLoops& loops)
{
    std::string order;
    for (const ForNextRoboAction& loop : loops.InOrder())
        order += loop.mName.toStdString() + std::to_string(loop.mStartLine) + " ";
    return order;
}

TEST(OpenLoopsTest, OpenCloseAndReopen)
{
    // FOR lines 0..4; names 0 "I" and 1 "J".
    OpenLoops loops(5, 2);
    EXPECT_EQ(loops.Newest(0), -1);
    EXPECT_EQ(loops.Newest(7), -1); // a name no FOR line has
    loops.Open(0, 0, LoopNamed("I", 10));
    loops.Open(1, 1, LoopNamed("J", 11));
    loops.Open(2, 0, LoopNamed("I", 12));
    EXPECT_EQ(Order(loops), "I10 J11 I12 ");
    EXPECT_EQ(loops.Newest(0), 2);
    EXPECT_EQ(loops.Newest(1), 1);

    // Reopening the oldest moves it to the newest place, once.
    loops.Open(0, 0, LoopNamed("I", 10));
    EXPECT_EQ(Order(loops), "J11 I12 I10 ");
    EXPECT_EQ(loops.Newest(0), 0);

    // Closing the newest I shows the older I again.
    loops.Close(0);
    EXPECT_EQ(loops.Newest(0), 2);
    EXPECT_EQ(Order(loops), "J11 I12 ");

    // Closing from the middle and closing what is closed already.
    loops.Close(2);
    loops.Close(2);
    EXPECT_EQ(loops.Newest(0), -1);
    EXPECT_EQ(Order(loops), "J11 ");
    loops.Close(1);
    EXPECT_EQ(Order(loops), "");
    EXPECT_EQ(loops.Newest(1), -1);

    // Empty again, it takes loops as at the start.
    loops.Open(4, 1, LoopNamed("J", 14));
    loops.Open(3, 1, LoopNamed("J", 13));
    EXPECT_EQ(Order(loops), "J14 J13 ");
    EXPECT_EQ(loops.Newest(1), 3);
    EXPECT_EQ(loops.Loop(4).mStartLine, 14);
}

} // namespace
