#pragma once
// The controller link: the one window ("Controller", floating) that owns the serial line to the
// MR-C3024 board and shows what the link is doing.
//
// Lock step: every byte sent is answered by one byte, and the next byte goes out only after that
// answer, or after ReplyTimeoutMs without one. A reply is lost only when the line is seen empty
// once its time is over: one that came while this thread was held up (a window painting, a loaded
// machine) waits on the line and counts. A frame that lost a reply is still sent to its end
// (so the board is never left inside a half frame); then the exchange and its task end with
// "No response...", a message box, the port closed and usable again, and the line kept quiet for
// QuietMs.
//
// Every reply is checked (LinkSession, which holds the checks and the words of the session): it
// must come in time, alone, no faster than the wire allows, and fit what its byte of the frame
// can hold (echoes must match). Bytes that come before a task's first byte belong to no one and
// are dropped; a byte nobody asked for once the task is under way (a second byte with a reply, a
// byte between replies or frames, or one that trails the task's last reply) means the replies can
// no longer be told apart. Either damage ends the task like a lost reply, with "The controller's
// answer was damaged while <step>...", and nothing of what it read is applied: read results wait
// for a closing query that the board only answers (the read's last item read once more: D2 c 00
// for positions, one memory byte for the directions and the controller information), whose
// answers must come in step, fit their bytes and agree with the first read; then until the line
// has stayed quiet for a few byte times and an adapter's burst after it (or the longest reply
// time seen). No read sends anything that stops, moves or resets the board beyond its own
// exchange. A position read to switch a servo on is read twice. A
// position outside 10-190 (not 0), or 0 from a servo an earlier read found, leaves that channel's
// slider as it is and is named in the status line.
//
// One exchange at a time: a task (DoComm) or an exchange (RbCmdSend) asked for while another
// runs is refused with a beep, except live drive (the text form of DoComm), whose newest target
// per channel is kept and sent as one move when the line is free (also after a task that failed);
// a read leaves the slider of such a channel as the user set it.
//
// Stops (Force Disconnect, Shift-click on the progress bar, the close box, quit) send the rest of
// the frame on the wire at the wire's pace, no longer waiting for replies, then end the task; on a
// line that takes no bytes the stop waits for it at most kStopPatienceMs in all. A live-drive
// change that waited for the line and was not sent when the user stopped puts its slider back to
// what the servo was last sent or read, and a message names those servos.
//
// The three parts of the class live in three files: the window and the serial line
// (TransmitWindow.cpp), the command and memory exchanges (TransmitWindowExchange.cpp) and the
// controller tasks (TransmitWindowTasks.cpp).

#include "controller/ControllerFrames.h"
#include "controller/LinkSession.h"
#include "controller/MySerial.h"
#include "controller/ServoClass.h"
#include "platform/ControlRegistry.h"
#include "platform/ControlTable.h"

#include <QByteArray>
#include <QElapsedTimer>
#include <QList>
#include <QString>
#include <QWidget>

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

class LinkWindowSide;
class MyPicBtnClass;
class QLabel;
class QProgressBar;

namespace platform {
class Timer;
}

class TransmitWindow : public QWidget {
    Q_OBJECT
public:
    static constexpr int kWidth = 260;
    static constexpr int kHeight = 48;
    static constexpr int kChannels = 24;

    // The fixed texts of the link.
    static inline const QString kTitle = QStringLiteral("Controller");
    static inline const QString kSearchPort = QStringLiteral("Search Port...");
    static inline const QString kConnect = QStringLiteral(" Connect...");
    static inline const QString kConnectOK = QStringLiteral("Connect OK... ");
    static inline const QString kBaud = QStringLiteral(" baud");
    static inline const QString kDisconnected = QStringLiteral("Disconnected...");
    static inline const QString kError = QStringLiteral("Error...");
    static inline const QString kNoResponse = QStringLiteral("No response...");
    static inline const QString kLoadingInformation = QStringLiteral("Loading Controller Information...");
    static inline const QString kNotConnected = QStringLiteral("The controller was not able to connect it...");
    static inline const QString kCheckPower = QStringLiteral("Please confirm whether the power supply turns on...");
    static inline const QString kCheckCable =
        QStringLiteral("There is a possibility that the cable is not connected....");
    static inline const QString kNotAnswering = QStringLiteral("The controller did not answer...");
    static inline const QString kLineLost = QStringLiteral("The connection to the controller was lost...");
    // %1: the step, "reading servo 7".
    static inline const QString kDamaged = QStringLiteral("The controller's answer was damaged while %1...");
    static inline const QString kDamagedStatus = QStringLiteral("Damaged answer...");
    static inline const QString kDamagedNothingUsed =
        QStringLiteral("Nothing of it was used. Please check the cable and try again...");
    // A direction write that stopped part-way, or that wrote nothing (LinkSession).
    static inline const QString& kDirectionsInPart = LinkSession::kDirectionsInPart;
    static inline const QString& kDirectionsNothingWritten = LinkSession::kDirectionsNothingWritten;
    // A position read: the servos whose position lay outside 10-190 (their sliders stay).
    static inline const QString kOutOfRangeSkipped = QStringLiteral("Not set (position outside 10-190): ");
    // A user's stop dropped live-drive changes: %1 the servos ("3, 9").
    static inline const QString kLiveNotSent = QStringLiteral("Live drive not sent (the link was stopped first): servos %1");
    // Their sliders went back, or have no position to go back to (%1: those servos).
    static inline const QString kLiveSlidersBack =
        QStringLiteral("Their sliders show again the position each servo was last sent or read.");
    static inline const QString kLiveSlidersUnknown =
        QStringLiteral("No position was sent to or read from servos %1 since the link opened: their sliders keep the value "
                       "that was not sent. Please read the positions.");
    // How long a stop waits in all for a line that takes no bytes (ms).
    static constexpr int kStopPatienceMs = 300;
    static inline const QString kForceDisconnect = QStringLiteral("Force Disconnect...");
    static inline const QString kSerialPortSetting = QStringLiteral("Serial Port Setting...");

    // The link window, made (and shown near the pointer) when there is none.
    static TransmitWindow* Instance();
    // Places the window near the pointer, on the monitor under it, and shows it: every task and
    // the controller information start so.
    void ShowNearPointer();
    // The link window when there is one.
    static TransmitWindow* Existing();

    // How long a reply byte is awaited (1000 ms) and how long the line stays quiet after a frame
    // that lost replies (2000 ms). Tests shorten both.
    static void SetReplyTimeoutMs(int ms);
    static int ReplyTimeoutMs();
    static void SetQuietMs(int ms);
    static int QuietMs();
    // How long the line's adapter may hold received bytes (ms); -1, the start: as the port tells
    // (MySerial::BurstLatencyMs). Tests set it for a board peer that sends in bursts.
    static void SetAdapterBurstMs(int ms);
    // Shows the port dialog when a command finds no port chosen; nullptr: PortSettingWindow.
    static void SetPortChooser(std::function<void()> chooser);

    ~TransmitWindow() override;

    // ---- Properties --------------------------------------------------------------------------
    // The exchange that sends one frame of its own (a servo read, move or stop) and reads the answer.
    static inline const QByteArray kStatusCommand = QByteArrayLiteral("STATUS_COMMAND");
    QByteArray mMcpCmd;  // "CONTROLER_INFORMATION", "SRAM_CHECKSUM", "PROGRAM_INFORMATION", "STATUS_COMMAND" or a command byte
    bool mMcpOpen = false;
    int32_t mMcpStep = -1;
    QByteArray mInfoCtrlr;
    QByteArray mInfoChecksum;
    int32_t mMcpAddr = 0;
    QByteArray mInfoProg;
    QByteArray mWriteData;
    int32_t mDataSize = 0;
    QByteArray mReadData;
    QByteArray cSRAM_READ, cSRAM_WRITE;
    QByteArray cINTROM_READ, cINTROM_WRITE, cEXTROM_READ, cEXTROM_WRITE;
    bool mMcpFinish = false;
    std::vector<ServoClass> mServo;
    QString mCmd;
    QString mTask;
    int32_t mServoNum = 24;
    int32_t mServoPos = 0;
    QByteArray mReadDataResult;
    int32_t mCommGroup = 0;
    std::array<int32_t, kChannels> mServoMove{};
    int32_t mCommLeftRight = 0;
    int32_t mDir8A = 0, mDir8B = 0, mDir8C = 0;

    // ---- The window and the serial line ------------------------------------------------------
    // Opens the chosen port; true when it is open on return.
    bool RbPortOpen();
    // Closes the port if open and puts the link back to rest.
    void RbPortClose();
    // Takes the reply that has arrived and hands it on.
    void DoSerialRead();
    void SetMsg(const QString& text);
    // The status line's whole text (the label may show it shortened).
    QString Msg() const { return mMsg; }
    void InitPrg(bool visible);
    void EnableControllerButtons(bool enabled);

    void MySerial_DataAvailable();
    void MySerial_Error(QSerialPort::SerialPortError error);
    void FoceClose_Action();
    void SerialBackUpTimer_Action();
    // A press on the task progress bar: with Shift held, the link stops. Returns false.
    bool TaskPB_MouseDown(bool shiftDown);
    void ReadMotorTimer_Action();
    void Event_Open();
    void Event_Close();

    // ---- Command exchange --------------------------------------------------------------------
    // Starts one exchange: "CONTROLER_INFORMATION", "STATUS_COMMAND" with its frame, or a memory
    // command byte with its data (one byte per address) from the start address. Refused (a beep,
    // false) while another exchange or a task runs; false when nothing could be sent.
    bool RbCmdSend(const QByteArray& command, const QByteArray& data, int32_t address = 0);
    void InitCmd();
    static QByteArray IntToChrHigh(int32_t value);

    void Receive_CONTROLER_INFORMATION(const QByteArray& reply);
    void Receive_SRAM_CHECKSUM(const QByteArray& reply);
    void Receive_PROGRAM_INFORMATION(const QByteArray& reply);
    void Receive_RAM_READWRITE(const QByteArray& reply);
    void Receive_ROM_READ(const QByteArray& reply);
    void Receive_ROM_WRITE(const QByteArray& reply);

    // The builders: false (nothing sent) for an argument out of range or a refused exchange.
    bool Cmd_INTROM_READ(int32_t start, int32_t count);
    bool Cmd_SERVO_POS_GET_GROUP(int32_t groupCode);
    bool Cmd_SERVO_SET(int32_t channel, bool on);
    bool Cmd_SRAM_READ(int32_t start, int32_t count);
    bool Cmd_SRAM_WRITE(int32_t start, const QByteArray& data);
    bool Cmd_INTROM_WRITE(int32_t start, const QByteArray& data);

    // ---- Controller tasks --------------------------------------------------------------------
    // Mode 0 port dialog, 1 read positions, 2 servos on, 3 servos off, 4 status, 5 move,
    // 6 write directions, 7 read directions; value 0 all, 1 to 4 a group, 5 to 28 one channel.
    void DoComm(int32_t mode, int32_t value);
    void DoComm(int32_t mode, int32_t value, const std::array<int32_t, kChannels>& positions);
    void DoComm(int32_t mode, int32_t value, const QString& text);

    void RESET_DATA();
    int32_t NextServo();
    void RESULT_SERVO_POS(int32_t n);
    bool SetWriteDirection();
    void SetReadDirection();

    // ---- State seen from outside -------------------------------------------------------------
    bool TaskRunning() const { return mTaskUnderWay; }
    bool ExchangeRunning() const { return mExchangeUnderWay; }
    // Something is under way or waiting for the line: a new request is refused (or, for live
    // drive, kept for later).
    bool Busy() const;
    // The task progress: steps done and the task's maximum.
    int TaskValue() const { return mTaskValue; }
    int TaskMaximum() const { return mTaskMaximum; }
    // Live-drive targets waiting for the line (0: none), by channel.
    const std::array<int32_t, kChannels>& PendingLiveTargets() const { return mLiveTargets; }
    // Channels an all-on or status task left off because they read no position of 10 to 190, and
    // channels a position read left as they were because they read one outside 10-190, or 0 where
    // a servo was found by an earlier read of this link.
    const QList<int32_t>& SkippedChannels() const { return mSkipped; }
    // By channel, the position the servo was last sent (E6) or read from it (0: none yet).
    const std::array<int32_t, kChannels>& KnownPositions() const { return mKnown; }
    // Two reads of one position that differ by more than this are a damaged answer.
    static constexpr int32_t kReadAgreement = 2;

    platform::Timer& ReadMotorTimer() const { return *mReadMotorTimer; }
    platform::Timer& SerialBackUpTimer() const { return *mSerialBackUpTimer; }
    MySerial& Serial() { return mSerial; }
    QLabel* MsgST() const;
    QProgressBar* TaskPB() const;
    QProgressBar* PrgPB() const;
    MyPicBtnClass* FoceClose() const;
    MyPicBtnClass* AccPort(int index) const;

    const platform::ControlRegistry& Controls() const { return mControls; }
    static const QList<platform::ControlSpec>& ControlsTable();

protected:
    void Layout();
    void CreateControls();
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    enum class Stop { None, ForceDisconnect, ShiftClick, CloseBox, Quit };

    explicit TransmitWindow(QWidget* parent = nullptr);

    // The line.
    void SendByte(char byte);
    void WriteNow(char byte);
    void OnReplyTimeout();
    // No reply came in time: the frame goes on to its end, keeping nothing.
    void ReplyLost();
    void OnQuietOver();
    // Hands the reply (or the 00 of a lost one) to the exchange under way.
    void Dispatch(const QByteArray& reply);
    // Where the link is, for the session's checks and words.
    LinkSession::Place Here() const;
    // A byte nobody asked for counts: something is under way and no stop was asked for.
    bool UnaskedCounts() const;
    void MarkDamaged();
    void EndDamaged();
    void EndFailed(const QString& status);
    void KeepLineQuiet();
    // Ends a read: the closing query goes out in step; its last answer must agree with `agree`
    // within `margin`; the line settles; then `then` applies the results.
    void CloseReadThen(const QByteArray& query, int32_t agree, int32_t margin, std::function<void()> then);
    // An answer to the closing query (or its loss) has come: the next byte, or the line settles.
    void ClosingReply(const QByteArray& reply);
    void OnSettleOver();
    void FinishFrameAtWirePace();
    // At the end of each frame: false when the exchange ends here (a lost reply or a stop).
    bool FrameEnd();
    void NextAddressAfter(const QByteArray& reply);
    void EndLostReplies();
    void EndLineGone();
    void StopNow();
    void RequestStop(Stop kind);
    // The line is waited for at most kStopPatienceMs in all until the port closes.
    void HurryLine();
    // After a user's stop, the live-drive changes that were still waiting (by channel) are
    // dropped: their sliders go back to what the servos were last sent or read, and a message
    // names them.
    void DropWaitingLiveDrive(const std::array<int32_t, kChannels>& waiting);
    void FinishFrameBlocking();
    // The step under way in words ("reading servo 7"), for the damage message.
    QString StepLabel() const;
    // What a direction write that stopped part-way has left in the board (also that it wrote
    // nothing); empty for any other task.
    QString DirectionWriteNote() const;
    void ResetAfterFailure();
    void Guarded(const char* where, const std::function<void()>& body);
    void ChoosePort();

    // The exchanges.
    bool StartExchange(const QByteArray& command, const QByteArray& data, int32_t address);
    bool StartMemory(uint8_t command, int32_t start, const QByteArray& data);
    void DirectReply(const QByteArray& reply);
    void ExchangeFinished();

    // The tasks.
    bool ValidComm(int32_t mode, int32_t value) const;
    void StartTask(int32_t mode, int32_t value);
    void RunStep();
    bool SendFrame(const std::optional<QByteArray>& frame);
    bool StepServoAllOn(bool status);
    void StartChannel(bool status);
    void StepMove();
    void CommonEnd();
    void ReadEnd(int32_t first, int32_t count);
    // Closes a position read with the query of its last channel.
    void CloseRead(int32_t lastChannel, std::function<void()> then);
    void EndTaskState();
    void EndRefused();
    void AfterFree();
    void StartLiveMove();
    bool InTaskSet(int32_t channel) const;
    bool LineBusy() const;
    void SetTaskProgress(int value, int maximum);
    LinkWindowSide* ActiveWindow() const;

    platform::ControlRegistry mControls;
    MySerial mSerial;
    platform::Timer* mReadMotorTimer = nullptr;
    platform::Timer* mSerialBackUpTimer = nullptr;
    platform::Timer* mReplyTimer = nullptr;
    platform::Timer* mQuietTimer = nullptr;
    platform::Timer* mSettleTimer = nullptr;
    QString mMsg;

    bool mAwaiting = false;          // a byte is on the wire and its reply not yet in
    bool mExchangeUnderWay = false;
    bool mTaskUnderWay = false;
    bool mTaskSending = false;       // the task itself is starting an exchange
    Stop mStop = Stop::None;
    int mDeferredByte = -1;          // the first byte of an exchange waiting for the quiet line
    QElapsedTimer mClock;
    qint64 mQuietUntil = 0;
    int mPrgValue = 0;
    int mTaskValue = 0;
    int mTaskMaximum = 0;

    std::array<int32_t, kChannels> mLiveTargets{};
    std::array<bool, kChannels> mLiveChannels{};
    bool mLiveSet = false;           // the move task handles the live-drive channels
    QList<int32_t> mSkipped;
    // Channels where the last applied position read found a servo (a non-zero position).
    std::array<bool, kChannels> mFoundPresent{};

    // The checks of the replies.
    LinkSession mSession;
    QByteArray mDirectFrame;        // the direct-command frame under way
    bool mSettling = false;         // the line must stay quiet before read results are applied
    QByteArray mClosingFrame;       // the closing query of a read on the wire (empty: none)
    int mClosingIndex = 0;          // the byte of it on the wire
    int32_t mClosingAgree = -1;     // the value its last answer must agree with (-1: any)
    int32_t mClosingMargin = 0;
    std::array<int32_t, kChannels> mKnown{}; // last sent to or read from each servo (0: none)
    std::function<void()> mAfterSettle;
};
