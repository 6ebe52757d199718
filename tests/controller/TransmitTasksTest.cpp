// The controller tasks through the real serial line and the board peer: one table from task and
// window state to the bytes sent, the sliders and boxes set, DoFinishComm and the board's state.
#include "LinkFixture.h"

#include "platform/Timer.h"

using namespace linktest;

namespace {

// One row of the table. The parameterized test skips setup and check when they are null, and a
// null start means DoComm(mode, value). Rows that set start pass their own arguments to DoComm, so
// there mode and value only describe the row.
struct TaskCase {
    const char* name;
    int32_t mode;
    int32_t value;
    // Board and window before the task.
    std::function<void(testsupport::BoardPeer&, FakeMainWindow&)> setup;
    // How the task is started (default: the two-argument form).
    std::function<void(TransmitWindow&)> start;
    // Hex text, parsed before the comparison. It must hold the complete stream including the
    // leading FA, because the test compares everything received and not just a part.
    const char* sent;                           // every byte the board receives, in order
    // Pairs of channel and value. An empty list is a real expectation: the task must not move a
    // slider.
    QList<QPair<int32_t, int32_t>> sliders;     // slider writes, in order
    int finishCalls;
    std::function<void(testsupport::BoardPeer&, FakeMainWindow&, TransmitWindow&)> check;
};

// Both ends of the range are included. Channels in skip get no entry at all, which is how a row
// states that a slider was left alone rather than set to 0.
QList<QPair<int32_t, int32_t>> SlidersFrom(int first, int last, const std::function<int(int)>& value,
                                           const QList<int>& skip = {})
{
    QList<QPair<int32_t, int32_t>> list;
    for (int c = first; c <= last; ++c)
        if (!skip.contains(c))
            list.append({c, value(c)});
    return list;
}

// Channels must lie in 0 to 23. Unlisted ones stay 0, which a move treats as no target: only 10 to
// 190 is sent, so targets 9, 10, 190, 191 and -5 on channels 0 to 4 produce frames for channels 1
// and 2 alone.
std::array<int32_t, 24> Positions(std::initializer_list<std::pair<int, int>> set)
{
    std::array<int32_t, 24> p{};
    for (const auto& [c, v] : set)
        p[static_cast<size_t>(c)] = v;
    return p;
}

// The table is built on the first call and lives until the program ends, so the size, the test
// names and the rows all come from the same list and references into it stay valid.
const std::vector<TaskCase>& Cases()
{
    // In the on, off, status and move rows, value 1 selects channels 0 to 4, value 2 selects 6 to
    // 8 and value 3 selects 12 to 14. From 5 upwards the value names a single channel as value
    // minus 5, so 24 is channel 19, sent as 13 hex.
    static const std::vector<TaskCase> cases = {
        {"ReadAllSkipsZeroPositions", 1, 0,
         [](testsupport::BoardPeer& b, FakeMainWindow&) {
             // A different position per channel makes a swapped or shifted channel visible in the
             // slider list.
             for (int c = 0; c < 24; ++c)
                 b.SetPosition(c, 40 + c);
             b.SetPosition(5, 0);
             b.SetPosition(23, 0);
         },
         nullptr,
         "FA D7 00 00 00 00 00 00 D8 00 00 00 00 00 00 D9 00 00 00 00 00 00 DA 00 00 00 00 00 00 D2 17 00",
         SlidersFrom(0, 23, [](int c) { return 40 + c; }, {5, 23}), 1,
         [](testsupport::BoardPeer&, FakeMainWindow& w, TransmitWindow& link) {
             // 24 channels less the two that read 0 gives 22; a smaller count would mean the
             // finish call came too early.
             EXPECT_EQ(w.sliderWritesAtFinish, 22); // DoFinishComm after the sliders
             EXPECT_EQ(link.TaskMaximum(), 4);
             // A position of 0 is recorded as a missing servo, while its neighbour, channel 6, is
             // still found.
             EXPECT_FALSE(link.mServo[5].mExist);
             EXPECT_EQ(link.mServo[5].mPresentAngle, 0);
             EXPECT_TRUE(link.mServo[6].mExist);
             EXPECT_EQ(link.mServo[22].mPresentAngle, 62);
         }},
        {"ReadGroupG6D", 1, 4,
         [](testsupport::BoardPeer& b, FakeMainWindow&) {
             // Positions are set on all 24 channels although group 4 covers only 18 to 23, so a
             // read that strayed outside the group would show up as extra slider writes.
             for (int c = 0; c < 24; ++c)
                 b.SetPosition(c, 60 + c);
             b.SetPosition(20, 0); // no servo: that slider keeps its value
         },
         nullptr, "FA DA 00 00 00 00 00 00 D2 17 00", SlidersFrom(18, 23, [](int c) { return 60 + c; }, {20}), 1,
         [](testsupport::BoardPeer&, FakeMainWindow&, TransmitWindow& link) { EXPECT_EQ(link.TaskMaximum(), 0); }},
        {"AllOnGroup2", 2, 2,
         [](testsupport::BoardPeer& b, FakeMainWindow&) {
             // For each channel the position is read twice, sent back as the target with E6,
             // copied to two SRAM cells with F8, and only then does E7 switch the servo on. The
             // target thus equals the present position before power arrives. F8 addresses are low
             // byte first: 26 03 is 0x0326, or 806, which is 800 plus channel 6.
             b.SetPosition(6, 0x50);
             b.SetPosition(7, 0x60);
             b.SetPosition(8, 0x70);
         },
         nullptr,
         "FA "
         "D2 06 00 D2 06 00 E6 06 50 F8 26 03 50 F8 06 03 50 E7 06 "
         "D2 07 00 D2 07 00 E6 07 60 F8 27 03 60 F8 07 03 60 E7 07 "
         "D2 08 00 D2 08 00 E6 08 70 F8 28 03 70 F8 08 03 70 E7 08",
         {}, 0,
         [](testsupport::BoardPeer& b, FakeMainWindow&, TransmitWindow& link) {
             for (int c : {6, 7, 8}) {
                 EXPECT_TRUE(b.ServoOn(c)) << c;
                 EXPECT_EQ(b.Sram(800 + c), b.Position(c)) << c;
                 EXPECT_EQ(b.Sram(768 + c), b.Position(c)) << c;
             }
             EXPECT_FALSE(link.isVisible());
             EXPECT_EQ(link.TaskMaximum(), 64);
         }},
        {"AllOnLeavesAZeroPositionOff", 2, 2,
         [](testsupport::BoardPeer& b, FakeMainWindow&) {
             b.SetPosition(6, 0x50);
             // The zero ends the work on this channel after its first read, so D2 07 00 stands
             // alone and the task goes on with channel 8.
             b.SetPosition(7, 0);   // a missing servo reads 0
             b.SetPosition(8, 0x70);
         },
         nullptr,
         "FA "
         "D2 06 00 D2 06 00 E6 06 50 F8 26 03 50 F8 06 03 50 E7 06 "
         "D2 07 00 "
         "D2 08 00 D2 08 00 E6 08 70 F8 28 03 70 F8 08 03 70 E7 08",
         {}, 0,
         [](testsupport::BoardPeer& b, FakeMainWindow&, TransmitWindow& link) {
             EXPECT_FALSE(b.ServoOn(7));
             // Cell 807 is 800 plus channel 7; it stays 0 because no F8 frame was sent for it.
             EXPECT_EQ(b.Sram(807), 0);
             EXPECT_EQ(link.SkippedChannels(), QList<int32_t>{7});
             EXPECT_TRUE(link.isVisible()); // the status line says which servo stayed off
             EXPECT_TRUE(link.Msg().contains(QLatin1String("7"))) << link.Msg().toStdString();
         }},
        {"StatusOneChannel", 4, 5 + 3,
         [](testsupport::BoardPeer& b, FakeMainWindow&) {
             // Value 5 + 3 selects channel 3 alone. F7 00 03 reads address 0x0300, which is 768,
             // and the channel then gets the same sequence as in the all-on rows.
             b.SetPosition(3, 0x64);
             b.SetSram(768, 0x11);
         },
         nullptr, "FA F7 00 03 00 D2 03 00 D2 03 00 E6 03 64 F8 23 03 64 F8 03 03 64 E7 03", {}, 0,
         [](testsupport::BoardPeer& b, FakeMainWindow&, TransmitWindow&) { EXPECT_TRUE(b.ServoOn(3)); }},
        {"StatusReadsSram768BeforeEveryChannel", 4, 1,
         [](testsupport::BoardPeer& b, FakeMainWindow&) {
             // Channel 0 writes its own position to cell 768, so the later F7 reads meet a changed
             // value; the frames that follow must keep the same pattern.
             for (int c = 0; c < 5; ++c)
                 b.SetPosition(c, 0x20 + c);
         },
         nullptr,
         "FA "
         "F7 00 03 00 D2 00 00 D2 00 00 E6 00 20 F8 20 03 20 F8 00 03 20 E7 00 "
         "F7 00 03 00 D2 01 00 D2 01 00 E6 01 21 F8 21 03 21 F8 01 03 21 E7 01 "
         "F7 00 03 00 D2 02 00 D2 02 00 E6 02 22 F8 22 03 22 F8 02 03 22 E7 02 "
         "F7 00 03 00 D2 03 00 D2 03 00 E6 03 23 F8 23 03 23 F8 03 03 23 E7 03 "
         "F7 00 03 00 D2 04 00 D2 04 00 E6 04 24 F8 24 03 24 F8 04 03 24 E7 04",
         {}, 0, nullptr},
        {"AllOffGroup0", 3, 0, nullptr, nullptr,
         "FA E8 00 E8 01 E8 02 E8 03 E8 04 E8 06 E8 07 E8 08 E8 0C E8 0D E8 0E E8 12 E8 13 E8 14 E8 15 E8 16", {}, 0,
         [](testsupport::BoardPeer&, FakeMainWindow&, TransmitWindow& link) { EXPECT_EQ(link.TaskMaximum(), 16); }},
        {"MoveGroup2SkipsNoTarget", 5, 2, nullptr,
         [](TransmitWindow& link) { link.DoComm(5, 2, Positions({{6, 120}, {7, 0}, {8, 120}})); },
         "FA E6 06 78 E6 08 78", {}, 0,
         [](testsupport::BoardPeer& b, FakeMainWindow&, TransmitWindow&) {
             EXPECT_EQ(b.Position(6), 120);
             // No E6 frame goes out for channel 7, so the board keeps the position it had before
             // the task.
             EXPECT_EQ(b.Position(7), 100);
         }},
        {"MoveSkipsTargetsOutOfRange", 5, 1, nullptr,
         [](TransmitWindow& link) { link.DoComm(5, 1, Positions({{0, 9}, {1, 10}, {2, 190}, {3, 191}, {4, -5}})); },
         "FA E6 01 0A E6 02 BE", {}, 0, nullptr},
        {"MoveRightResetWidensToTheRightLeg", 5, 3,
         [](testsupport::BoardPeer&, FakeMainWindow& w) { w.commMode = QStringLiteral("RESET_RIGHT_LIVE_MOVE"); },
         [](TransmitWindow& link) {
             // Every channel has a valid target, so only the choice of channels decides what is
             // sent: group 3 (12 to 14) plus 18 to 22.
             std::array<int32_t, 24> p{};
             p.fill(100);
             link.DoComm(5, 3, p);
         },
         "FA E6 0C 64 E6 0D 64 E6 0E 64 E6 12 64 E6 13 64 E6 14 64 E6 15 64 E6 16 64", {}, 0,
         [](testsupport::BoardPeer&, FakeMainWindow&, TransmitWindow& link) { EXPECT_EQ(link.mCommLeftRight, 2); }},
        {"MoveLeftResetWidensToTheLeftLeg", 5, 2,
         [](testsupport::BoardPeer&, FakeMainWindow& w) { w.commMode = QStringLiteral("RESET_LEFT_LIVE_MOVE"); },
         [](TransmitWindow& link) {
             // Again all targets are valid; group 2 (6 to 8) is widened by 0 to 4, and the frames
             // go out in channel order.
             std::array<int32_t, 24> p{};
             p.fill(90);
             link.DoComm(5, 2, p);
         },
         "FA E6 00 5A E6 01 5A E6 02 5A E6 03 5A E6 04 5A E6 06 5A E6 07 5A E6 08 5A", {}, 0, nullptr},
        {"LiveDriveChannel19", 5, 24, nullptr, [](TransmitWindow& link) { link.DoComm(5, 24, QStringLiteral("120")); },
         "FA E6 13 78", {}, 0, nullptr},
        {"LiveDriveChannel23", 5, 28, nullptr, [](TransmitWindow& link) { link.DoComm(5, 28, QStringLiteral("90")); },
         "FA E6 17 5A", {}, 0, nullptr},
        {"LiveDriveChannel0", 5, 5, nullptr, [](TransmitWindow& link) { link.DoComm(5, 5, QStringLiteral("100")); },
         "FA E6 00 64", {}, 0, nullptr},
        {"WriteDirections", 6, 0,
         [](testsupport::BoardPeer&, FakeMainWindow& w) {
             // One box per byte: a channel's byte is c / 8 and its bit c % 8. Box 0 gives 01 in
             // the first byte, box 9 gives 02 in the second and box 23 gives 80 in the third.
             w.boxes[0] = true;
             w.boxes[9] = true;
             w.boxes[23] = true;
         },
         nullptr,
         "FA B4 4B B0 0F 01 01 F8 E7 04 01 B4 4B B1 0F 02 02 F8 E8 04 02 B4 4B B2 0F 80 80 F8 E9 04 80", {}, 0,
         [](testsupport::BoardPeer& b, FakeMainWindow&, TransmitWindow& link) {
             // Each byte goes to internal ROM and to SRAM: B0 0F is 0x0FB0, or 4016, and E7 04 is
             // 0x04E7, or 1255.
             EXPECT_EQ(b.IntRom(4016), 0x01);
             EXPECT_EQ(b.IntRom(4017), 0x02);
             EXPECT_EQ(b.IntRom(4018), 0x80);
             EXPECT_EQ(b.Sram(1255), 0x01);
             EXPECT_EQ(b.Sram(1257), 0x80);
             EXPECT_EQ(link.TaskMaximum(), 6);
         }},
        {"ReadDirections", 7, 0,
         [](testsupport::BoardPeer& b, FakeMainWindow& w) {
             b.SetIntRom(4016, 0x01);
             b.SetIntRom(4017, 0x02);
             b.SetIntRom(4018, 0x80);
             // Starting with all boxes ticked proves that clear bits untick their boxes, not just
             // that set bits tick them.
             w.boxes.fill(true);
         },
         nullptr, "FA B3 B0 0F 00 B3 B1 0F 00 B3 B2 0F 00 B3 B2 0F 00", {}, 0,
         [](testsupport::BoardPeer&, FakeMainWindow& w, TransmitWindow& link) {
             EXPECT_EQ(w.boxWrites.size(), 24);
             for (int c = 0; c < 24; ++c)
                 EXPECT_EQ(w.boxes[static_cast<size_t>(c)], c == 0 || c == 9 || c == 23) << c;
             EXPECT_EQ(link.mDir8C, 0x80);
         }},
    };
    return cases;
}

// The parameter is an index into Cases(), not the row itself, so gtest handles a plain number.
class TaskTable : public LinkTest, public ::testing::WithParamInterface<size_t> {};

TEST_P(TaskTable, BytesSlidersAndBoard)
{
    const TaskCase& tc = Cases().at(GetParam());
    if (tc.setup)
        tc.setup(peer, *window);
    TransmitWindow* link = Link();
    if (tc.start)
        tc.start(*link);
    else
        link->DoComm(tc.mode, tc.value);
    // Stops here on a timeout, since the comparisons below would otherwise judge a half-finished
    // stream.
    ASSERT_TRUE(WaitIdle()) << tc.name;
    EXPECT_EQ(HexOf(peer.Received()), HexOf(Hex(tc.sent))) << tc.name;
    EXPECT_EQ(window->sliderWrites, tc.sliders) << tc.name;
    EXPECT_EQ(window->finishCalls, tc.finishCalls) << tc.name;
    EXPECT_TRUE(messages.asked.isEmpty()) << tc.name;
    // From here to the empty command, the link must be back at rest: port closed, read timer off
    // and nothing left to send.
    EXPECT_FALSE(link->mMcpOpen);
    EXPECT_EQ(link->ReadMotorTimer().GetMode(), platform::Timer::Mode::Off);
    EXPECT_TRUE(link->mCmd.isEmpty());
    EXPECT_EQ(peer.CutFrames(), 0);
    if (tc.check)
        tc.check(peer, *window, *link);
}

// Range leaves out its end value, so the last index is size minus 1. Row names become test names,
// so they must be unique and use only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Tasks, TaskTable, ::testing::Range<size_t>(0, Cases().size()),
                         [](const ::testing::TestParamInfo<size_t>& info) {
                             return std::string(Cases().at(info.param).name);
                         });

using TaskTest = LinkTest;

TEST_F(TaskTest, TheSideFlagWidensOnlyThePositionsCallThatAskedForIt)
{
    window->commMode = QStringLiteral("RESET_RIGHT_LIVE_MOVE");
    std::array<int32_t, 24> p{};
    p.fill(100);
    Link()->DoComm(5, 3, p);
    ASSERT_TRUE(WaitIdle());
    // Drops the first task's bytes; the second task sends its own FA. The window still reports the
    // reset mode at that point, so only the kind of call can keep the channels to 12, 13 and 14.
    peer.ClearLog();
    Link()->DoComm(3, 3); // servos off, group 3: its own channels only
    ASSERT_TRUE(WaitIdle());
    EXPECT_EQ(HexOf(peer.Received()), HexOf(Hex("FA E8 0C E8 0D E8 0E")));
}

TEST_F(TaskTest, ADirectionWriteWithoutAMainWindowSendsNothing)
{
    CloseMainWindow();
    Link()->DoComm(6, 0);
    // A fixed wait, because the test proves that nothing arrives and there is no completion to
    // wait for.
    RunFor(100);
    EXPECT_EQ(peer.ReceivedCount(), 0);
    EXPECT_FALSE(Link()->isVisible());
    EXPECT_FALSE(Link()->Busy());
}

TEST_F(TaskTest, AReadWithoutAMainWindowKeepsThePositions)
{
    peer.SetPosition(2, 77);
    CloseMainWindow();
    Link()->DoComm(1, 1);
    ASSERT_TRUE(WaitIdle());
    // The read itself completes and its result is kept in the link; only the slider writes and the
    // finish call drop out.
    EXPECT_EQ(Link()->mServo[2].mPresentAngle, 77);
    EXPECT_TRUE(window->sliderWrites.isEmpty());
    EXPECT_EQ(window->finishCalls, 0);
}

TEST_F(TaskTest, OutOfRangeArgumentsSendNothing)
{
    TransmitWindow* link = Link();
    // Each call lies just outside what is accepted: group reads end at 4, the single-channel
    // values at 28 (channel 23), and modes 8 and -1 do not exist.
    link->DoComm(1, 5);
    link->DoComm(2, 29);
    link->DoComm(5, -1);
    link->DoComm(8, 0);
    link->DoComm(-1, 0);
    // The text form drives one channel, so its values run from 5 to 28; 4 would be a group.
    link->DoComm(5, 4, QStringLiteral("100"));
    link->DoComm(5, 29, QStringLiteral("100"));
    RunFor(100);
    EXPECT_EQ(peer.ReceivedCount(), 0);
    EXPECT_FALSE(link->Busy());
}

} // namespace
