// Every controller task under every fault of the board: a garbled echo, garbling at a rate, one
// stray byte just before a reply, a byte the board never hears, a reset. Each row asserts that the
// task ends with its message (the same however loaded the machine), that nothing it read reaches
// the window or the information fields, that no servo target went out that the user or program
// did not give, and that the same task then works on the healthy board. One seeded run per row;
// each row is a test of its own, so that the rows run side by side. The board sends at the wire's
// pace; the last rows put a stray byte at each byte of a read's last group, also with the bytes
// handed over in bursts as a USB serial adapter does, and also where the board sends the stray as
// soon as the byte is in but its true reply late, as it does for a channel with no servo.
#include "LinkFixture.h"

#include <QLineEdit>

#include <functional>

using namespace linktest;

namespace {

// The link's own reply time-out (1 s): only a machine that stalls the link for a second could
// take a reply in time for a lost one.
constexpr int kMatrixReplyMs = 1000;
constexpr int kMatrixQuietMs = 1500;
// A waiting bound that only a hang reaches.
constexpr int kHangMs = 20000;

// The board's true state.
int Truth(int channel)
{
    return 40 + 3 * channel;
}
const QByteArray kMasks = Hex("5A C3 81");
const QByteArray kControllerBytes = Hex("02 02 05 40 BE 05");
const QByteArray kChecksum = Hex("3F ED");
const QByteArray kProgram = QByteArray("ROBOT01 ") + Hex("07 06 17 0C 3A 22 00 01");

std::array<int32_t, 24> MoveTargets()
{
    std::array<int32_t, 24> p{};
    p[6] = 120;
    p[7] = 130;
    p[8] = 140;
    return p;
}

enum class Fault { GarbleEcho, GarbleRate, Stray, Drop, Reset };

// The E6 frames among the bytes the link sent, as (channel, position); the link's frames are
// always whole, so the bytes split into frames by their command byte.
QList<QPair<int, int>> SentMoves(const QByteArray& sent)
{
    auto params = [](uint8_t b) {
        switch (b) {
        case 0xF0: return 6;
        case 0xF7: case 0xF2: case 0xB3: case 0xF8: return 3;
        case 0xB4: case 0xF4: return 5;
        case 0xD2: case 0xE6: return 2;
        case 0xE7: case 0xE8: return 1;
        default: return b >= 0xD3 && b <= 0xD6 ? 8 : b >= 0xD7 && b <= 0xDB ? 6 : 0;
        }
    };
    QList<QPair<int, int>> moves;
    for (qsizetype i = 0; i < sent.size();) {
        const auto b = static_cast<uint8_t>(sent.at(i));
        const int n = params(b);
        if (b == 0xE6 && i + 2 < sent.size())
            moves.append({static_cast<uint8_t>(sent.at(i + 1)), static_cast<uint8_t>(sent.at(i + 2))});
        i += 1 + n;
    }
    return moves;
}

struct Task {
    const char* name;
    std::function<void(TransmitWindow&, FakeMainWindow&)> start;
    int echoAt;  // a received byte whose reply is an echo
    int dataAt;  // a received byte whose reply carries data, or the task's last byte
    // The targets the user or program gave (for the moves), by channel; empty: the truth.
    std::function<int(int)> target;
    // After the healthy run: what it applied is the truth.
    std::function<void(testsupport::BoardPeer&, FakeMainWindow&)> healthy;
};

void ExpectSliders(FakeMainWindow& w, int first, int last)
{
    for (int c = first; c <= last; ++c)
        EXPECT_EQ(w.sliders[static_cast<size_t>(c)], Truth(c)) << c;
    EXPECT_EQ(w.finishCalls, 1);
}

const std::vector<Task>& Tasks()
{
    static const std::vector<Task> tasks = {
        {"ReadAll", [](TransmitWindow& l, FakeMainWindow&) { l.DoComm(1, 0); }, 8, 28, nullptr,
         [](testsupport::BoardPeer&, FakeMainWindow& w) { ExpectSliders(w, 0, 23); }},
        {"ReadGroup", [](TransmitWindow& l, FakeMainWindow&) { l.DoComm(1, 2); }, 1, 7, nullptr,
         [](testsupport::BoardPeer&, FakeMainWindow& w) { ExpectSliders(w, 6, 11); }},
        // FA, then per channel D2 c 00 twice, E6 c p, two SRAM writes, E7 c (19 bytes).
        {"AllOn", [](TransmitWindow& l, FakeMainWindow&) { l.DoComm(2, 2); }, 21, 22, nullptr,
         [](testsupport::BoardPeer& b, FakeMainWindow&) {
             for (int c : {6, 7, 8}) {
                 EXPECT_TRUE(b.ServoOn(c)) << c;
                 EXPECT_EQ(b.Sram(800 + c), Truth(c)) << c;
             }
         }},
        {"AllOff", [](TransmitWindow& l, FakeMainWindow&) { l.DoComm(3, 2); }, 4, 6, nullptr,
         [](testsupport::BoardPeer& b, FakeMainWindow&) {
             for (int c : {6, 7, 8})
                 EXPECT_FALSE(b.ServoOn(c)) << c;
         }},
        // FA, F7 00 03 00, D2 07 00 twice, ...
        {"Status", [](TransmitWindow& l, FakeMainWindow&) { l.DoComm(4, 5 + 7); }, 2, 7, nullptr,
         [](testsupport::BoardPeer& b, FakeMainWindow&) { EXPECT_TRUE(b.ServoOn(7)); }},
        {"Move", [](TransmitWindow& l, FakeMainWindow&) { l.DoComm(5, 2, MoveTargets()); }, 6, 9,
         [](int c) { return MoveTargets()[static_cast<size_t>(c)]; },
         [](testsupport::BoardPeer& b, FakeMainWindow&) {
             for (int c : {6, 7, 8})
                 EXPECT_EQ(b.Position(c), MoveTargets()[static_cast<size_t>(c)]) << c;
         }},
        {"LiveMove", [](TransmitWindow& l, FakeMainWindow&) { l.DoComm(5, 5 + 9, QStringLiteral("120")); }, 2, 3,
         [](int c) { return c == 9 ? 120 : -1; },
         [](testsupport::BoardPeer& b, FakeMainWindow&) { EXPECT_EQ(b.Position(9), 120); }},
        // FA, then B4 4B lo hi d d and F8 lo hi d per mask: byte 12 is the 4B of the G8B write.
        {"WriteDirections",
         [](TransmitWindow& l, FakeMainWindow& w) {
             for (int c = 0; c < 24; ++c)
                 w.boxes[static_cast<size_t>(c)] = (static_cast<uint8_t>(kMasks.at(c / 8)) >> (c % 8)) & 1;
             l.DoComm(6, 0);
         },
         12, 16, nullptr,
         [](testsupport::BoardPeer& b, FakeMainWindow&) {
             for (int m = 0; m < 3; ++m) {
                 EXPECT_EQ(b.IntRom(4016 + m), static_cast<uint8_t>(kMasks.at(m))) << m;
                 EXPECT_EQ(b.Sram(1255 + m), static_cast<uint8_t>(kMasks.at(m))) << m;
             }
         }},
        {"ReadDirections", [](TransmitWindow& l, FakeMainWindow&) { l.DoComm(7, 0); }, 6, 12, nullptr,
         [](testsupport::BoardPeer&, FakeMainWindow& w) {
             for (int c = 0; c < 24; ++c)
                 EXPECT_EQ(w.boxes[static_cast<size_t>(c)], ((static_cast<uint8_t>(kMasks.at(c / 8)) >> (c % 8)) & 1) != 0) << c;
         }},
        // F0 00 and five bytes sent back, F7 F2 04 00, F7 F3 04 00, then F2 a 00 00 for 0 to 15.
        {"Information", [](TransmitWindow& l, FakeMainWindow&) { l.RbCmdSend("CONTROLER_INFORMATION", QByteArray()); },
         16, 78, nullptr,
         [](testsupport::BoardPeer&, FakeMainWindow&) {
             CntlrInfoWindow* info = CntlrInfoWindow::Existing();
             ASSERT_NE(info, nullptr);
             const QStringList expected = {"2", "2.5", "64K Byte", "190 Byte", "5", "3FED", "ROBOT01 ", "2007/06/23",
                                           "12:58:34", "256 Byte"};
             for (int i = 0; i < 10; ++i)
                 EXPECT_EQ(info->CtrlrEF(i)->text(), expected.at(i)) << i;
         }},
    };
    return tasks;
}

struct Row {
    int task;
    Fault fault;
};

std::string FaultName(Fault f)
{
    switch (f) {
    case Fault::GarbleEcho: return "GarbledEcho";
    case Fault::GarbleRate: return "GarbledAtARate";
    case Fault::Stray: return "StrayByte";
    case Fault::Drop: return "DroppedByte";
    case Fault::Reset: return "Reset";
    }
    return "";
}

std::vector<Row> Rows()
{
    std::vector<Row> rows;
    for (int t = 0; t < static_cast<int>(Tasks().size()); ++t)
        for (Fault f : {Fault::GarbleEcho, Fault::GarbleRate, Fault::Stray, Fault::Drop, Fault::Reset})
            rows.push_back({t, f});
    return rows;
}

// The board in its true state, with the matrix's time-outs.
class MatrixBoard : public LinkTest {
protected:
    void SetUp() override
    {
        LinkTest::SetUp();
        TransmitWindow::SetReplyTimeoutMs(kMatrixReplyMs);
        TransmitWindow::SetQuietMs(kMatrixQuietMs);
        // As with the real board: it gives up a frame cut short well after our reply time-out,
        // and well before the line's quiet time after it is over.
        peer.SetCutFrameMs(kMatrixReplyMs + kMatrixQuietMs / 3);
        for (int c = 0; c < 24; ++c)
            peer.SetPosition(c, Truth(c));
        for (int m = 0; m < 3; ++m)
            peer.SetIntRom(4016 + m, static_cast<uint8_t>(kMasks.at(m)));
        peer.SetControllerBytes(kControllerBytes);
        peer.SetSram(1266, static_cast<uint8_t>(kChecksum.at(0)));
        peer.SetSram(1267, static_cast<uint8_t>(kChecksum.at(1)));
        for (int a = 0; a < 16; ++a)
            peer.SetExtRom(a, static_cast<uint8_t>(kProgram.at(a)));
    }

    // The read just made ended as damaged in its last group, with no slider moved.
    void ExpectDamagedInTheLastGroup()
    {
        ASSERT_EQ(messages.asked.size(), 1) << "sent " << HexOf(peer.Received()).toStdString() << ", got "
                                            << HexOf(peer.Sent()).toStdString();
        EXPECT_EQ(messages.asked.at(0), TransmitWindow::kDamaged.arg(QStringLiteral("reading servos 18-23")));
        EXPECT_TRUE(window->sliderWrites.isEmpty()) << window->sliderWrites.size();
        EXPECT_EQ(window->finishCalls, 0);
    }

    // The same read again (`read` makes it), on the healthy board: it ends with no message.
    void ReadAgainOnTheHealthyBoard(const std::function<void()>& read)
    {
        peer.ClearFaults();
        messages.asked.clear();
        read();
        ASSERT_TRUE(WaitIdle(kHangMs));
        EXPECT_TRUE(messages.asked.isEmpty()) << messages.asked.value(0).toStdString();
    }

    // After a read of every servo (or of group 4), on a board whose channel 23 has no servo: the
    // read servos show their positions, and 23 the value of an empty channel.
    void ExpectTheServosAndAnEmptyChannel23(bool all)
    {
        for (int c = all ? 0 : 18; c <= 22; ++c)
            EXPECT_EQ(window->sliders[static_cast<size_t>(c)], Truth(c)) << c;
        EXPECT_EQ(window->sliders[23], 100);
        EXPECT_EQ(window->finishCalls, 1);
    }
};

class FaultMatrix : public MatrixBoard, public ::testing::WithParamInterface<Row> {
protected:
    void Inject(const Task& task, Fault fault, uint32_t seed)
    {
        switch (fault) {
        case Fault::GarbleEcho: peer.GarbleReply(task.echoAt, 0x24); break;
        case Fault::GarbleRate: peer.GarbleRate(0.3, seed); break;
        case Fault::Stray: peer.StrayBefore(task.dataAt, 0x33); break;
        case Fault::Drop: peer.DropReceived(task.dataAt); break;
        case Fault::Reset: peer.ResetAt(task.dataAt); break;
        }
    }

    // Every E6 the link sent carries a target the user or program gave (for the all-on and
    // status tasks: the servo's own position), and every servo that is on holds its true position.
    void ExpectNoForeignTarget(const Task& task)
    {
        for (const auto& [c, p] : SentMoves(peer.Received())) {
            const int given = task.target ? task.target(c) : Truth(c);
            EXPECT_EQ(p, given) << "servo " << c;
        }
        if (task.target)
            return;
        for (int c = 0; c < 24; ++c) {
            if (peer.ServoOn(c)) {
                EXPECT_EQ(peer.Position(c), Truth(c)) << "servo " << c;
            }
        }
    }
};

TEST_P(FaultMatrix, EndsWithAMessageAppliesNothingAndTheNextTaskWorks)
{
    const Row row = GetParam();
    const Task& task = Tasks().at(static_cast<size_t>(row.task));
    Inject(task, row.fault, 1000u + static_cast<uint32_t>(row.task));

    task.start(*Link(), *window);
    ASSERT_TRUE(WaitIdle(kHangMs));

    TransmitWindow* link = Link();
    ASSERT_EQ(messages.asked.size(), 1) << "sent " << HexOf(peer.Received()).toStdString();
    const QString message = messages.asked.at(0);
    if (row.fault == Fault::Drop || row.fault == Fault::Reset) {
        EXPECT_EQ(message, TransmitWindow::kNotAnswering);
    } else {
        EXPECT_TRUE(message.startsWith(QStringLiteral("The controller's answer was damaged while ")))
            << message.toStdString();
    }
    if (task.name == std::string("WriteDirections") && row.fault != Fault::GarbleRate) {
        EXPECT_TRUE(messages.explanations.at(0).contains(QStringLiteral("read the directions back")))
            << messages.explanations.at(0).toStdString();
    }
    EXPECT_FALSE(link->Busy());
    EXPECT_FALSE(link->mMcpOpen);
    EXPECT_EQ(link->TaskValue(), 0);
    EXPECT_EQ(link->TaskMaximum(), 0);

    // Nothing of what the task read was applied.
    EXPECT_TRUE(window->sliderWrites.isEmpty());
    EXPECT_TRUE(window->boxWrites.isEmpty());
    EXPECT_EQ(window->finishCalls, 0);
    EXPECT_EQ(CntlrInfoWindow::Existing(), nullptr);
    ExpectNoForeignTarget(task);

    // The same task on the healthy board.
    peer.ClearFaults();
    for (int c = 0; c < 24; ++c)
        peer.SetPosition(c, Truth(c));
    messages.asked.clear();
    peer.ClearLog();
    task.start(*Link(), *window);
    ASSERT_TRUE(WaitIdle(kHangMs));
    EXPECT_TRUE(messages.asked.isEmpty()) << messages.asked.value(0).toStdString();
    ExpectNoForeignTarget(task);
    task.healthy(peer, *window);
}

INSTANTIATE_TEST_SUITE_P(EveryTaskEveryFault, FaultMatrix, ::testing::ValuesIn(Rows()),
                         [](const ::testing::TestParamInfo<Row>& info) {
                             return std::string(Tasks().at(static_cast<size_t>(info.param.task)).name) + "_" +
                                    FaultName(info.param.fault);
                         });

// A stray byte at each byte of the last group of a read of all servos (D8 and its six replies,
// received bytes 22 to 28), on the wire's pace, with and without the adapter's bursts. The stray
// is a position a servo can hold, so only where and when it comes can give it away.
struct StrayRow {
    int at;
    int burstUs;
};

class StrayInLastGroup : public MatrixBoard, public ::testing::WithParamInterface<StrayRow> {};

std::vector<StrayRow> StrayRows()
{
    std::vector<StrayRow> rows;
    for (int burst : {0, 8000})
        for (int at = 22; at <= 28; ++at)
            rows.push_back({at, burst});
    return rows;
}

TEST_P(StrayInLastGroup, EndsDamagedAndNoSliderShowsTheStray)
{
    const StrayRow row = GetParam();
    peer.SetBurstUs(row.burstUs);
    peer.StrayBefore(row.at, 64);
    Link()->DoComm(1, 0);
    ASSERT_TRUE(WaitIdle(kHangMs));
    ASSERT_NO_FATAL_FAILURE(ExpectDamagedInTheLastGroup());

    // The same read on the healthy board, in bursts or not.
    ASSERT_NO_FATAL_FAILURE(ReadAgainOnTheHealthyBoard([&] { Link()->DoComm(1, 0); }));
    ExpectSliders(*window, 0, 23);
}

INSTANTIATE_TEST_SUITE_P(PacedRows, StrayInLastGroup, ::testing::ValuesIn(StrayRows()),
                         [](const ::testing::TestParamInfo<StrayRow>& info) {
                             return std::string(info.param.burstUs > 0 ? "Bursts" : "Paced") + "_Byte" +
                                    std::to_string(info.param.at);
                         });

// A stray byte sent as soon as a byte of the last group is in, while the true reply comes late: the
// last channel (23) has no servo, and the board takes its time (12 ms) to probe it, so the true
// reply to the read's last byte trails every earlier one. A read of all servos and a read of group
// 4; at the wire's pace with no adapter (a built-in port), and in an adapter's 4 ms bursts with
// the link told so. The strays: 5A, 00, a position, FF, and the echo at the command byte.
struct SlowProbeRow {
    bool all;
    int at;
    int burstUs;
    uint8_t stray;
};

class StrayThenSlowProbe : public MatrixBoard, public ::testing::WithParamInterface<SlowProbeRow> {
protected:
    void Read(const SlowProbeRow& row) { Link()->DoComm(1, row.all ? 0 : 4); }
};

std::vector<SlowProbeRow> SlowProbeRows()
{
    const uint8_t kinds[] = {0x5A, 0x00, 0x40, 0xFF}; // the last byte gets a position
    std::vector<SlowProbeRow> rows;
    for (bool all : {true, false})
        for (int burst : {0, 4000})
            for (int i = 0; i < 7; ++i) {
                const int at = (all ? 22 : 1) + i; // DA, then channels 18 to 23
                rows.push_back({all, at, burst, i == 0 ? uint8_t{0xDA} : kinds[i % 4]});
            }
    return rows;
}

TEST_P(StrayThenSlowProbe, EndsDamagedAndNoSliderShowsAShiftedValue)
{
    const SlowProbeRow row = GetParam();
    peer.SetPosition(23, 0);
    peer.SetEmptyProbeUs(12000);
    peer.SetBurstUs(row.burstUs);
    TransmitWindow::SetAdapterBurstMs(row.burstUs / 1000);
    peer.StrayOnArrival(row.at, row.stray);
    Read(row);
    ASSERT_TRUE(WaitIdle(kHangMs));
    ASSERT_NO_FATAL_FAILURE(ExpectDamagedInTheLastGroup());

    // The same read on the healthy board, whose channel 23 still takes its time.
    ASSERT_NO_FATAL_FAILURE(ReadAgainOnTheHealthyBoard([&] { Read(row); }));
    ExpectTheServosAndAnEmptyChannel23(row.all);
}

INSTANTIATE_TEST_SUITE_P(LateRows, StrayThenSlowProbe, ::testing::ValuesIn(SlowProbeRows()),
                         [](const ::testing::TestParamInfo<SlowProbeRow>& info) {
                             return std::string(info.param.all ? "ReadAll" : "ReadGroup4") +
                                    (info.param.burstUs > 0 ? "_Bursts" : "_Paced") + "_Byte" +
                                    std::to_string(info.param.at);
                         });

// Two strays: one sent as soon as the read's last byte is in, while the board probes channel 23
// (no servo) for a quarter of a second, and an FA as soon as the first byte of the closing query
// is in, where the echo of a closing FA would be awaited. The read's last true reply then trails
// everything the link has taken, long after any quiet wait; the closing query's own echoes give
// the shift away however late it comes. At
// the wire's pace with no adapter (the quiet wait after the query is a few byte times), and in
// 4 ms bursts with the link told so.
struct TwoStrayRow {
    bool all;
    int burstUs;
};

class TwoStraysThenSlowProbe : public MatrixBoard, public ::testing::WithParamInterface<TwoStrayRow> {};

TEST_P(TwoStraysThenSlowProbe, EndsDamagedAndNoSliderShowsAShiftedValue)
{
    const TwoStrayRow row = GetParam();
    peer.SetPosition(23, 0);
    peer.SetEmptyProbeUs(250000);
    peer.SetBurstUs(row.burstUs);
    TransmitWindow::SetAdapterBurstMs(row.burstUs / 1000);
    const int last = row.all ? 28 : 7; // the read's last byte; the closing query follows
    peer.StrayOnArrival(last, 0x40);
    peer.StrayOnArrival(last + 1, 0xFA);
    Link()->DoComm(1, row.all ? 0 : 4);
    ASSERT_TRUE(WaitIdle(kHangMs));
    ASSERT_NO_FATAL_FAILURE(ExpectDamagedInTheLastGroup());

    // The same read on the healthy board, whose channel 23 still takes its time.
    ASSERT_NO_FATAL_FAILURE(ReadAgainOnTheHealthyBoard([&] { Link()->DoComm(1, row.all ? 0 : 4); }));
    ExpectTheServosAndAnEmptyChannel23(row.all);
}

INSTANTIATE_TEST_SUITE_P(FaAtTheEchosPlace, TwoStraysThenSlowProbe,
                         ::testing::Values(TwoStrayRow{true, 0}, TwoStrayRow{false, 0}, TwoStrayRow{true, 4000},
                                           TwoStrayRow{false, 4000}),
                         [](const ::testing::TestParamInfo<TwoStrayRow>& info) {
                             return std::string(info.param.all ? "ReadAll" : "ReadGroup4") +
                                    (info.param.burstUs > 0 ? "_Bursts" : "_Paced");
                         });

} // namespace
