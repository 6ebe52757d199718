#pragma once
// The checks of one conversation with the board, free of windows, of the serial line and of the
// clock (every time is handed in, in nanoseconds of one steady clock): what the board may answer
// to the byte on the wire, whether a reply is one (in time, alone, no faster than the wire allows,
// fitting its byte), bytes nobody asked for, the first fault and the step it happened in, how
// long the line must stay quiet before read results are applied, the pace of a frame finished
// without awaiting replies, the steps of the tasks in words and what a direction write that
// stopped part-way has left in the board. TransmitWindow owns one, drives it and keeps the
// widgets, the timers and the line.

#include "controller/ControllerFrames.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <cstdint>

class LinkSession {
public:
    using Answer = ControllerFrames::Answer;

    // One byte on the wire: ten bits at 9600 baud.
    static constexpr qint64 kWireByteNs = 1'041'667;
    // A reply comes back no sooner than two byte times after its byte went out (the byte in, the
    // reply back); one that comes in under one and a half cannot be this byte's.
    static constexpr qint64 kShortestReplyNs = 3 * kWireByteNs / 2;
    // The bytes a reply that trails the one taken may come behind it, and a few more.
    static constexpr int kSettleBytes = 3;

    // A direction write that stopped part-way: %1, %2, %3 the state of G8A, G8B, G8C ("new",
    // "old", "new or old"), %4 the menu item that reads them back.
    static inline const QString kDirectionsInPart =
        QStringLiteral("The directions were written only in part. The controller now holds: G8A (servos 0-7) %1, "
                       "G8B (servos 8-15) %2, G8C (servos 16-23) %3. Please read the directions back (%4).");
    // A direction write that ended before any of it reached the controller.
    static inline const QString kDirectionsNothingWritten =
        QStringLiteral("Nothing was written: the controller still holds the directions it had.");

    // ---- The step table -----------------------------------------------------------------------
    // One row per step of a controller task, in the order the task runs them: the task (mTask),
    // the step (mCmd), the step in words ("%1" the servo, "%1-%2" a range of servos) and, for the
    // direction write, the mask the step writes (0 G8A, 1 G8B, 2 G8C; -1 none).
    // The controller tasks (mTask) by name, and the stop every task begins with.
    static inline const QString kGetServoPos = QStringLiteral("GET_SERVO_POS");
    static inline const QString kGetServoPosGroup = QStringLiteral("GET_SERVO_POS_GROUP");
    static inline const QString kServoAllOn = QStringLiteral("SERVO_ALLON");
    static inline const QString kServoAllOff = QStringLiteral("SERVO_ALLOFF");
    static inline const QString kGetServoStatus = QStringLiteral("GET_SERVO_STATUS");
    static inline const QString kMoveServoPos = QStringLiteral("MOVE_SERVO_POS");
    static inline const QString kWriteServoDirection = QStringLiteral("WRITE_SERVO_DIRECTION");
    static inline const QString kReadServoDirection = QStringLiteral("READ_SERVO_DIRECTION");
    static inline const QString kReadStop = QStringLiteral("READ(STOP)");
    // The steps (mCmd) of the tasks, each named here once: the table's rows and the task scripts
    // use these.
    static inline const QString kReadGroup = QStringLiteral("READ(GET_G6)");
    static inline const QString kReadGroupA = QStringLiteral("READ(GET_G6A)");
    static inline const QString kReadGroupB = QStringLiteral("READ(GET_G6B)");
    static inline const QString kReadGroupC = QStringLiteral("READ(GET_G6C)");
    static inline const QString kReadGroupD = QStringLiteral("READ(GET_G6D)");
    static inline const QString kReadSram768 = QStringLiteral("READ_SRAM_768");
    static inline const QString kReadServoPos = QStringLiteral("READ_SERVO_POS");
    static inline const QString kCheckServoPos = QStringLiteral("CHECK_SERVO_POS");
    static inline const QString& kMoveServoPosStep = kMoveServoPos; // the all-on step bears the move task's name
    static inline const QString kWriteSram800 = QStringLiteral("WRITE_SRAM_800");
    static inline const QString kWriteSram768 = QStringLiteral("WRITE_SRAM_768");
    static inline const QString kServoOn = QStringLiteral("SERVO_ON");
    static inline const QString kServoOff = QStringLiteral("SERVO_OFF");
    static inline const QString kMoveServo = QStringLiteral("MOVE_SERVO");
    static inline const QString kWriteRomDirectionA = QStringLiteral("WRITE_ROM_DIRECTION_G8A");
    static inline const QString kWriteRamDirectionA = QStringLiteral("WRITE_RAM_DIRECTION_G8A");
    static inline const QString kWriteRomDirectionB = QStringLiteral("WRITE_ROM_DIRECTION_G8B");
    static inline const QString kWriteRamDirectionB = QStringLiteral("WRITE_RAM_DIRECTION_G8B");
    static inline const QString kWriteRomDirectionC = QStringLiteral("WRITE_ROM_DIRECTION_G8C");
    static inline const QString kWriteRamDirectionC = QStringLiteral("WRITE_RAM_DIRECTION_G8C");
    static inline const QString kReadRomDirection = QStringLiteral("READ_ROM_DIRECTION");

    struct Step {
        QString task;
        QString name;
        QString label;
        int first;  // a range's first servo; -1: the group under way's (6 (group - 1))
        int last;   // its last servo
        int mask;
    };
    static const QList<Step>& Steps();
    // The steps of a task in order (its script).
    static QStringList Script(const QString& task);
    // The step of `task` that follows `step` in its script; after the last, the first one after
    // the stop (a task that goes through its channels one by one starts the next channel there).
    static QString NextStep(const QString& task, const QString& step);

    // Where the link is, for the words and for what the board may answer.
    struct Place {
        QByteArray exchange;     // mMcpCmd
        int memoryStep = 0;      // mMcpStep
        int32_t address = 0;     // mMcpAddr
        QByteArray directFrame;  // the direct-command frame under way
        int directIndex = 0;     // the byte of it on the wire
        bool taskUnderWay = false;
        QString task;            // mTask
        QString step;            // mCmd
        int32_t servo = 0;       // mServoNum
        int32_t group = 0;       // mCommGroup
        QByteArray closingFrame; // the closing query of a read on the wire (empty: none)
        int closingIndex = 0;    // the byte of it on the wire
    };
    // What the board may answer to the byte on the wire.
    static Answer ExpectedAnswer(const Place& place);
    // The step under way in words ("reading servo 7"), for the damage message.
    static QString StepLabel(const Place& place);
    // What a direction write that ended at `step` has left in the board: which masks are new, old
    // or either, or that nothing was written. `bytesOut`: a byte of that step's frame went out.
    static QString DirectionWriteNote(const QString& step, bool bytesOut);

    // ---- One session --------------------------------------------------------------------------
    // A task or a lone exchange begins: nothing damaged, and what comes in before its first byte
    // belongs to no one.
    void Begin();
    // The reply time-out (1 s).
    void SetReplyTimeoutNs(qint64 ns) { mReplyTimeoutNs = ns; }
    // How long the line's adapter may hold received bytes before it hands them over (a USB
    // serial adapter: up to 16 ms; none: 0).
    void SetAdapterBurstNs(qint64 ns) { mAdapterBurstNs = ns; }

    // Before a byte goes out, with `pending` bytes waiting in the input: true when the input is to
    // be dropped. Bytes waiting once the session is under way came unasked: damage.
    bool BeforeSend(qint64 pending, const QString& where);
    // The byte goes on the wire at `nowNs`; the board may answer it with `expected`. WentOut:
    // the line took it.
    void Sent(uint8_t byte, Answer expected, qint64 nowNs);
    void WentOut() { ++mExchangeBytesOut; }
    // The write of the byte has returned at `nowNs` with `pending` bytes already in: a reply comes
    // only once its byte is out, so a byte in when a quick write returns (under the shortest reply
    // time after it began) came unasked. A write held up longer cannot tell.
    void Written(qint64 pending, qint64 nowNs, const QString& where);
    // The line was looked at, at `nowNs`, while the reply was awaited, and held nothing.
    void SeenEmpty(qint64 nowNs);
    // Bytes came in, read at `nowNs`, while the reply to the last byte was awaited. They are the
    // reply unless the line was seen empty once its time-out had passed: a reply read later than
    // that only because this thread was held up (a window painting, a loaded machine) was on the
    // line in time.
    struct Taken {
        bool lost = false;   // it came after the time-out: the reply counts as lost
        uint8_t reply = 0;   // the reply (the first byte)
    };
    Taken Take(const QByteArray& bytes, qint64 nowNs, const QString& where);
    // The reply time-out has passed; otherwise the time the reply still has.
    bool TimedOut(qint64 nowNs) const { return TimeLeftNs(nowNs) <= 0; }
    qint64 TimeLeftNs(qint64 nowNs) const { return mSentAtNs + mReplyTimeoutNs - nowNs; }
    // A byte came in that nobody asked for; `underWay`: a task, an exchange or a settling wait is
    // under way and no stop was asked for.
    void Unasked(bool underWay, const QString& where);

    // The first fault of the session is the one told: damage, or a lost reply.
    void MarkDamaged(const QString& where);
    void MarkLost() { mLost = true; }
    bool Damaged() const { return mDamaged; }
    bool Lost() const { return mLost; }
    // The frame's end: the lost mark is spent.
    void FrameEnded() { mLost = false; }
    QString DamageStep() const { return mDamageStep; }

    // When the line has stayed quiet long enough after the last reply (the closing query's
    // answer, which proves the replies before it in step) for read results to be applied: a true
    // reply that trails the one taken comes a byte time later, in the adapter's
    // next burst at the latest (the wait: a few byte times and the adapter's burst latency); a
    // board that answers slower sets the longest reply time. A stray only ever comes early, so
    // nothing it sets can shorten the wait.
    qint64 SettledAtNs() const;

    // Once a stop is asked for, the rest of the frame goes out without awaiting replies.
    void SetWirePace(bool on) { mWirePace = on; }
    bool WirePace() const { return mWirePace; }
    // When the byte on the wire and its reply have had their time: the next byte may go.
    qint64 WirePaceNextNs() const { return mSentAtNs + 2 * kWireByteNs; }

    // Bytes of the exchange under way that went on the wire.
    void BeginExchange() { mExchangeBytesOut = 0; }
    int ExchangeBytesOut() const { return mExchangeBytesOut; }

private:
    bool mDamaged = false;
    bool mLost = false;
    QString mDamageStep;
    bool mFresh = false;
    bool mWirePace = false;
    uint8_t mLastSent = 0;
    Answer mExpected = Answer::Any;
    qint64 mSentAtNs = 0;
    bool mSeenEmptyAfterTimeOut = false;
    qint64 mReplyTimeoutNs = 1'000'000'000;
    qint64 mAdapterBurstNs = 0;
    qint64 mLastReplyAtNs = 0;
    qint64 mLongestReplyNs = 0;
    int mExchangeBytesOut = 0;
};
