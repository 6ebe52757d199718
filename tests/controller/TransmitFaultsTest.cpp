// A silent, slow, babbling or vanishing board, requests while the line is busy, live drive
// during a task and the user's stops: the link never hangs, never leaves a half frame on the
// wire, says what happened and stays usable.
#include "LinkFixture.h"

#include "platform/Timer.h"
#include "shared/ZylActionTexts.h"
#include "widgets/MyPicBtnClass.h"

#include <QCloseEvent>
#include <QElapsedTimer>
#include <QThread>
#include <QTimer>
#include <QProgressBar>

#include <vector>

using namespace linktest;

namespace {

const char* kReadAll = "FA D7 00 00 00 00 00 00 D8 00 00 00 00 00 00 D9 00 00 00 00 00 00 DA 00 00 00 00 00 00 D2 17 00"; // the closing query last

class FaultTest : public LinkTest {
protected:
    // The link after a failed exchange: nothing under way, port closed, timer off, window shown
    // with the status, one message box.
    void ExpectEndedWithMessage(const QString& status, const QString& message)
    {
        TransmitWindow* link = TransmitWindow::Existing();
        ASSERT_NE(link, nullptr);
        EXPECT_FALSE(link->Busy());
        EXPECT_FALSE(link->mMcpOpen);
        EXPECT_EQ(link->ReadMotorTimer().GetMode(), platform::Timer::Mode::Off);
        EXPECT_TRUE(link->isVisible());
        EXPECT_EQ(link->Msg(), status);
        ASSERT_EQ(messages.asked.size(), 1);
        EXPECT_EQ(messages.asked.at(0), message);
        EXPECT_EQ(messages.icons.at(0), platform::MessageService::Icon::Stop);
    }

    // A full read of all servos works (positions 30 + channel).
    void ExpectReadWorks()
    {
        for (int c = 0; c < 24; ++c)
            peer.SetPosition(c, 30 + c);
        peer.ClearLog();
        window->sliderWrites.clear();
        Link()->DoComm(1, 0);
        ASSERT_TRUE(WaitIdle());
        EXPECT_EQ(HexOf(peer.Received()), HexOf(Hex(kReadAll)));
        ASSERT_EQ(window->sliderWrites.size(), 24);
        for (int c = 0; c < 24; ++c)
            EXPECT_EQ(window->sliders[static_cast<size_t>(c)], 30 + c) << c;
    }
};

TEST_F(FaultTest, SilentAtTheFirstByte)
{
    peer.SetSilent(true);
    Link()->DoComm(1, 0);
    ASSERT_TRUE(WaitIdle());
    EXPECT_EQ(HexOf(peer.Received()), QStringLiteral("FA"));
    ExpectEndedWithMessage(TransmitWindow::kNoResponse, TransmitWindow::kNotAnswering);
    EXPECT_TRUE(window->sliderWrites.isEmpty());
    EXPECT_EQ(window->finishCalls, 0);

    peer.SetSilent(false);
    ExpectReadWorks();
}

TEST_F(FaultTest, SilentMidFrameTheFrameIsCompletedThenALaterReadWorks)
{
    // Bytes: FA (0), D7 (1), 00 (2), 00 (3) ...: the replies to two bytes of the D7 frame are lost.
    peer.LoseReplies(3, 2);
    Link()->DoComm(1, 0);
    ASSERT_TRUE(WaitIdle());
    EXPECT_EQ(HexOf(peer.Received()), QStringLiteral("FA D7 00 00 00 00 00 00"));
    EXPECT_EQ(peer.CutFrames(), 0); // the board was never left inside a frame
    ExpectEndedWithMessage(TransmitWindow::kNoResponse, TransmitWindow::kNotAnswering);
    EXPECT_TRUE(window->sliderWrites.isEmpty());

    ExpectReadWorks();
}

TEST_F(FaultTest, LostReplyInAMemoryFrameEndsAtTheEndOfThatAddress)
{
    // INTROM read of three addresses; a reply in the second frame is lost.
    peer.LoseReplies(5, 1);
    TransmitWindow* link = Link();
    ASSERT_TRUE(link->Cmd_INTROM_READ(4016, 3));
    ASSERT_TRUE(WaitIdle());
    EXPECT_EQ(HexOf(peer.Received()), QStringLiteral("B3 B0 0F 00 B3 B1 0F 00"));
    EXPECT_FALSE(link->mMcpFinish);
    ExpectEndedWithMessage(TransmitWindow::kNoResponse, TransmitWindow::kNotAnswering);
}

TEST_F(FaultTest, TheLineStaysQuietAfterAFrameThatLostReplies)
{
    peer.SetSilent(true);
    Link()->DoComm(3, 5);
    ASSERT_TRUE(WaitIdle());
    peer.SetSilent(false);
    peer.ClearLog();
    const int before = peer.ReceivedCount();
    // At once a new task: its first byte waits for the quiet line; an unasked byte the board
    // sends meanwhile is not taken as a reply.
    for (int c = 0; c < 6; ++c)
        peer.SetPosition(c, 50 + c);
    Link()->DoComm(1, 1);
    peer.Babble(Hex("33"));
    RunFor(kQuietMs / 10);
    EXPECT_EQ(peer.ReceivedCount(), before);
    ASSERT_TRUE(WaitIdle());
    EXPECT_EQ(HexOf(peer.Received()), QStringLiteral("FA D7 00 00 00 00 00 00 D2 05 00"));
    EXPECT_EQ(window->sliderWrites, (QList<QPair<int32_t, int32_t>>{{0, 50}, {1, 51}, {2, 52}, {3, 53}, {4, 54}, {5, 55}}));
}

TEST_F(FaultTest, AByteNobodyAskedForInsideATaskEndsItAsDamaged)
{
    // Bytes next to a reply cannot be told from it: the frame is sent to its end, the task ends
    // with the damage message and nothing of the read reaches the sliders.
    for (int c = 0; c < 24; ++c)
        peer.SetPosition(c, 30 + c);
    peer.ExtraAfter(3, Hex("99")); // after the reply to the second byte of D7's frame
    Link()->DoComm(1, 0);
    ASSERT_TRUE(WaitIdle());
    EXPECT_EQ(HexOf(peer.Received()), QStringLiteral("FA D7 00 00 00 00 00 00"));
    ExpectEndedWithMessage(TransmitWindow::kDamagedStatus, TransmitWindow::kDamaged.arg(QStringLiteral("reading servos 0-5")));
    EXPECT_EQ(messages.explanations.at(0), TransmitWindow::kDamagedNothingUsed);
    EXPECT_TRUE(window->sliderWrites.isEmpty());
    EXPECT_EQ(window->finishCalls, 0);

    ExpectReadWorks();
}

TEST_F(FaultTest, AReplyThatTrailsTheLastOneIsCaughtBeforeAnythingIsApplied)
{
    // A stray byte just before the last reply of a group read is taken as that reply; the true
    // reply comes after it, when the read has ended.
    for (int c = 0; c < 6; ++c)
        peer.SetPosition(c, 30 + c);
    peer.StrayBefore(7, 0x40);
    Link()->DoComm(1, 1);
    ASSERT_TRUE(WaitIdle());
    ExpectEndedWithMessage(TransmitWindow::kDamagedStatus, TransmitWindow::kDamaged.arg(QStringLiteral("reading servos 0-5")));
    EXPECT_TRUE(window->sliderWrites.isEmpty());
    EXPECT_EQ(window->finishCalls, 0);
}

TEST_F(FaultTest, ServosOnReadsThePositionTwiceBeforeItBecomesATarget)
{
    // The position of servo 7 comes back damaged into another possible position (61 -> 29): the
    // second read disagrees, the servo is neither moved nor switched on.
    peer.SetPosition(7, 61);
    peer.GarbleReply(3, 0x20); // FA, D2, 07, [00]
    Link()->DoComm(2, 5 + 7);
    ASSERT_TRUE(WaitIdle());
    EXPECT_EQ(HexOf(peer.Received()), QStringLiteral("FA D2 07 00 D2 07 00"));
    ExpectEndedWithMessage(TransmitWindow::kDamagedStatus, TransmitWindow::kDamaged.arg(QStringLiteral("reading servo 7")));
    EXPECT_FALSE(peer.ServoOn(7));
    EXPECT_EQ(peer.Position(7), 61);
}

TEST_F(FaultTest, APositionNoServoCanHoldLeavesThatSliderAndTheOthersAreSet)
{
    // A servo pushed past its range by hand reports it; the read goes on, the channel's slider
    // stays and the status line names it.
    for (int c = 0; c < 6; ++c)
        peer.SetPosition(c, 30 + c);
    peer.SetPosition(2, 5);
    peer.SetPosition(4, 191);
    Link()->DoComm(1, 1);
    ASSERT_TRUE(WaitIdle());
    EXPECT_TRUE(messages.asked.isEmpty()) << messages.asked.value(0).toStdString();
    EXPECT_EQ(window->sliderWrites, (QList<QPair<int32_t, int32_t>>{{0, 30}, {1, 31}, {3, 33}, {5, 35}}));
    EXPECT_EQ(window->sliders[2], 100);
    EXPECT_EQ(window->sliders[4], 100);
    EXPECT_EQ(window->finishCalls, 1);
    TransmitWindow* link = Link();
    EXPECT_EQ(link->SkippedChannels(), (QList<int32_t>{2, 4}));
    EXPECT_TRUE(link->isVisible());
    EXPECT_EQ(link->Msg(), TransmitWindow::kOutOfRangeSkipped + QStringLiteral("2, 4"));
    EXPECT_FALSE(link->mMcpOpen);
}

TEST_F(FaultTest, AZeroFromAServoAnEarlierReadFoundIsNamedAndItsSliderStays)
{
    // The first read finds servos 0-5 but 3; in the second, servo 2's reply comes garbled into 0
    // and servo 5's channel has really been emptied: both are named and keep their sliders. Every
    // later read finds servo 2 again and names 5 again, which still reads 0 and keeps its slider;
    // 3, never found, is never named.
    for (int c = 0; c < 6; ++c)
        peer.SetPosition(c, 30 + c);
    peer.SetPosition(3, 0); // never a servo on channel 3
    Link()->DoComm(1, 1);
    ASSERT_TRUE(WaitIdle());
    ASSERT_EQ(window->finishCalls, 1);
    TransmitWindow* link = Link();
    EXPECT_TRUE(link->SkippedChannels().isEmpty());

    struct Round {
        const char* name;
        std::function<void()> board;
        QList<int32_t> named;
    };
    const std::vector<Round> rounds = {
        {"garbled and emptied",
         [this] {
             const int at = peer.ReceivedCount() + 2 + 2; // FA, D7, servo 0, servo 1, [servo 2]
             peer.GarbleReply(at, 32);
             peer.SetPosition(5, 0);
         },
         {2, 5}},
        {"read again", [] {}, {5}},
        {"and once more", [] {}, {5}},
    };
    for (const Round& round : rounds) {
        SCOPED_TRACE(round.name);
        window->sliders.fill(100);
        window->sliderWrites.clear();
        round.board();
        Link()->DoComm(1, 1);
        ASSERT_TRUE(WaitIdle());
        EXPECT_TRUE(messages.asked.isEmpty()) << messages.asked.value(0).toStdString();
        // As lists of values: Qt compares an empty list with memcmp on a null pointer.
        const QList<int32_t>& skipped = link->SkippedChannels();
        EXPECT_EQ(std::vector<int32_t>(skipped.begin(), skipped.end()),
                  std::vector<int32_t>(round.named.begin(), round.named.end()));
        for (int c : round.named)
            EXPECT_EQ(window->sliders[static_cast<size_t>(c)], 100) << c;
        if (!round.named.isEmpty()) {
            QStringList names;
            for (int c : round.named)
                names.append(QString::number(c));
            EXPECT_EQ(link->Msg(), TransmitWindow::kOutOfRangeSkipped + names.join(QStringLiteral(", ")));
            EXPECT_TRUE(link->isVisible());
        }
        EXPECT_EQ(window->sliders[0], 30);
        EXPECT_EQ(window->sliders[3], 100);
    }
    EXPECT_EQ(window->sliders[2], 32);
    EXPECT_EQ(window->sliders[5], 100);
}

TEST_F(FaultTest, ADirectionWriteThatEndsBeforeWritingSaysNothingWasWritten)
{
    // A byte nobody asked for comes just before the stop byte's reply: however the two are read,
    // the stop frame is damaged and the task ends before any write.
    window->boxes[0] = true;
    peer.StrayBefore(0, 0x99);
    Link()->DoComm(6, 0);
    ASSERT_TRUE(WaitIdle());
    EXPECT_EQ(HexOf(peer.Received()), QStringLiteral("FA"));
    ExpectEndedWithMessage(TransmitWindow::kDamagedStatus, TransmitWindow::kDamaged.arg(QStringLiteral("stopping the controller")));
    EXPECT_EQ(messages.explanations.at(0), TransmitWindow::kDirectionsNothingWritten);
    EXPECT_EQ(peer.IntRom(4016), 0x00);
}

TEST_F(FaultTest, ADirectionWriteThatStopsPartWaySaysWhichMasksTheBoardHolds)
{
    // FA, then B4 4B B0 0F d d, F8 E7 04 d, and the G8B ROM write: its 4B is byte 12.
    window->boxes[0] = true;
    window->boxes[9] = true;
    peer.LoseReplies(12, 1);
    Link()->DoComm(6, 0);
    ASSERT_TRUE(WaitIdle());
    ExpectEndedWithMessage(TransmitWindow::kNoResponse, TransmitWindow::kNotAnswering);
    EXPECT_EQ(messages.explanations.at(0),
              TransmitWindow::kDirectionsInPart.arg(QStringLiteral("new"), QStringLiteral("new or old"), QStringLiteral("old"),
                                                    ZylAction::kMenu_ControllerReadDirection()));
    EXPECT_EQ(peer.IntRom(4016), 0x01);
}

TEST_F(FaultTest, GarbageBetweenTasksIsDropped)
{
    peer.Babble(Hex("01 02 03 F0 FF"));
    RunFor(30);
    ExpectReadWorks();
    EXPECT_TRUE(messages.asked.isEmpty());
}

TEST_F(FaultTest, ASlowBoardStillAnswersInTime)
{
    peer.SetReplyDelayUs(kReplyTimeoutMs * 1000 / 5);
    Link()->DoComm(5, 5 + 4, QStringLiteral("150"));
    ASSERT_TRUE(WaitIdle());
    EXPECT_EQ(HexOf(peer.Received()), QStringLiteral("FA E6 04 96"));
    EXPECT_TRUE(messages.asked.isEmpty());
    EXPECT_EQ(peer.Position(4), 150);
}

// This thread held up past the reply time-out (a window painting on a loaded machine) while the
// board answered: at each of the first bytes of the read, the reply waiting on the line when the
// thread comes back counts, and the read works.
TEST_F(FaultTest, RepliesThatCameWhileTheAppWasHeldUpCount)
{
    for (int c = 0; c < 24; ++c)
        peer.SetPosition(c, 30 + c);
    qsizetype heldAt = 0;
    int holds = 0;
    QTimer holdUp;
    QObject::connect(&holdUp, &QTimer::timeout, [&] {
        // The link awaits the reply to the byte the board took last: hold this thread up until
        // the board has answered and the time-out is over, twice.
        const qsizetype received = peer.Received().size();
        if (received > heldAt && holds < 2) {
            heldAt = received;
            ++holds;
            QElapsedTimer held;
            held.start();
            while ((peer.Sent().size() < received || held.elapsed() < kReplyTimeoutMs + 300) && held.elapsed() < 20000)
                QThread::msleep(1);
        }
    });
    holdUp.start(0);
    Link()->DoComm(1, 0);
    ASSERT_TRUE(WaitIdle(20000));
    holdUp.stop();
    EXPECT_EQ(holds, 2);
    EXPECT_TRUE(messages.asked.isEmpty()) << messages.asked.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(HexOf(peer.Received()), HexOf(Hex(kReadAll)));
    ASSERT_EQ(window->sliderWrites.size(), 24);
    for (int c = 0; c < 24; ++c)
        EXPECT_EQ(window->sliders[static_cast<size_t>(c)], 30 + c) << c;
}

TEST_F(FaultTest, ABoardTooSlowEndsTheTaskWithoutAHalfFrame)
{
    peer.SetReplyDelayUs(kReplyTimeoutMs * 1000 * 3 / 2);
    Link()->DoComm(1, 2);
    ASSERT_TRUE(WaitIdle(10000));
    EXPECT_EQ(HexOf(peer.Received()).left(2), QStringLiteral("FA"));
    ExpectEndedWithMessage(TransmitWindow::kNoResponse, TransmitWindow::kNotAnswering);
    EXPECT_EQ(peer.CutFrames(), 0);
    EXPECT_TRUE(window->sliderWrites.isEmpty());
}

TEST_F(FaultTest, AHangUpMidTaskEndsTheTaskAtOnceWithAMessage)
{
    peer.HangUpAt(4);
    Link()->DoComm(1, 0);
    ASSERT_TRUE(WaitIdle());
    TransmitWindow* link = Link();
    EXPECT_FALSE(link->mMcpOpen);
    EXPECT_EQ(link->ReadMotorTimer().GetMode(), platform::Timer::Mode::Off);
    ASSERT_EQ(messages.asked.size(), 1);
    EXPECT_TRUE(messages.asked.at(0) == TransmitWindow::kLineLost)
        << messages.asked.at(0).toStdString();
    EXPECT_TRUE(window->sliderWrites.isEmpty());
}

TEST_F(FaultTest, ARequestWhileBusyIsRefusedWithABeep)
{
    peer.SetReplyDelayUs(5000);
    TransmitWindow* link = Link();
    link->DoComm(1, 0);
    ASSERT_TRUE(link->Busy());
    const int beeps = sound.beeps;
    link->DoComm(2, 0);
    std::array<int32_t, 24> p{};
    link->DoComm(5, 0, p);
    EXPECT_FALSE(link->RbCmdSend("CONTROLER_INFORMATION", QByteArray()));
    EXPECT_FALSE(link->Cmd_SERVO_SET(1, true));
    EXPECT_EQ(sound.beeps, beeps + 4);
    ASSERT_TRUE(WaitIdle());
    EXPECT_EQ(HexOf(peer.Received()), HexOf(Hex(kReadAll))); // nothing got between the frames
    EXPECT_EQ(window->finishCalls, 1);
}

TEST_F(FaultTest, LiveDriveDuringATaskSendsTheNewestTargetsAsOneMoveWhenFree)
{
    peer.SetReplyDelayUs(3000);
    TransmitWindow* link = Link();
    link->DoComm(1, 1);
    ASSERT_TRUE(link->Busy());
    const int beeps = sound.beeps;
    link->DoComm(5, 5 + 9, QStringLiteral("120"));
    link->DoComm(5, 5 + 3, QStringLiteral("110"));
    link->DoComm(5, 5 + 9, QStringLiteral("130")); // newer target of the same channel
    EXPECT_EQ(sound.beeps, beeps);
    EXPECT_EQ(link->PendingLiveTargets()[9], 130);
    ASSERT_TRUE(WaitIdle());
    EXPECT_EQ(HexOf(peer.Received()), QStringLiteral("FA D7 00 00 00 00 00 00 D2 05 00 FA E6 03 6E E6 09 82"));
    EXPECT_EQ(window->finishCalls, 1);
    EXPECT_EQ(peer.Position(9), 130);
    EXPECT_EQ(link->PendingLiveTargets()[9], 0);
}

TEST_F(FaultTest, LiveDriveWaitingBehindAReadThatFailsStillGoesOut)
{
    // The user's change waits for the line while a read runs; the read ends damaged: nothing of
    // it is used, but the change, which its slider shows, goes to the board once the line is free.
    peer.SetReplyDelayUs(3000);
    peer.StrayBefore(3, 0x33);
    TransmitWindow* link = Link();
    link->DoComm(1, 1);
    ASSERT_TRUE(link->Busy());
    link->DoComm(5, 5 + 9, QStringLiteral("120"));
    ASSERT_TRUE(WaitIdle());
    ASSERT_EQ(messages.asked.size(), 1);
    EXPECT_TRUE(window->sliderWrites.isEmpty());
    EXPECT_EQ(peer.Position(9), 120);
    EXPECT_TRUE(HexOf(peer.Received()).endsWith(QStringLiteral("FA E6 09 78"))) << HexOf(peer.Received()).toStdString();
}

TEST_F(FaultTest, LiveDriveAskedFromTheReadEndWaitsForTheLine)
{
    // The main window's slider handler drives the servo live as soon as the read sets it.
    bool sent = false;
    window->onSlider = [&](int32_t channel, int32_t value) {
        if (!sent && channel == 0) {
            sent = true;
            TransmitWindow::Existing()->DoComm(5, 5, QString::number(value + 1));
        }
    };
    peer.SetPosition(0, 80);
    Link()->DoComm(1, 1);
    ASSERT_TRUE(WaitIdle());
    EXPECT_EQ(HexOf(peer.Received()), QStringLiteral("FA D7 00 00 00 00 00 00 D2 05 00 FA E6 00 51"));
}

TEST_F(FaultTest, AStopOnALineThatTakesNoBytesDoesNotHangTheWindow)
{
    // The adapter stops taking bytes inside the D7 frame; Force Disconnect then finishes the frame
    // without waiting on each byte or on the close.
    peer.SetReplyDelayUs(8000);
    TransmitWindow* link = Link();
    link->DoComm(1, 0);
    ASSERT_TRUE(RunUntil([&] { return peer.ReceivedCount() >= 3; }));
    peer.SetLineStuck(true);
    RunFor(300); // the next byte's write waits once and runs out
    QElapsedTimer clock;
    clock.start();
    link->FoceClose_Action();
    const qint64 stopMs = clock.elapsed();
    EXPECT_FALSE(link->Busy());
    EXPECT_FALSE(link->mMcpOpen);
    // A failure guard, not a speed goal: the stop took over two seconds, waiting on every byte
    // left and on the close; bench/controller measures it against half a second.
    EXPECT_LT(stopMs, 1000);
    peer.SetLineStuck(false);
}

// The user stops a read of all servos while live-drive changes wait for the line: servo 9, last
// sent 60, and servo 3, never sent nor read since the link opened. Neither change goes out; the
// slider of 9 shows again what the servo was last sent, and a message names both servos.
TEST_F(FaultTest, AStopDropsWaitingLiveDriveAndPutsTheirSlidersBack)
{
    const std::vector<std::pair<const char*, std::function<void(TransmitWindow&)>>> stops = {
        {"Force Disconnect", [](TransmitWindow& l) { l.FoceClose_Action(); }},
        {"Shift-click", [](TransmitWindow& l) { l.TaskPB_MouseDown(true); }},
        {"close box", [](TransmitWindow& l) { l.close(); }},
    };
    for (const auto& [name, stop] : stops) {
        SCOPED_TRACE(name);
        messages.asked.clear();
        messages.explanations.clear();
        peer.SetReplyDelayUs(0);
        Link()->DoComm(5, 5 + 9, QStringLiteral("60"));
        ASSERT_TRUE(WaitIdle());
        ASSERT_EQ(peer.Position(9), 60);
        peer.SetReplyDelayUs(8000); // the stop comes inside the D7 frame
        peer.ClearLog();
        const int before = peer.ReceivedCount();
        TransmitWindow* link = Link();
        link->DoComm(1, 0);
        // The user drags both sliders; the window hands the values to the link, which is busy.
        window->sliders[9] = 120;
        window->sliders[3] = 110;
        window->sliderWrites.clear();
        link->DoComm(5, 5 + 9, QStringLiteral("120"));
        link->DoComm(5, 5 + 3, QStringLiteral("110"));
        ASSERT_TRUE(RunUntil([&] { return peer.ReceivedCount() >= before + 3; }));
        stop(*link);
        ASSERT_TRUE(RunUntil([&] {
            TransmitWindow* w = TransmitWindow::Existing();
            return !w || !w->Busy();
        }));
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        RunFor(50);
        EXPECT_EQ(HexOf(peer.Received()), QStringLiteral("FA D7 00 00 00 00 00 00"));
        EXPECT_EQ(peer.Position(9), 60);
        EXPECT_EQ(window->sliders[9], 60);
        EXPECT_EQ(window->sliderWrites, (QList<QPair<int32_t, int32_t>>{{9, 60}}));
        EXPECT_EQ(window->sliders[3], 110); // nothing known to go back to: the message says so
        ASSERT_EQ(messages.asked.size(), 1);
        EXPECT_EQ(messages.asked.at(0), TransmitWindow::kLiveNotSent.arg(QStringLiteral("3, 9")));
        EXPECT_EQ(messages.explanations.at(0),
                  TransmitWindow::kLiveSlidersBack + QLatin1Char(' ') + TransmitWindow::kLiveSlidersUnknown.arg(QStringLiteral("3")));
        EXPECT_FALSE(Link()->Busy());
        // The user's next change goes out.
        Link()->DoComm(5, 5 + 9, QStringLiteral("70"));
        ASSERT_TRUE(WaitIdle());
        EXPECT_EQ(peer.Position(9), 70);
    }
}

// The same stop before any move: nothing was waiting, so nothing is said.
TEST_F(FaultTest, AStopWithNoLiveDriveWaitingSaysNothing)
{
    peer.SetReplyDelayUs(8000);
    TransmitWindow* link = Link();
    link->DoComm(1, 0);
    ASSERT_TRUE(RunUntil([&] { return peer.ReceivedCount() >= 3; }));
    link->FoceClose_Action();
    ASSERT_TRUE(WaitIdle());
    EXPECT_TRUE(messages.asked.isEmpty());
    EXPECT_TRUE(window->sliderWrites.isEmpty());
}

// The line stops taking bytes while the link waits for a reply inside the D7 frame, and the user
// stops at once, before any write has waited: the stop waits for the line once, within one
// allowance for the rest of the frame's writes and the close.
TEST_F(FaultTest, AStopOnALineThatJustStoppedTakingBytesWaitsForItOnce)
{
    peer.SetReplyDelayUs(400000);
    TransmitWindow* link = Link();
    link->DoComm(1, 0);
    ASSERT_TRUE(RunUntil([&] { return peer.ReceivedCount() >= 3; }));
    peer.SetLineStuck(true);
    EXPECT_EQ(link->Serial().WaitsRunOut(), 0);
    QElapsedTimer clock;
    clock.start();
    link->FoceClose_Action();
    const qint64 stopMs = clock.elapsed();
    EXPECT_FALSE(link->Busy());
    EXPECT_FALSE(link->mMcpOpen);
    // Each wait that runs out blocks the window: a write's and then the close's were two.
    EXPECT_EQ(link->Serial().WaitsRunOut(), 1);
    EXPECT_LT(stopMs, 1000); // a failure guard; bench/controller measures it against 0.4 s
    peer.SetLineStuck(false);
}

struct StopCase {
    const char* name;
    std::function<void(TransmitWindow&)> stop;
    bool windowShown;
    bool windowGone;
};

TEST_F(FaultTest, StopsLetTheFrameFinishThenEndTheTask)
{
    const std::vector<StopCase> cases = {
        {"Force Disconnect", [](TransmitWindow& l) { l.FoceClose_Action(); }, false, false},
        {"Shift-click", [](TransmitWindow& l) { l.TaskPB_MouseDown(true); }, true, false},
        {"close box", [](TransmitWindow& l) { l.close(); }, false, true},
        {"quit", [](TransmitWindow& l) { delete &l; }, false, true},
    };
    for (const StopCase& c : cases) {
        SCOPED_TRACE(c.name);
        peer.ClearLog();
        const int before = peer.ReceivedCount();
        peer.SetReplyDelayUs(8000);
        TransmitWindow* link = Link();
        link->DoComm(1, 0);
        // Inside the D7 frame: FA and two bytes of it are out.
        ASSERT_TRUE(RunUntil([&] { return peer.ReceivedCount() >= before + 3; }));
        c.stop(*link);
        ASSERT_TRUE(RunUntil([&] {
            TransmitWindow* w = TransmitWindow::Existing();
            return !w || !w->Busy();
        }));
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // The board takes its time to answer, but the whole frame is on the wire.
        EXPECT_TRUE(RunUntil([&] { return peer.ReceivedCount() >= before + 8; }, 2000));
        RunFor(20);
        EXPECT_EQ(HexOf(peer.Received()), QStringLiteral("FA D7 00 00 00 00 00 00"));
        EXPECT_EQ(peer.CutFrames(), 0);
        EXPECT_TRUE(messages.asked.isEmpty());
        EXPECT_TRUE(window->sliderWrites.isEmpty());
        TransmitWindow* after = TransmitWindow::Existing();
        EXPECT_EQ(after == nullptr, c.windowGone);
        if (after) {
            EXPECT_FALSE(after->mMcpOpen);
            EXPECT_EQ(after->ReadMotorTimer().GetMode(), platform::Timer::Mode::Off);
            EXPECT_EQ(after->isVisible(), c.windowShown);
            EXPECT_EQ(after->Msg(), TransmitWindow::kDisconnected);
            // The progress bar is back at rest.
            EXPECT_EQ(after->TaskValue(), 0);
            EXPECT_EQ(after->TaskMaximum(), 0);
            EXPECT_EQ(after->TaskPB()->value(), 0);
        }
        peer.SetReplyDelayUs(0);
        // The next task runs on a fresh or rested link.
        peer.ClearLog();
        Link()->DoComm(3, 5 + 2);
        ASSERT_TRUE(WaitIdle());
        EXPECT_EQ(HexOf(peer.Received()), QStringLiteral("FA E8 02"));
    }
}

TEST_F(FaultTest, CloseAndQuitWithASilentBoardDoNotWaitForReplies)
{
    // With the real reply time-out, waiting for the six replies still due would take six seconds;
    // the frame is on the wire when the stop returns (how long it takes: bench/controller).
    TransmitWindow::SetReplyTimeoutMs(1000);
    const std::vector<std::pair<const char*, std::function<void(TransmitWindow&)>>> stops = {
        {"close box", [](TransmitWindow& l) { l.close(); }},
        {"quit", [](TransmitWindow& l) { delete &l; }},
    };
    for (const auto& [name, stop] : stops) {
        SCOPED_TRACE(name);
        peer.SetSilent(false);
        peer.ClearLog();
        const int before = peer.ReceivedCount();
        peer.LoseReplies(before + 2, 100); // silent from the second byte of the D7 frame on
        TransmitWindow* link = Link();
        link->DoComm(1, 0);
        ASSERT_TRUE(RunUntil([&] { return peer.ReceivedCount() >= before + 3; }));
        stop(*link);
        EXPECT_TRUE(peer.WaitReceived(before + 8, 5000));
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_EQ(TransmitWindow::Existing(), nullptr);
        EXPECT_EQ(HexOf(peer.Received()), QStringLiteral("FA D7 00 00 00 00 00 00"));
        EXPECT_EQ(peer.CutFrames(), 0);
        peer.ClearFaults();
    }
}

TEST_F(FaultTest, APlainClickOnTheProgressBarDoesNothing)
{
    peer.SetReplyDelayUs(3000);
    TransmitWindow* link = Link();
    link->DoComm(1, 1);
    EXPECT_FALSE(link->TaskPB_MouseDown(false));
    ASSERT_TRUE(WaitIdle());
    EXPECT_EQ(window->finishCalls, 1);
}

TEST_F(FaultTest, SerialErrorsShowErrorButNotForNoErrorOrAFailedOpen)
{
    TransmitWindow* link = Link();
    link->SetMsg(QStringLiteral("before"));
    link->MySerial_Error(QSerialPort::NoError);
    link->MySerial_Error(QSerialPort::OpenError);
    EXPECT_EQ(link->Msg(), QStringLiteral("before"));
    EXPECT_EQ(sound.beeps, 0);
    link->MySerial_Error(QSerialPort::ReadError); // while the port is closed: from an opening
    EXPECT_EQ(link->Msg(), QStringLiteral("before"));
    ASSERT_TRUE(link->RbPortOpen());
    link->MySerial_Error(QSerialPort::ReadError);
    EXPECT_EQ(link->Msg(), TransmitWindow::kError);
    EXPECT_EQ(sound.beeps, 1);
    EXPECT_FALSE(link->FoceClose()->isHidden());
}

} // namespace
