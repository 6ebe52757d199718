// How long a read of all 24 servo positions takes against a board that answers at wire speed,
// and how long a stop takes when the board has gone silent inside a frame or the line takes no
// bytes.
#include "controller/SerialPortList.h"
#include "controller/TransmitWindow.h"
#include "menus/ControllerSeam.h"
#include "menus/ZylRobo.h"
#include "shared/ZylAction.h"
#include "support/BoardPeer.h"
#include "support/FakeServices.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QWidget>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

// A byte takes 1.04 ms on a 9600-baud wire (ten bits): the link's byte out, then the reply back.
constexpr int kWireByteUs = 1042;

class FixedPorts : public SerialPortList {
public:
    QList<SerialPortInfo> Ports() override { return ports; }
    QList<SerialPortInfo> ports;
};

class Window : public QWidget, public LinkWindowSide {
public:
    void SetServoSlider(int32_t, int32_t) override { ++sliders; }
    bool ServoBox(int32_t) const override { return false; }
    void SetServoBox(int32_t, bool) override {}
    QString CommMode() const override { return QString(); }
    void DoFinishComm() override { ++finished; }
    int sliders = 0;
    int finished = 0;
};

// The link on a pseudo-terminal whose board peer answers at the wire's pace, with one window
// to take what it reads; everything put back at the end.
struct PacedBoard {
    PacedBoard()
    {
        if (!peer.Ok())
            return;
        peer.SetPacingUs(kWireByteUs);
        ports.ports = {SerialPortInfo(QStringLiteral("ttyZYL0"), peer.SlavePath(), peer.SlavePath())};
        old = SerialPortList::Install(&ports);
        ZylAction::gPortInfo = std::make_shared<SerialPortInfo>(QStringLiteral("ttyZYL0"), QString(), QString());
        id = ZylRobo::AddActiveWindow(&window);
        link = TransmitWindow::Instance();
    }
    ~PacedBoard()
    {
        if (!peer.Ok())
            return;
        delete link;
        ZylRobo::RemoveActiveWindow(id);
        ZylRobo::ReleaseActiveWindows();
        ZylAction::gPortInfo.reset();
        SerialPortList::Install(old);
    }
    testsupport::ScopedServices services;
    testsupport::BoardPeer peer;
    FixedPorts ports;
    SerialPortList* old = nullptr;
    Window window;
    int32_t id = 0;
    TransmitWindow* link = nullptr;
};

// Argument: the burst latency of the line's adapter in ms (0: none, as a built-in port or this
// pseudo-terminal; 16: a USB adapter at its slowest).
void BM_ReadAllServosAtWireSpeed(benchmark::State& state)
{
    PacedBoard board;
    if (!board.peer.Ok()) {
        state.SkipWithError("no pseudo-terminal");
        return;
    }
    TransmitWindow::SetAdapterBurstMs(static_cast<int>(state.range(0)));
    TransmitWindow* link = board.link;
    board.peer.ClearLog();
    for (auto _ : state) {
        link->DoComm(1, 0);
        while (link->Busy())
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }
    if (board.window.finished != static_cast<int>(state.iterations()))
        state.SkipWithError("a read did not finish");
    // The bytes the link really sent for one read (the stop byte, four group reads and the
    // closing query), each answered by one byte.
    const double bytes = static_cast<double>(board.peer.Received().size()) / static_cast<double>(state.iterations());
    state.counters["bytes_each_way"] = bytes;
    state.counters["wire_ms"] = 2.0 * bytes * kWireByteUs / 1000.0;
    state.counters["goal_ms"] = 1.5 * 2.0 * bytes * kWireByteUs / 1000.0;

    TransmitWindow::SetAdapterBurstMs(-1);
}
BENCHMARK(BM_ReadAllServosAtWireSpeed)->Arg(0)->Arg(16)->Unit(benchmark::kMillisecond)->Iterations(20)->UseRealTime();

// Force Disconnect two bytes into a group read whose board has gone silent: the rest of the frame
// goes out at the wire's pace (six bytes, two byte times each: about 12.5 ms), never waiting for
// the replies (one second each).
void BM_StopWithASilentBoard(benchmark::State& state)
{
    PacedBoard board;
    testsupport::BoardPeer& peer = board.peer;
    if (!peer.Ok()) {
        state.SkipWithError("no pseudo-terminal");
        return;
    }
    TransmitWindow::SetQuietMs(0);

    TransmitWindow* link = board.link;
    for (auto _ : state) {
        state.PauseTiming();
        peer.ClearFaults();
        const int before = peer.ReceivedCount();
        peer.LoseReplies(before + 2, 100); // silent from the second byte of the D7 frame on
        link->DoComm(1, 0);
        while (peer.ReceivedCount() < before + 3)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 1);
        state.ResumeTiming();
        link->FoceClose_Action();
    }
    TransmitWindow::SetQuietMs(2000);
}
BENCHMARK(BM_StopWithASilentBoard)->Unit(benchmark::kMillisecond)->Iterations(10)->UseRealTime();

// Force Disconnect inside a group read as soon as the line has stopped taking bytes (a stuck
// adapter), while the link awaits a reply and before any write has waited for the line: the rest
// of the frame's writes and the close wait for it once, within one allowance. Goal: the window
// blocks at most 0.4 s in all.
void BM_StopOnALineThatTakesNoBytes(benchmark::State& state)
{
    TransmitWindow::SetQuietMs(0);
    for (auto _ : state) {
        state.PauseTiming();
        // A fresh board each time: the last one was left inside its frame.
        auto board = std::make_unique<PacedBoard>();
        testsupport::BoardPeer& peer = board->peer;
        if (!peer.Ok()) {
            state.SkipWithError("no pseudo-terminal");
            break;
        }
        peer.SetReplyDelayUs(400000); // the link is still waiting for a reply when the stop comes
        TransmitWindow* link = board->link;
        link->DoComm(1, 0);
        while (peer.ReceivedCount() < 3)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 1);
        peer.SetLineStuck(true);
        state.ResumeTiming();
        link->FoceClose_Action();
        state.PauseTiming();
        peer.SetLineStuck(false);
        board.reset();
        state.ResumeTiming();
    }
    state.counters["goal_ms"] = 400;
    TransmitWindow::SetQuietMs(2000);
}
BENCHMARK(BM_StopOnALineThatTakesNoBytes)->Unit(benchmark::kMillisecond)->Iterations(5)->UseRealTime();

} // namespace
