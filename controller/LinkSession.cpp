#include "controller/LinkSession.h"

#include "shared/ZylActionTexts.h"

#include <algorithm>

// ---- The step table -------------------------------------------------------------------------------

const QList<LinkSession::Step>& LinkSession::Steps()
{
    static const QList<Step> steps = [] {
        const QString stopping = QStringLiteral("stopping the controller");
        const QString servos = QStringLiteral("reading servos %1-%2");
        const QString reading = QStringLiteral("reading servo %1");
        const QString moving = QStringLiteral("moving servo %1");
        const QString storing = QStringLiteral("storing the position of servo %1");
        const QString directions = QStringLiteral("writing the directions of servos %1-%2");
        QList<Step> rows;
        const auto task = [&rows, &stopping](const QString& name) -> const QString& {
            rows << Step{name, kReadStop, stopping, 0, 0, -1}; // every task begins by stopping the board
            return name;
        };
        auto row = [&rows](const QString& of, const QString& name, const QString& label, int first = 0, int last = 0,
                           int mask = -1) { rows << Step{of, name, label, first, last, mask}; };
        row(task(kGetServoPosGroup), kReadGroup, servos, -1, 5);
        const QString& all = task(kGetServoPos);
        row(all, kReadGroupA, servos, 0, 5);
        row(all, kReadGroupB, servos, 6, 11);
        row(all, kReadGroupC, servos, 12, 17);
        row(all, kReadGroupD, servos, 18, 23);
        for (const QString& on : {kServoAllOn, kGetServoStatus}) {
            task(on);
            if (on == kGetServoStatus)
                row(on, kReadSram768, QStringLiteral("reading the status of servo %1"));
            row(on, kReadServoPos, reading);
            row(on, kCheckServoPos, reading);
            row(on, kMoveServoPosStep, moving);
            row(on, kWriteSram800, storing);
            row(on, kWriteSram768, storing);
            row(on, kServoOn, QStringLiteral("switching servo %1 on"));
        }
        row(task(kServoAllOff), kServoOff, QStringLiteral("switching servo %1 off"));
        row(task(kMoveServoPos), kMoveServo, moving);
        // Each mask is written to the internal ROM, then to its SRAM copy.
        const QString& write = task(kWriteServoDirection);
        row(write, kWriteRomDirectionA, directions, 0, 7, 0);
        row(write, kWriteRamDirectionA, directions, 0, 7, 0);
        row(write, kWriteRomDirectionB, directions, 8, 15, 1);
        row(write, kWriteRamDirectionB, directions, 8, 15, 1);
        row(write, kWriteRomDirectionC, directions, 16, 23, 2);
        row(write, kWriteRamDirectionC, directions, 16, 23, 2);
        row(task(kReadServoDirection), kReadRomDirection, QStringLiteral("reading the directions"));
        return rows;
    }();
    return steps;
}

QStringList LinkSession::Script(const QString& task)
{
    QStringList names;
    for (const Step& step : Steps())
        if (step.task == task)
            names.append(step.name);
    return names;
}

QString LinkSession::NextStep(const QString& task, const QString& step)
{
    const QStringList script = Script(task);
    const qsizetype at = script.indexOf(step);
    if (at < 0 || script.size() < 2)
        return QString();
    return script.at(at + 1 < script.size() ? at + 1 : 1);
}

// ---- Words and answers ----------------------------------------------------------------------------

LinkSession::Answer LinkSession::ExpectedAnswer(const Place& place)
{
    if (!place.closingFrame.isEmpty())
        return ControllerFrames::FrameAnswer(place.closingFrame, place.closingIndex);
    const QByteArray& e = place.exchange;
    if (e == "STATUS_COMMAND")
        return ControllerFrames::DirectAnswer(place.directFrame, place.directIndex);
    if (e == "CONTROLER_INFORMATION")
        return Answer::Any; // the acknowledgement and the controller bytes
    if (e == "SRAM_CHECKSUM")
        return ControllerFrames::MemoryAnswer(ControllerFrames::cSRAM_READ, place.memoryStep);
    if (e == "PROGRAM_INFORMATION")
        return ControllerFrames::MemoryAnswer(ControllerFrames::cEXTROM_READ, place.memoryStep);
    if (e.size() == 1)
        return ControllerFrames::MemoryAnswer(static_cast<uint8_t>(e.at(0)), place.memoryStep);
    return Answer::Any;
}

QString LinkSession::StepLabel(const Place& place)
{
    const QByteArray& e = place.exchange;
    if (e == "CONTROLER_INFORMATION")
        return QStringLiteral("reading the controller information");
    if (e == "SRAM_CHECKSUM")
        return QStringLiteral("reading the program checksum");
    if (e == "PROGRAM_INFORMATION")
        return QStringLiteral("reading the program information");
    if (!place.taskUnderWay || place.step.isEmpty())
        return e == "STATUS_COMMAND" ? QStringLiteral("sending a command")
                                     : QStringLiteral("reading or writing the memory at %1").arg(place.address);
    const Step* found = nullptr;
    for (const Step& step : Steps()) {
        if (step.name != place.step)
            continue;
        if (step.task == place.task) {
            found = &step;
            break;
        }
        if (!found)
            found = &step;
    }
    if (!found)
        return place.step;
    if (!found->label.contains(QLatin1String("%2")))
        return found->label.contains(QLatin1String("%1")) ? found->label.arg(place.servo) : found->label;
    const int first = found->first >= 0 ? found->first : 6 * (place.group - 1);
    const int last = found->first >= 0 ? found->last : first + found->last;
    return found->label.arg(first).arg(last);
}

QString LinkSession::DirectionWriteNote(const QString& step, bool bytesOut)
{
    const QString& task = kWriteServoDirection;
    const QStringList script = Script(task);
    // The step under way when the task failed: its write may or may not have reached the board,
    // unless not one byte of it went out; the steps before it have written.
    int at = static_cast<int>(script.indexOf(step));
    if (at > 0 && !bytesOut)
        --at;
    if (at <= 0)
        return kDirectionsNothingWritten;
    // A mask is old before its first write, new after its last, and either in between.
    QStringList states;
    for (int mask = 0; mask < 3; ++mask) {
        int firstWrite = -1, lastWrite = -1, i = 0;
        for (const Step& row : Steps()) {
            if (row.task != task)
                continue;
            if (row.mask == mask) {
                if (firstWrite < 0)
                    firstWrite = i;
                lastWrite = i;
            }
            ++i;
        }
        if (at < firstWrite)
            states.append(QStringLiteral("old"));
        else if (at > lastWrite)
            states.append(QStringLiteral("new"));
        else
            states.append(QStringLiteral("new or old"));
    }
    return kDirectionsInPart.arg(states.at(0), states.at(1), states.at(2), ZylAction::kMenu_ControllerReadDirection());
}

// ---- One session ------------------------------------------------------------------------------------

void LinkSession::Begin()
{
    mDamaged = false;
    mLost = false;
    mDamageStep.clear();
    mFresh = true;
    mLongestReplyNs = 0;
}

bool LinkSession::BeforeSend(qint64 pending, const QString& where)
{
    if (mWirePace || mFresh) {
        // Before the session's first byte whatever came in belongs to no one; once a stop sends
        // the rest of the frame, the replies are no longer looked at.
        mFresh = false;
        return true;
    }
    if (pending > 0) {
        // A byte nobody asked for came in since the last reply: the replies can no longer be told
        // apart. The frame is still sent to its end; the session ends there.
        MarkDamaged(where);
        return true;
    }
    return false;
}

void LinkSession::Sent(uint8_t byte, Answer expected, qint64 nowNs)
{
    mLastSent = byte;
    mExpected = expected;
    mSentAtNs = nowNs;
    mSeenEmptyAfterTimeOut = false;
}

void LinkSession::Written(qint64 pending, qint64 nowNs, const QString& where)
{
    if (pending > 0 && !mWirePace && nowNs - mSentAtNs < kShortestReplyNs)
        MarkDamaged(where);
}

void LinkSession::SeenEmpty(qint64 nowNs)
{
    if (TimedOut(nowNs))
        mSeenEmptyAfterTimeOut = true;
}

LinkSession::Taken LinkSession::Take(const QByteArray& bytes, qint64 nowNs, const QString& where)
{
    Taken taken;
    if (mSeenEmptyAfterTimeOut) {
        taken.lost = true;
        return taken;
    }
    taken.reply = bytes.isEmpty() ? 0 : static_cast<uint8_t>(bytes.at(0));
    if (mWirePace)
        return taken;
    const qint64 latencyNs = nowNs - mSentAtNs;
    mLastReplyAtNs = nowNs;
    // A reply read after the time-out was held up here, not by the board: its time says nothing
    // of how slowly the board answers.
    if (latencyNs < mReplyTimeoutNs)
        mLongestReplyNs = std::max(mLongestReplyNs, latencyNs);
    // Input was dropped before the byte went out, so the first byte in is its reply, unless a
    // byte nobody asked for came first: with more than one byte there is no telling which is the
    // reply, a byte faster than the wire allows is none, and the reply must fit its byte.
    if (bytes.size() != 1 || latencyNs < kShortestReplyNs || !ControllerFrames::AnswerFits(mExpected, mLastSent, taken.reply))
        MarkDamaged(where);
    return taken;
}

void LinkSession::Unasked(bool underWay, const QString& where)
{
    if (underWay && !mFresh && !mWirePace)
        MarkDamaged(where);
}

void LinkSession::MarkDamaged(const QString& where)
{
    if (mDamaged || mLost)
        return; // the first fault is the one told
    mDamaged = true;
    mDamageStep = where;
}

qint64 LinkSession::SettledAtNs() const
{
    return mLastReplyAtNs + std::max(kSettleBytes * kWireByteNs + mAdapterBurstNs, mLongestReplyNs);
}
