#pragma once
// A stand-in for the MR-C3024 controller board on the master side of a pseudo-terminal pair: the
// link opens the slave side (SlavePath) with a real QSerialPort, and this peer answers on its own
// thread from a small board model (SRAM, 4 KB internal ROM, external ROM, 24 servo positions and
// on/off states, the six controller bytes), one reply per byte as the board does:
//   F0 00 x x x x x        controller information: an acknowledgement, then the six bytes
//   F7/F2/B3 lo hi 00      SRAM / external ROM / internal ROM read (the last reply is the byte)
//   F8 lo hi d             SRAM write;  B4 4B lo hi d d, F4 0B lo hi d d  ROM writes
//   D2 c 00                one position;  D3-D6 + eight 00, D7-DB + six 00  group reads
//   E6 c p, E7 c, E8 c     move (any value is stored, 0 too), on, off;  FA  stop
// A move sets the servo's desired position; the servo goes there at once, or gradually, a degree
// every SetMoveStepUs, as the board drives a servo. FA stops every servo where it stands: its
// desired position becomes the one it has reached.
// Other bytes outside a frame, and DC-DF, get no reply. A frame cut short keeps the board in it
// for CutFrameMs per missing byte; E6, E7 and E8 then take 00 for what is missing and send one
// unasked byte. The command byte and address bytes are echoed.
//
// Pacing: SetPacingUs makes each byte the board sends take that long on the wire (1042 us at
// 9600 baud): a reply reaches the link two byte times after the byte it answers (one in, one
// out) and bytes the board sends one after another arrive one byte time apart, a stray just
// before its reply too. SetBurstUs holds what the board sent and hands it over in bursts, as a
// USB serial adapter does (its latency timer, 1 to 16 ms).
//
// Faults for the link to cope with: lost replies, a silent board, extra, wrong or garbled replies
// (at one byte, or at a rate from a seed), slow replies, the slow probe of a channel with no
// servo, unasked bytes (one just before a reply, or one as soon as a byte is in), a byte the
// board never hears, a reset, a hang-up and a line that takes no bytes. Every byte received and sent is
// logged.

#include <QByteArray>
#include <QString>

#include <array>
#include <atomic>
#include <condition_variable>
#include <deque>
#include <cstdint>
#include <mutex>
#include <set>
#include <map>
#include <random>
#include <thread>
#include <vector>

namespace testsupport {

class BoardPeer {
public:
    BoardPeer();
    ~BoardPeer();
    BoardPeer(const BoardPeer&) = delete;
    BoardPeer& operator=(const BoardPeer&) = delete;

    bool Ok() const { return mMaster >= 0; }
    // The device path the link opens ("/dev/pts/7").
    QString SlavePath() const { return mSlavePath; }

    // ---- The board model (safe from any thread) ----
    // Puts the servo at `value` (where it is and where it is to go).
    void SetPosition(int channel, int value);
    // Where the servo is now, and where it is going.
    int Position(int channel) const;
    int Desired(int channel) const;
    // A servo moves one degree every this many microseconds toward its desired position (0: at
    // once).
    void SetMoveStepUs(int microseconds);
    bool ServoOn(int channel) const;
    void SetSram(int address, uint8_t value);
    uint8_t Sram(int address) const;
    void SetIntRom(int address, uint8_t value);
    uint8_t IntRom(int address) const;
    void SetExtRom(int address, uint8_t value);
    void SetControllerBytes(const QByteArray& six);
    void SetInformationAck(uint8_t value);
    bool Stopped() const;           // an FA came in
    int CutFrames() const;          // frames the board had to end by waiting
    int UnaskedBytes() const;       // bytes the board sent without being asked

    // ---- Faults ----
    // The replies to the received bytes first .. first + count - 1 (counted from 0) are not sent.
    void LoseReplies(int first, int count);
    // No reply at all from now on (or again after false).
    void SetSilent(bool silent);
    // After the reply to received byte `index`, these bytes follow at once (one write).
    void ExtraAfter(int index, const QByteArray& bytes);
    // The reply to received byte `index` is this value instead.
    void WrongReply(int index, uint8_t value);
    // Each reply waits this long (the 9600-baud wire: about 2080 us, a byte each way).
    void SetReplyDelayUs(int microseconds);
    // Each byte the board sends takes this long on the wire (0: the bytes go at once).
    void SetPacingUs(int microseconds);
    // What the board sent reaches the link only every this many microseconds, in one piece
    // (0: as soon as it is on the wire).
    void SetBurstUs(int microseconds);
    // How long the board waits for each missing byte of a frame cut short (1600 ms).
    void SetCutFrameMs(int ms);
    // The line goes dead (the master side closes) when received byte `index` arrives.
    void HangUpAt(int index);
    void HangUpNow();
    // Sends unasked bytes now.
    void Babble(const QByteArray& bytes);
    // The reply to received byte `index` is garbled: XORed with the mask.
    void GarbleReply(int index, uint8_t mask);
    // From now on each reply is garbled with this chance (XORed with a random non-zero byte);
    // the same seed garbles the same replies.
    void GarbleRate(double rate, uint32_t seed);
    // One unasked byte goes out just before the reply to received byte `index`.
    void StrayBefore(int index, uint8_t value);
    // One unasked byte goes out as soon as received byte `index` is in (a byte time later, as a
    // reply could), whenever its reply comes, also while the board is still busy with an earlier
    // byte.
    void StrayOnArrival(int index, uint8_t value);
    // The board's time to probe a channel with no servo (position 0) before it answers its
    // position (a group read's byte or D2 c 00): the reply comes this much later (0: at once).
    void SetEmptyProbeUs(int microseconds);
    // The line takes no bytes (a stuck adapter: output suspended on the link's side), or again.
    void SetLineStuck(bool stuck);
    // Received byte `index` is lost on the way: the board never hears it.
    void DropReceived(int index);
    // The board resets as received byte `index` arrives: it drops the frame under way, switches
    // every servo off and does not answer that byte.
    void ResetAt(int index);
    int Resets() const;
    // Replies garbled so far.
    int GarbledReplies() const;
    // No fault from now on (the log and the board's memory stay).
    void ClearFaults();

    // ---- What passed ----
    QByteArray Received() const;
    QByteArray Sent() const;
    int ReceivedCount() const;
    void ClearLog();
    // Blocks until `count` bytes have come in in all or the time is up.
    bool WaitReceived(int count, int ms) const;

    // The slave side's line settings as the terminal driver holds them.
    struct Line {
        bool ok = false;
        int baud = 0;
        int dataBits = 0;
        bool parity = true;
        bool twoStopBits = true;
        bool rtscts = true;
        bool xonxoff = true;
    };
    Line LineSettings() const;

private:
    struct Frame {
        uint8_t command = 0;
        int params = 0;
        std::vector<uint8_t> got;
    };

    void Run();
    // Takes in what the link sent, each byte with the time it came.
    bool Receive();
    void Handle(std::unique_lock<std::mutex>& lock, uint8_t byte, int64_t receivedNs);
    // The reply to a byte of a frame (none for bytes outside a frame).
    int Reply(uint8_t byte);
    void Complete();
    void CutFrame();
    void Send(const QByteArray& bytes);
    // Where servo `channel` stands at `nowNs` (lock held), and the same for a move from there.
    int CurrentLocked(size_t channel, int64_t nowNs) const;
    void MoveLocked(size_t channel, int desired, int64_t nowNs);
    // Strays due on arrival (the peer's thread): sends those whose time has come; the next due
    // time, or INT64_MAX.
    int64_t SendDueStrays();
    // Sends the bytes on the paced wire, the first one due at `dueNs` (steady clock) at the
    // earliest, each next one a byte time later; called with the lock held, which it lets go
    // while it waits.
    void SendPaced(std::unique_lock<std::mutex>& lock, const QByteArray& bytes, int64_t dueNs);
    int ParamsOf(uint8_t command) const;

    int mMaster = -1;
    int mSlave = -1;
    int mWake[2] = {-1, -1};
    QString mSlavePath;
    std::thread mThread;
    std::atomic<bool> mQuit{false};

    mutable std::mutex mMutex;
    mutable std::condition_variable mChanged;
    // A servo stands at mFrom until mMoveAt, then goes toward mDesired a degree per mStepNs.
    std::array<int, 24> mFrom{};
    std::array<int, 24> mDesired{};
    std::array<int64_t, 24> mMoveAt{};
    int64_t mStepNs = 0;
    std::vector<std::pair<int64_t, uint8_t>> mDueStrays; // (when handed over, byte); the peer's thread
    std::array<bool, 24> mOn{};
    std::vector<uint8_t> mSram, mIntRom, mExtRom;
    QByteArray mController;
    uint8_t mAck = 0x00;
    bool mStopped = false;
    int mCutFrames = 0;
    int mUnasked = 0;
    bool mInFrame = false;
    Frame mFrame;
    int64_t mLastByteMs = 0;

    std::set<int> mLost;
    bool mSilent = false;
    std::map<int, QByteArray> mExtra;
    std::map<int, uint8_t> mWrong;
    int mDelayUs = 0;
    int mPaceUs = 0;
    int mBurstUs = 0;
    int64_t mWireFreeNs = 0;  // when the last byte sent has arrived
    int64_t mOnWireNs = 0;    // when the last byte went out, as it did
    int64_t mEpochNs = 0;     // the bursts are counted from here
    int mCutMs = 1600;
    int mHangUpAt = -1;
    std::map<int, uint8_t> mGarble;
    double mGarbleRate = 0.0;
    std::mt19937 mRandom;
    std::map<int, uint8_t> mStray;
    std::map<int, uint8_t> mStrayOnArrival;
    int mEmptyProbeUs = 0;
    bool mProbedEmpty = false; // the reply just made is the position of a channel with no servo
    std::set<int> mDropped;
    std::set<int> mResetAt;
    int mResets = 0;
    int mGarbled = 0;

    std::deque<std::pair<uint8_t, int64_t>> mInbox; // taken in, not yet handled (the peer's thread only)
    QByteArray mReceived;
    QByteArray mSent;
    int mCount = 0;
};

} // namespace testsupport
