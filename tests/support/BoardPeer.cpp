/*
 * Plays a servo board at the far end of a pseudo-terminal, so that a serial link can be tested
 * without hardware. Its own thread stamps incoming bytes with their time, queues them, and handles
 * them one by one: a command byte opens a frame, parameters fill it, and the full frame changes
 * the model's memories or servos. Bytes of known commands get one reply each, which the faults can
 * alter, delay or drop. Tests call in from other threads, so model, faults and logs share one
 * mutex. Faults are keyed by the index of a received byte and must be set before that byte is
 * handled.
 */
#include "support/BoardPeer.h"

#include <algorithm>
#include <chrono>
#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <termios.h>
#include <unistd.h>

namespace testsupport {

namespace {

// Same steady clock as NowNs, so a nanosecond stamp divided by 1'000'000 can be compared with this
// value, and changes of the wall clock have no effect.
int64_t NowMs()
{
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

int64_t NowNs()
{
    using namespace std::chrono;
    return duration_cast<nanoseconds>(steady_clock::now().time_since_epoch()).count();
}

} // namespace

// The 65536-byte memories cover every 16-bit address, so lookups there need no range check. The
// internal ROM has only 4096 bytes, and each frame that touches it must test the address first.
BoardPeer::BoardPeer() : mSram(65536, 0), mIntRom(4096, 0), mExtRom(65536, 0)
{
    mController = QByteArray("\x02\x02\x05\x40\xBE\x05", 6);
    // Origin of the burst grid: bursts are handed over at whole multiples of the burst time after
    // this moment.
    mEpochNs = NowNs();
    // Start and target are equal, so every servo stands still at 100.
    mFrom.fill(100);
    mDesired.fill(100);
    char name[256] = {};
    termios raw{};
    // Raw mode keeps the terminal from echoing, translating line ends or acting on control
    // characters, each of which would spoil binary traffic.
    cfmakeraw(&raw);
    cfsetispeed(&raw, B9600);
    cfsetospeed(&raw, B9600);
    if (openpty(&mMaster, &mSlave, name, &raw, nullptr) != 0) {
        // With no terminal there is no thread and no slave path. The -1 is what Send, LineSettings
        // and the destructor test for.
        mMaster = mSlave = -1;
        return;
    }
    mSlavePath = QString::fromLocal8Bit(name);
    if (pipe(mWake) != 0) {
        // Without the pipe the thread still works, as poll skips negative descriptors, but it
        // notices a request to quit only when its wait of up to 50 ms ends.
        mWake[0] = mWake[1] = -1;
    }
    // Started last, because the thread uses the members set above at once.
    mThread = std::thread([this] { Run(); });
}

BoardPeer::~BoardPeer()
{
    // The order matters: set the flag, wake the thread out of poll, join it, and only then close
    // the descriptors it was using.
    mQuit = true;
    if (mWake[1] >= 0) {
        const char c = 'q';
        (void)!write(mWake[1], &c, 1);
    }
    if (mThread.joinable())
        mThread.join();
    for (int fd : {mMaster, mSlave, mWake[0], mWake[1]})
        if (fd >= 0)
            close(fd);
}

// ---- The board model ----------------------------------------------------------------------------

void BoardPeer::SetPosition(int channel, int value)
{
    std::lock_guard lock(mMutex);
    const auto c = static_cast<size_t>(channel);
    // Start and target are set together, so the servo jumps there without a move. A channel
    // outside the table makes at() throw.
    mFrom.at(c) = mDesired.at(c) = value;
    mMoveAt.at(c) = NowNs();
}

int BoardPeer::Position(int channel) const
{
    std::lock_guard lock(mMutex);
    return CurrentLocked(static_cast<size_t>(channel), NowNs());
}

int BoardPeer::Desired(int channel) const
{
    std::lock_guard lock(mMutex);
    return mDesired.at(static_cast<size_t>(channel));
}

void BoardPeer::SetMoveStepUs(int microseconds)
{
    std::lock_guard lock(mMutex);
    const int64_t now = NowNs();
    // Each servo is pinned where the old step time has brought it before the step changes.
    // Otherwise the time already passed would be counted again at the new speed: a servo going
    // from 100 to 200 at 1 ms a step stands at 150 after 50 ms, and a change to 2 ms would throw
    // it back to 125.
    for (size_t c = 0; c < 24; ++c)
        MoveLocked(c, mDesired[c], now);
    // Zero or less turns motion off: servos are then at their target at once.
    mStepNs = int64_t{std::max(microseconds, 0)} * 1000;
}

// The position is worked out from the start time and not stored. The caller holds the mutex. Going
// from 100 to 40 at 1 ms a step, after 2.5 ms two whole steps are done and the result is 98.
int BoardPeer::CurrentLocked(size_t channel, int64_t nowNs) const
{
    const int from = mFrom.at(channel);
    const int to = mDesired.at(channel);
    if (mStepNs <= 0 || from == to)
        return to;
    const int64_t steps = std::max<int64_t>(nowNs - mMoveAt.at(channel), 0) / mStepNs;
    const int span = std::abs(to - from);
    // Limited to the span while still 64 bits wide, so a long wait neither overshoots the target
    // nor overflows the int.
    const int done = static_cast<int>(std::min<int64_t>(steps, span));
    return from + (to > from ? done : -done);
}

void BoardPeer::MoveLocked(size_t channel, int desired, int64_t nowNs)
{
    // Must come first: it needs the old target and start time, which the next two lines overwrite.
    // A servo redirected in mid-move therefore sets off from where it is.
    mFrom.at(channel) = CurrentLocked(channel, nowNs);
    mMoveAt.at(channel) = nowNs;
    mDesired.at(channel) = desired;
}

bool BoardPeer::ServoOn(int channel) const
{
    std::lock_guard lock(mMutex);
    return mOn.at(static_cast<size_t>(channel));
}

void BoardPeer::SetSram(int address, uint8_t value)
{
    std::lock_guard lock(mMutex);
    mSram.at(static_cast<size_t>(address)) = value;
}

uint8_t BoardPeer::Sram(int address) const
{
    std::lock_guard lock(mMutex);
    return mSram.at(static_cast<size_t>(address));
}

void BoardPeer::SetIntRom(int address, uint8_t value)
{
    std::lock_guard lock(mMutex);
    mIntRom.at(static_cast<size_t>(address)) = value;
}

uint8_t BoardPeer::IntRom(int address) const
{
    std::lock_guard lock(mMutex);
    return mIntRom.at(static_cast<size_t>(address));
}

void BoardPeer::SetExtRom(int address, uint8_t value)
{
    std::lock_guard lock(mMutex);
    mExtRom.at(static_cast<size_t>(address)) = value;
}

void BoardPeer::SetControllerBytes(const QByteArray& six)
{
    std::lock_guard lock(mMutex);
    // Pads with zeros or cuts to exactly six bytes, one for each parameter of the 0xF0 frame that
    // reads them.
    mController = six.leftJustified(6, '\0', true);
}

void BoardPeer::SetInformationAck(uint8_t value)
{
    std::lock_guard lock(mMutex);
    mAck = value;
}

bool BoardPeer::Stopped() const
{
    std::lock_guard lock(mMutex);
    return mStopped;
}

int BoardPeer::CutFrames() const
{
    std::lock_guard lock(mMutex);
    return mCutFrames;
}

int BoardPeer::UnaskedBytes() const
{
    std::lock_guard lock(mMutex);
    return mUnasked;
}

// ---- Faults -------------------------------------------------------------------------------------

void BoardPeer::LoseReplies(int first, int count)
{
    std::lock_guard lock(mMutex);
    // Indices count received bytes from 0 over the peer's whole life, and ClearLog does not
    // restart them. LoseReplies(3, 2) drops the answers to bytes 3 and 4, but the board still acts
    // on both.
    for (int i = first; i < first + count; ++i)
        mLost.insert(i);
}

void BoardPeer::SetSilent(bool silent)
{
    std::lock_guard lock(mMutex);
    mSilent = silent;
}

void BoardPeer::ExtraAfter(int index, const QByteArray& bytes)
{
    std::lock_guard lock(mMutex);
    mExtra[index] = bytes;
}

void BoardPeer::WrongReply(int index, uint8_t value)
{
    std::lock_guard lock(mMutex);
    mWrong[index] = value;
}

void BoardPeer::SetReplyDelayUs(int microseconds)
{
    std::lock_guard lock(mMutex);
    mDelayUs = microseconds;
}

void BoardPeer::SetPacingUs(int microseconds)
{
    std::lock_guard lock(mMutex);
    mPaceUs = std::max(microseconds, 0);
}

void BoardPeer::SetBurstUs(int microseconds)
{
    std::lock_guard lock(mMutex);
    mBurstUs = std::max(microseconds, 0);
}

void BoardPeer::SetCutFrameMs(int ms)
{
    std::lock_guard lock(mMutex);
    mCutMs = ms;
}

void BoardPeer::HangUpAt(int index)
{
    std::lock_guard lock(mMutex);
    // The port closes once this many bytes have been handled, so the byte with this index is not
    // handled any more. A negative index means no hang-up.
    mHangUpAt = index;
}

void BoardPeer::HangUpNow()
{
    std::lock_guard lock(mMutex);
    // Makes the hang-up condition in Run true at its next pass. The pipe byte then ends a poll
    // that may be waiting.
    mHangUpAt = mCount;
    if (mWake[1] >= 0) {
        const char c = 'h';
        (void)!write(mWake[1], &c, 1);
    }
}

void BoardPeer::Babble(const QByteArray& bytes)
{
    std::lock_guard lock(mMutex);
    // Sent from the caller's thread, without pacing. The mutex keeps it from mixing with a write
    // of the peer's thread.
    Send(bytes);
    mUnasked += static_cast<int>(bytes.size());
}

void BoardPeer::GarbleReply(int index, uint8_t mask)
{
    std::lock_guard lock(mMutex);
    mGarble[index] = mask;
}

void BoardPeer::GarbleRate(double rate, uint32_t seed)
{
    std::lock_guard lock(mMutex);
    mGarbleRate = rate;
    mRandom.seed(seed);
}

void BoardPeer::StrayBefore(int index, uint8_t value)
{
    std::lock_guard lock(mMutex);
    // Goes out only together with the reply to this byte, so if that reply is lost the stray is
    // lost too. StrayOnArrival does not depend on a reply.
    mStray[index] = value;
}

void BoardPeer::StrayOnArrival(int index, uint8_t value)
{
    std::lock_guard lock(mMutex);
    mStrayOnArrival[index] = value;
}

void BoardPeer::SetEmptyProbeUs(int microseconds)
{
    std::lock_guard lock(mMutex);
    mEmptyProbeUs = std::max(microseconds, 0);
}

void BoardPeer::SetLineStuck(bool stuck)
{
    std::lock_guard lock(mMutex);
    // Suspends output on the slave side, so what the link writes waits in the terminal and does
    // not reach the peer until output is turned on again.
    if (mSlave >= 0)
        tcflow(mSlave, stuck ? TCOOFF : TCOON);
}

void BoardPeer::DropReceived(int index)
{
    std::lock_guard lock(mMutex);
    // The byte is still counted and logged, but it gets no reply and does not advance the frame.
    mDropped.insert(index);
}

void BoardPeer::ResetAt(int index)
{
    std::lock_guard lock(mMutex);
    // The byte itself is swallowed, an open frame is abandoned and all servos go off. Memories and
    // positions are kept.
    mResetAt.insert(index);
}

int BoardPeer::Resets() const
{
    std::lock_guard lock(mMutex);
    return mResets;
}

int BoardPeer::GarbledReplies() const
{
    std::lock_guard lock(mMutex);
    return mGarbled;
}

// Timing settings (delay, pacing, bursts, probe and cut time), a planned hang-up and the counters
// stay as they are. Strays already scheduled still go out.
void BoardPeer::ClearFaults()
{
    std::lock_guard lock(mMutex);
    mLost.clear();
    mSilent = false;
    mExtra.clear();
    mWrong.clear();
    mGarble.clear();
    mGarbleRate = 0.0;
    mStray.clear();
    mStrayOnArrival.clear();
    mDropped.clear();
    mResetAt.clear();
}

// ---- What passed --------------------------------------------------------------------------------

QByteArray BoardPeer::Received() const
{
    std::lock_guard lock(mMutex);
    return mReceived;
}

QByteArray BoardPeer::Sent() const
{
    std::lock_guard lock(mMutex);
    return mSent;
}

int BoardPeer::ReceivedCount() const
{
    std::lock_guard lock(mMutex);
    return mCount;
}

void BoardPeer::ClearLog()
{
    std::lock_guard lock(mMutex);
    mReceived.clear();
    mSent.clear();
}

bool BoardPeer::WaitReceived(int count, int ms) const
{
    std::unique_lock lock(mMutex);
    // The count covers the peer's whole life. Handle signals before it answers, so with a delay or
    // pacing set this can return true while the reply is still to come.
    return mChanged.wait_for(lock, std::chrono::milliseconds(ms), [&] { return mCount >= count; });
}

BoardPeer::Line BoardPeer::LineSettings() const
{
    Line line;
    termios t{};
    // Terminal settings belong to the device and not to a descriptor, so the peer's own slave
    // descriptor shows what the link has set.
    if (mSlave < 0 || tcgetattr(mSlave, &t) != 0)
        return line;
    line.ok = true;
    const speed_t speed = cfgetospeed(&t);
    line.baud = speed == B9600 ? 9600 : speed == B19200 ? 19200 : speed == B115200 ? 115200 : static_cast<int>(speed);
    switch (t.c_cflag & CSIZE) {
    case CS5: line.dataBits = 5; break;
    case CS6: line.dataBits = 6; break;
    case CS7: line.dataBits = 7; break;
    default: line.dataBits = 8; break;
    }
    line.parity = (t.c_cflag & PARENB) != 0;
    line.twoStopBits = (t.c_cflag & CSTOPB) != 0;
    line.rtscts = (t.c_cflag & CRTSCTS) != 0;
    line.xonxoff = (t.c_iflag & (IXON | IXOFF)) != 0;
    return line;
}

// ---- The peer's thread --------------------------------------------------------------------------

void BoardPeer::Run()
{
    while (!mQuit) {
        int timeout = 50;
        {
            // Handle may have to release the lock while it waits, hence a unique_lock. At the end
            // of this block it is released before poll, so tests can get in while the thread
            // sleeps.
            std::unique_lock lock(mMutex);
            if (mMaster < 0)
                return;
            if (mInFrame) {
                // A frame cut short ends when its time is up before the next byte came.
                const int missing = mFrame.params - static_cast<int>(mFrame.got.size());
                // The time allowed grows with the number of parameters missing: at 10 ms a byte, a
                // frame of 3 with 1 received is cut 20 ms after its last byte.
                const int64_t due = mLastByteMs + static_cast<int64_t>(mCutMs) * std::max(missing, 1);
                // A waiting byte is judged by when it arrived, not by when it is handled, so a
                // busy peer does not cut a frame whose next byte came in time.
                const int64_t next = mInbox.empty() ? NowMs() : mInbox.front().second / 1'000'000;
                timeout = static_cast<int>(std::clamp<int64_t>(due - NowMs(), 0, 50));
                if (next >= due) {
                    CutFrame();
                    continue;
                }
            }
            if (mHangUpAt >= 0 && mCount >= mHangUpAt) {
                close(mMaster);
                // Marks the port as closed, so that Send and the destructor leave the old
                // descriptor number alone.
                mMaster = -1;
                return;
            }
            const int64_t stray = SendDueStrays();
            // Rounds down to whole milliseconds, so within the last one poll returns at once and
            // the stray is not sent late.
            if (stray != INT64_MAX)
                timeout = static_cast<int>(std::clamp<int64_t>((stray - NowNs()) / 1'000'000, 0, timeout));
            if (!mInbox.empty()) {
                // Copied and removed before Handle, which may release the lock and let Receive
                // append to the inbox.
                const auto [byte, at] = mInbox.front();
                mInbox.pop_front();
                Handle(lock, byte, at);
                continue;
            }
        }
        pollfd fds[2] = {{mMaster, POLLIN, 0}, {mWake[0], POLLIN, 0}};
        const int n = poll(fds, 2, timeout);
        if (n <= 0)
            continue;
        if (fds[1].revents & POLLIN) {
            // The value read does not matter. It only ends the poll, and the next pass looks at
            // the flags.
            char c;
            (void)!read(mWake[0], &c, 1);
            continue;
        }
        if ((fds[0].revents & POLLIN) && Receive())
            continue;
        if (fds[0].revents != 0) {
            // Nobody holds the slave side (the link closed the port): the master hangs up until
            // it is opened again, so wait a little instead of spinning.
            pollfd wake{mWake[0], POLLIN, 0};
            (void)poll(&wake, 1, std::min(timeout, 5));
        }
    }
}

bool BoardPeer::Receive()
{
    uint8_t buffer[256];
    const ssize_t got = read(mMaster, buffer, sizeof buffer);
    // All bytes of one read share this stamp, from which reply times and frame time-outs are
    // reckoned.
    const int64_t at = NowNs();
    if (got <= 0)
        return false; // nothing on EIO, while nobody holds the slave side
    std::lock_guard lock(mMutex);
    for (ssize_t i = 0; i < got; ++i) {
        // The index this byte will have in Handle: those already handled plus those queued ahead
        // of it, so it is taken before the byte is queued.
        const int index = mCount + static_cast<int>(mInbox.size());
        mInbox.emplace_back(buffer[i], at);
        const auto early = mStrayOnArrival.find(index);
        if (early == mStrayOnArrival.end())
            continue;
        // Out as soon as the byte is in (it took a byte time to come in, the pseudo-terminal hands
        // it over at once): it reaches the link a byte time after that, as soon as a reply could,
        // whatever the board is still busy with.
        ++mUnasked;
        // The wire is free while the board is busy (probing a channel): the stray goes behind what
        // is on it already, ahead of a reply still to come.
        const int64_t pace = int64_t{mPaceUs} * 1000;
        int64_t due = at + 2 * pace;
        if (pace > 0)
            due = std::max(due, mOnWireNs + pace);
        // Reserves the wire, so a reply scheduled later follows at least one byte time behind the
        // stray. A later reservation already made is left standing.
        if (due >= mWireFreeNs)
            mWireFreeNs = due;
        if (mBurstUs > 0) {
            const int64_t burst = int64_t{mBurstUs} * 1000;
            // Rounds up to the next burst mark: with 16 ms bursts, 35 ms after the epoch becomes
            // 48 ms, while exactly 32 ms stays 32.
            due = mEpochNs + ((due - mEpochNs + burst - 1) / burst) * burst;
        }
        mDueStrays.emplace_back(due, early->second);
        mStrayOnArrival.erase(early);
    }
    return true;
}

// The caller holds the mutex. Returns when the next stray is due, or INT64_MAX for none, so that
// waits can be cut short. The list is not kept sorted, so it is walked to the end.
int64_t BoardPeer::SendDueStrays()
{
    const int64_t now = NowNs();
    int64_t next = INT64_MAX;
    for (auto it = mDueStrays.begin(); it != mDueStrays.end();) {
        if (it->first <= now) {
            Send(QByteArray(1, static_cast<char>(it->second)));
            it = mDueStrays.erase(it);
        } else {
            next = std::min(next, it->first);
            ++it;
        }
    }
    return next;
}

// Number of parameter bytes after the command; 0 means the command byte is the whole frame. Reply
// and Complete pick parameters by position, so these lengths must agree with them.
int BoardPeer::ParamsOf(uint8_t command) const
{
    switch (command) {
    case 0xF0: return 6;
    case 0xF7:
    case 0xF2:
    case 0xB3:
    case 0xF8: return 3;
    case 0xB4:
    case 0xF4: return 5;
    case 0xD2: return 2;
    case 0xE6: return 2;
    case 0xE7:
    case 0xE8: return 1;
    case 0xFA: return 0;
    default:
        if (command >= 0xD3 && command <= 0xD6)
            return 8;
        if (command >= 0xD7 && command <= 0xDB)
            return 6;
        return -1; // no command of the board
    }
}

void BoardPeer::Handle(std::unique_lock<std::mutex>& lock, uint8_t byte, int64_t receivedNs)
{
    // Counted and logged before the drop and reset tests, so fault indices and WaitReceived also
    // cover bytes the board does not hear.
    const int index = mCount++;
    mReceived.append(static_cast<char>(byte));
    mChanged.notify_all();
    if (mDropped.count(index))
        return; // lost on the way: the board never hears it
    mLastByteMs = receivedNs / 1'000'000;
    if (mResetAt.count(index)) {
        ++mResets;
        mInFrame = false;
        mOn.fill(false);
        return;
    }

    int reply = -1;
    mProbedEmpty = false;
    if (mInFrame) {
        // Stored first, because Reply finds the byte's place from the number stored. Complete
        // comes after Reply, so a frame takes effect only once its last answer is worked out.
        mFrame.got.push_back(byte);
        reply = Reply(byte);
        if (static_cast<int>(mFrame.got.size()) >= mFrame.params)
            Complete();
    } else if (byte >= 0x80 && ParamsOf(byte) >= 0) {
        // Only outside a frame can a byte open a command; inside one, values from 0x80 up are
        // plain parameters. Other bytes outside a frame leave the reply at -1 and are not
        // answered.
        mFrame = Frame{byte, ParamsOf(byte), {}};
        reply = byte == 0xF0 ? mAck : byte;
        mInFrame = mFrame.params > 0;
        if (!mInFrame)
            Complete();
    }
    if (reply < 0)
        return;
    if (const auto wrong = mWrong.find(index); wrong != mWrong.end())
        reply = wrong->second;
    if (const auto garble = mGarble.find(index); garble != mGarble.end()) {
        reply ^= garble->second;
        ++mGarbled;
    }
    if (mGarbleRate > 0.0) {
        std::uniform_real_distribution<double> chance(0.0, 1.0);
        // Starts at 1, since a mask of 0 would count a garbled reply that is unchanged.
        std::uniform_int_distribution<int> mask(1, 255);
        const bool hit = chance(mRandom) < mGarbleRate;
        // Drawn even without a hit, so every reply uses up the same draws and a seed gives the
        // same sequence whatever the rate.
        const int m = mask(mRandom);
        if (hit) {
            reply ^= m;
            ++mGarbled;
        }
    }
    // Tested last: the board has already acted on the byte and the random draws are made, so
    // losing a reply does not shift the faults of later ones.
    if (mSilent || mLost.count(index))
        return;
    // The slow probe of a channel with no servo holds the reply back.
    const int64_t probeNs = mProbedEmpty ? int64_t{mEmptyProbeUs} * 1000 : 0;
    if (mPaceUs > 0) {
        // On the wire: the byte took a byte time to come in and its reply takes one to go back;
        // a stray goes out just before the reply, a byte time ahead of it.
        const int64_t pace = int64_t{mPaceUs} * 1000;
        // With a 1 ms byte time and a 0.5 ms delay, a byte that came at 0 is answered at 2.5 ms,
        // and a stray before it goes at 1.5 ms.
        const int64_t replyNs = receivedNs + int64_t{mDelayUs} * 1000 + probeNs + 2 * pace;
        QByteArray out;
        int64_t firstNs = replyNs;
        if (const auto stray = mStray.find(index); stray != mStray.end()) {
            out.append(static_cast<char>(stray->second));
            ++mUnasked;
            firstNs -= pace;
        }
        out.append(static_cast<char>(reply));
        if (const auto extra = mExtra.find(index); extra != mExtra.end()) {
            out += extra->second;
            mUnasked += static_cast<int>(extra->second.size());
        }
        SendPaced(lock, out, firstNs);
        return;
    }
    if (const auto stray = mStray.find(index); stray != mStray.end()) {
        Send(QByteArray(1, static_cast<char>(stray->second))); // on the wire just before the reply
        ++mUnasked;
    }
    if (mDelayUs > 0 || mBurstUs > 0 || probeNs > 0) {
        SendPaced(lock, QByteArray(), receivedNs + int64_t{mDelayUs} * 1000 + probeNs); // waits only
        if (mMaster < 0)
            return;
    }
    // Reply and extra bytes leave in a single write, so the link can find them together in one
    // read.
    QByteArray out(1, static_cast<char>(reply));
    if (const auto extra = mExtra.find(index); extra != mExtra.end()) {
        out += extra->second; // on the wire right behind the reply
        mUnasked += static_cast<int>(extra->second.size());
    }
    Send(out);
}

void BoardPeer::SendPaced(std::unique_lock<std::mutex>& lock, const QByteArray& bytes, int64_t dueNs)
{
    const int64_t pace = int64_t{mPaceUs} * 1000;
    const int64_t burst = int64_t{mBurstUs} * 1000;
    // When each byte has arrived on the wire, and when the link is handed it.
    std::vector<int64_t> handed;
    int64_t at = dueNs;
    // Example with 1 ms a byte and 4 ms bursts: bytes arriving 3, 4 and 5 ms after the epoch are
    // handed over at 4, 4 and 8 ms, the first two in one piece.
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        if (pace > 0)
            at = std::max(at, mWireFreeNs + pace);
        mWireFreeNs = at;
        int64_t h = at;
        if (burst > 0)
            h = mEpochNs + ((at - mEpochNs + burst - 1) / burst) * burst;
        handed.push_back(h);
        at += pace;
    }
    auto waitUntil = [&](int64_t ns) {
        if (ns <= NowNs())
            return;
        // Receive takes this mutex itself and it is not recursive, so holding it here would
        // deadlock; tests could not call in either. It is locked again before returning, as the
        // caller expects.
        lock.unlock();
        // The line is full duplex: what the link sends meanwhile is taken in with the time it
        // came. Asleep for most of the wait, the last stretch watched, so that the pace is the
        // wire's and not the scheduler's.
        constexpr int64_t kWatchNs = 300'000;
        for (int64_t left = ns - NowNs(); left > 0 && !mQuit; left = ns - NowNs()) {
            // A stray due on arrival goes out meanwhile.
            int64_t stray = INT64_MAX;
            {
                std::lock_guard strays(mMutex);
                stray = SendDueStrays();
            }
            left = std::min(left, stray - NowNs());
            if (left <= kWatchNs) {
                std::this_thread::yield();
                continue;
            }
            // With 2.3 ms left it sleeps 2 ms and spends the last 0.3 ms yielding.
            const int64_t sleepNs = left - kWatchNs;
            const timespec span{static_cast<time_t>(sleepNs / 1'000'000'000), static_cast<long>(sleepNs % 1'000'000'000)};
            pollfd fd{mMaster, POLLIN, 0};
            // When poll reports something but no byte can be read, it would return at once each
            // time, so the thread sleeps this stretch through.
            if (ppoll(&fd, 1, &span, nullptr) > 0 && !((fd.revents & POLLIN) && Receive()))
                std::this_thread::sleep_for(std::chrono::nanoseconds(sleepNs)); // no one on the slave side
        }
        lock.lock();
    };
    // No bytes means only the wait is wanted. The wire is not reserved, and the caller sends the
    // reply itself.
    if (bytes.isEmpty()) {
        int64_t h = dueNs;
        if (burst > 0)
            h = mEpochNs + ((dueNs - mEpochNs + burst - 1) / burst) * burst;
        waitUntil(h);
        return;
    }
    qsizetype next = 0;
    while (next < bytes.size()) {
        waitUntil(handed[static_cast<size_t>(next)]);
        if (mMaster < 0 || mQuit)
            return;
        // Everything due by now goes in one piece: a late wake-up delivers a burst.
        const int64_t now = NowNs();
        qsizetype end = next + 1;
        while (end < bytes.size() && handed[static_cast<size_t>(end)] <= now)
            ++end;
        Send(bytes.mid(next, end - next));
        next = end;
    }
}

// Answers the parameter just stored. Memory reads echo the two address bytes and give the value on
// the third; group reads give one channel for each parameter, whatever its value.
int BoardPeer::Reply(uint8_t byte)
{
    const auto& p = mFrame.got;
    const int k = static_cast<int>(p.size()) - 1; // this byte's place among the parameters
    // Low byte first: parameters 34 12 mean address 0x1234. Valid only once both are stored, hence
    // the k < 2 tests.
    auto address = [&] { return p[0] | (p[1] << 8); };
    switch (mFrame.command) {
    case 0xF0: return static_cast<uint8_t>(mController.at(k));
    case 0xF7: return k < 2 ? byte : mSram[static_cast<size_t>(address())];
    case 0xF2: return k < 2 ? byte : mExtRom[static_cast<size_t>(address())];
    case 0xB3: return k < 2 ? byte : (address() < 4096 ? mIntRom[static_cast<size_t>(address())] : 0);
    case 0xD2: {
        if (k == 0)
            return byte;
        // Channels from 24 up have no servo and read as 0. Any 0 counts as an empty probe, which
        // Handle may hold back for the set probe time.
        const int position = (p[0] < 24 ? CurrentLocked(p[0], NowNs()) : 0) & 0xFF;
        mProbedEmpty = position == 0;
        return position;
    }
    default: break;
    }
    if (mFrame.command >= 0xD3 && mFrame.command <= 0xDB) {
        const int group = mFrame.command - 0xD3;
        // The first four commands cover eight channels each, the rest six: 0xD4 with k = 3 is
        // channel 11, 0xD8 with k = 2 is channel 8. Groups that begin at 24 read as 0.
        const int channel = group <= 3 ? 8 * group + k : 6 * (group - 4) + k;
        const int position = channel < 24 ? CurrentLocked(static_cast<size_t>(channel), NowNs()) & 0xFF : 0;
        mProbedEmpty = position == 0;
        return position;
    }
    return byte; // writes, moves, on and off echo
}

void BoardPeer::Complete()
{
    mInFrame = false;
    const auto& p = mFrame.got;
    // Gives 0 for parameters that did not come, because CutFrame completes frames that are too
    // short.
    auto at = [&](size_t i) -> uint8_t { return i < p.size() ? p[i] : 0; };
    const int address = at(0) | (at(1) << 8);
    switch (mFrame.command) {
    case 0xF8: mSram[static_cast<size_t>(address)] = at(2); break;
    case 0xB4:
        // The write counts only with the right first byte, an address inside the ROM and the value
        // sent twice alike. Otherwise it is ignored, although every byte was echoed.
        if (at(0) == 0x4B && (at(1) | (at(2) << 8)) < 4096 && at(3) == at(4))
            mIntRom[static_cast<size_t>(at(1) | (at(2) << 8))] = at(3);
        break;
    case 0xF4:
        if (at(0) == 0x0B && at(3) == at(4))
            mExtRom[static_cast<size_t>(at(1) | (at(2) << 8))] = at(3);
        break;
    case 0xE6:
        if (at(0) < 24)
            MoveLocked(at(0), at(1), NowNs());
        break;
    case 0xE7:
    case 0xE8:
        if (at(0) < 24)
            mOn[at(0)] = mFrame.command == 0xE7;
        break;
    case 0xFA: {
        // Every servo stops where it stands.
        mStopped = true;
        const int64_t now = NowNs();
        // The current position becomes both start and target, so a servo caught in mid-move stays
        // there.
        for (size_t c = 0; c < 24; ++c)
            MoveLocked(c, CurrentLocked(c, now), now);
        break;
    }
    default: break;
    }
}

void BoardPeer::CutFrame()
{
    ++mCutFrames;
    const uint8_t command = mFrame.command;
    // A move frame cut after channel 5 thus sends servo 5 to position 0.
    Complete(); // what is missing counts as 00
    if (command == 0xE6 || command == 0xE7 || command == 0xE8) {
        Send(QByteArray(1, '\0'));
        ++mUnasked;
    }
}

// The caller holds the mutex, which keeps the log in the order of the writes. The time noted here
// spaces later strays from this byte.
void BoardPeer::Send(const QByteArray& bytes)
{
    if (mMaster < 0 || bytes.isEmpty())
        return;
    mSent.append(bytes);
    mOnWireNs = NowNs();
    (void)!write(mMaster, bytes.constData(), static_cast<size_t>(bytes.size()));
}

} // namespace testsupport
