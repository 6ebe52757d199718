// The controller tasks: DoComm starts one, and each completed exchange lets ReadMotorTimer_Action
// run the task's next step until the task ends and hands its result to the active main window.
#include "controller/TransmitWindow.h"

#include "controller/ControllerFrames.h"
#include "menus/ControllerSeam.h"
#include "menus/ZylRobo.h"
#include "platform/FramesOnScreen.h"
#include "platform/Services.h"
#include "platform/Timer.h"
#include "shared/NumberFormat.h"
#include "shared/ZylAction.h"
#include "shared/ZylActionTexts.h"

#include <QCursor>
#include <cstdlib>
#include <QStringList>

namespace {

constexpr int32_t kSramPosition = 800;
constexpr int32_t kSramPositionCopy = 768;
constexpr int32_t kRomDirection = 4016;
constexpr int32_t kSramDirection = 1255;

// The channels of the group tasks, by group 1 to 4; group 0 is all four.
bool InGroup(int32_t group, int32_t channel)
{
    auto within = [channel](int32_t first, int32_t last) { return channel >= first && channel <= last; };
    switch (group) {
    case 0: return within(0, 4) || within(6, 8) || within(12, 14) || within(18, 22);
    case 1: return within(0, 4);
    case 2: return within(6, 8);
    case 3: return within(12, 14);
    case 4: return within(18, 22);
    default: return false;
    }
}

QString ChannelList(const QList<int32_t>& channels)
{
    QStringList parts;
    for (int32_t c : channels)
        parts.append(QString::number(c));
    return parts.join(QStringLiteral(", "));
}

QByteArray OneByte(int32_t value)
{
    return QByteArray(1, static_cast<char>(static_cast<uint8_t>(value)));
}

// Sets a flag for as long as it lives.
class FlagScope {
public:
    explicit FlagScope(bool& flag) : mFlag(flag), mOld(flag) { mFlag = true; }
    ~FlagScope() { mFlag = mOld; }

private:
    bool& mFlag;
    bool mOld;
};

} // namespace

// ---- Entry points -------------------------------------------------------------------------------

bool TransmitWindow::ValidComm(int32_t mode, int32_t value) const
{
    switch (mode) {
    case 0:
    case 6:
    case 7: return true; // the value is not used
    case 1: return value >= 0 && value <= 4;
    case 2:
    case 3:
    case 4:
    case 5: return value >= 0 && value <= 28;
    default: return false;
    }
}

void TransmitWindow::DoComm(int32_t mode, int32_t value)
{
    if (!ValidComm(mode, value))
        return;
    if (mode != 0 && Busy()) {
        platform::Services::Sound().Beep();
        return;
    }
    mCommLeftRight = 0; // only the positions call that asked for it is widened
    mLiveSet = false;
    StartTask(mode, value);
}

void TransmitWindow::DoComm(int32_t mode, int32_t value, const std::array<int32_t, kChannels>& positions)
{
    if (!ValidComm(mode, value))
        return;
    if (mode != 0 && Busy()) {
        platform::Services::Sound().Beep();
        return;
    }
    mCommLeftRight = 0;
    if (LinkWindowSide* window = ActiveWindow()) {
        const QString job = window->CommMode();
        if (job == QLatin1String("RESET_LEFT_LIVE_MOVE"))
            mCommLeftRight = 1;
        else if (job == QLatin1String("RESET_RIGHT_LIVE_MOVE"))
            mCommLeftRight = 2;
    }
    mServoMove = positions;
    mLiveSet = false;
    StartTask(mode, value);
}

void TransmitWindow::DoComm(int32_t mode, int32_t value, const QString& text)
{
    if (!ValidComm(mode, value) || value < 5 || value > 28)
        return;
    const int32_t channel = value - 5;
    const int32_t target = ZylAction::ReadInt32(text);
    if (Busy()) {
        if (mode == 5) {
            mLiveTargets[static_cast<size_t>(channel)] = target; // the newest target waits for the line
            return;
        }
        platform::Services::Sound().Beep();
        return;
    }
    mServoMove[static_cast<size_t>(channel)] = target;
    mCommLeftRight = 0;
    mLiveSet = false;
    StartTask(mode, value);
}

void TransmitWindow::StartTask(int32_t mode, int32_t value)
{
    if (mode == 0) {
        // The port dialog alone: no task is started again behind the user's back.
        ChoosePort();
        return;
    }
    SetTaskProgress(0, 0);
    ShowNearPointer();
    mCommGroup = value;
    mSkipped.clear();
    switch (mode) {
    case 1: mTask = value > 0 ? LinkSession::kGetServoPosGroup : LinkSession::kGetServoPos; break;
    case 2: mTask = LinkSession::kServoAllOn; break;
    case 3: mTask = LinkSession::kServoAllOff; break;
    case 4: mTask = LinkSession::kGetServoStatus; break;
    case 5: mTask = LinkSession::kMoveServoPos; break;
    case 6: mTask = LinkSession::kWriteServoDirection; break;
    case 7: mTask = LinkSession::kReadServoDirection; break;
    default: return;
    }
    if (mode >= 2)
        mServoNum = 24;
    if (mode == 6 && !SetWriteDirection())
        return;
    mCmd = LinkSession::kReadStop;
    mTaskUnderWay = true;
    mSession.Begin();
    bool started = false;
    {
        FlagScope sending(mTaskSending);
        started = StartExchange(kStatusCommand, ControllerFrames::Stop(), 0);
    }
    if (!started) {
        // No port, or it would not open: the task does not start and its timer stays off.
        mTaskUnderWay = false;
        mCmd.clear();
        mLiveTargets.fill(0);
        mReadMotorTimer->SetMode(platform::Timer::Mode::Off);
        return;
    }
    mReadMotorTimer->SetMode(platform::Timer::Mode::Multiple);
}

// ---- The step machine ---------------------------------------------------------------------------

void TransmitWindow::RESET_DATA()
{
    mMcpFinish = false;
    mReadDataResult = mReadData;
    mReadData.clear();
}

void TransmitWindow::ReadMotorTimer_Action()
{
    if (!mMcpFinish || !mTaskUnderWay || mExchangeUnderWay || mSettling)
        return;
    // A byte nobody asked for since the last reply: that exchange's replies may have slipped.
    if (mSession.Damaged() || mSerial.PendingInput() > 0) {
        MarkDamaged();
        EndDamaged();
        return;
    }
    RESET_DATA();
    FlagScope sending(mTaskSending);
    RunStep();
}

bool TransmitWindow::SendFrame(const std::optional<QByteArray>& frame)
{
    if (!frame || !StartExchange(kStatusCommand, *frame, 0)) {
        EndRefused();
        return false;
    }
    return true;
}

void TransmitWindow::RunStep()
{
    const QString step = mCmd;
    bool counted = true;
    auto next = [this, &step] { mCmd = LinkSession::NextStep(mTask, step); };
    auto check = [this](bool sent) {
        if (!sent)
            EndRefused();
        return sent;
    };

    if (mTask == LinkSession::kGetServoPosGroup) {
        const int32_t code = mCommGroup + 3;
        if (step == LinkSession::kReadStop) {
            if (check(Cmd_SERVO_POS_GET_GROUP(code)))
                next();
        } else if (step == LinkSession::kReadGroup) {
            RESULT_SERVO_POS(code);
            const int32_t first = 6 * (mCommGroup - 1);
            CloseRead(first + 5, [this, first] { ReadEnd(first, 6); });
        } else {
            return;
        }
    } else if (mTask == LinkSession::kGetServoPos) {
        static const QStringList steps = LinkSession::Script(LinkSession::kGetServoPos);
        const int at = static_cast<int>(steps.indexOf(step));
        if (at < 0)
            return;
        if (at == 0)
            SetTaskProgress(mTaskValue, 4);
        else
            RESULT_SERVO_POS(3 + at);
        if (at == 4) {
            CloseRead(kChannels - 1, [this] { ReadEnd(0, kChannels); });
        } else if (check(Cmd_SERVO_POS_GET_GROUP(4 + at))) {
            next();
        }
    } else if (mTask == LinkSession::kServoAllOn || mTask == LinkSession::kGetServoStatus) {
        counted = StepServoAllOn(mTask == LinkSession::kGetServoStatus);
    } else if (mTask == LinkSession::kServoAllOff) {
        if (step != LinkSession::kReadStop && step != LinkSession::kServoOff)
            return;
        if (step == LinkSession::kReadStop)
            SetTaskProgress(mTaskValue, 16);
        mServoNum = NextServo();
        if (mServoNum >= kChannels) {
            CommonEnd();
            counted = false;
        } else if (check(Cmd_SERVO_SET(mServoNum, false))) {
            next();
        }
    } else if (mTask == LinkSession::kMoveServoPos) {
        if (step != LinkSession::kReadStop && step != LinkSession::kMoveServo)
            return;
        if (step == LinkSession::kReadStop)
            SetTaskProgress(mTaskValue, 16);
        StepMove();
        counted = mTaskUnderWay;
    } else if (mTask == LinkSession::kWriteServoDirection) {
        static const QStringList steps = LinkSession::Script(LinkSession::kWriteServoDirection);
        const int at = static_cast<int>(steps.indexOf(step));
        if (at < 0)
            return;
        if (at == 0)
            SetTaskProgress(mTaskValue, 6);
        if (at == 6) {
            CommonEnd();
            counted = false;
        } else {
            const int32_t mask = at / 2 == 0 ? mDir8A : at / 2 == 1 ? mDir8B : mDir8C;
            // Even rows write the ROM byte of the next mask, odd rows its SRAM copy.
            const bool sent = at % 2 == 0 ? Cmd_INTROM_WRITE(kRomDirection + at / 2, OneByte(mask))
                                          : Cmd_SRAM_WRITE(kSramDirection + at / 2, OneByte(mask));
            if (check(sent))
                next();
        }
    } else if (mTask == LinkSession::kReadServoDirection) {
        if (step == LinkSession::kReadStop) {
            SetTaskProgress(mTaskValue, 3);
            if (check(Cmd_INTROM_READ(kRomDirection, 3)))
                next();
        } else if (step == LinkSession::kReadRomDirection) {
            // The last mask is read once more.
            const auto query = ControllerFrames::MemoryRead(ControllerFrames::cINTROM_READ, kRomDirection + 2);
            const int32_t last = mReadDataResult.isEmpty() ? -1 : static_cast<uint8_t>(mReadDataResult.back());
            CloseReadThen(*query, last, 0, [this] { SetReadDirection(); });
            counted = false;
        } else {
            return;
        }
    } else {
        return;
    }
    if (counted)
        SetTaskProgress(mTaskValue + 1, mTaskMaximum);
}

// The all-on and status tasks; false when the step ended the task.
bool TransmitWindow::StepServoAllOn(bool status)
{
    const QString step = mCmd;
    const int32_t c = mServoNum;
    if (step == LinkSession::kReadStop || step == LinkSession::kServoOn) {
        StartChannel(status);
    } else if (status && step == LinkSession::kReadSram768) {
        if (SendFrame(ControllerFrames::ServoPosition(c))) // the byte read is not used
            mCmd = LinkSession::NextStep(mTask, step);
    } else if (step == LinkSession::kReadServoPos) {
        mServoPos = mReadDataResult.isEmpty() ? 0 : static_cast<uint8_t>(mReadDataResult.back());
        if (!ControllerFrames::IsPosition(mServoPos)) {
            // No servo on the channel (it reads 0): neither moved nor stored nor switched on.
            mSkipped.append(c);
            SetMsg(QStringLiteral("Servo %1: position %2, left off").arg(c).arg(mServoPos));
            StartChannel(status);
        } else if (SendFrame(ControllerFrames::ServoPosition(c))) {
            // The position becomes the servo's target: it is read once more first, so that a reply
            // damaged into another possible position is never sent back.
            mCmd = LinkSession::NextStep(mTask, step);
        }
    } else if (step == LinkSession::kCheckServoPos) {
        const int32_t again = mReadDataResult.isEmpty() ? 0 : static_cast<uint8_t>(mReadDataResult.back());
        if (!ControllerFrames::IsPosition(again) || std::abs(again - mServoPos) > kReadAgreement) {
            MarkDamaged();
            EndDamaged();
            return false;
        }
        mServoPos = again;
        if (SendFrame(ControllerFrames::ServoMove(c, mServoPos)))
            mCmd = LinkSession::NextStep(mTask, step);
    } else if (step == LinkSession::kMoveServoPosStep) {
        if (Cmd_SRAM_WRITE(kSramPosition + c, OneByte(mServoPos)))
            mCmd = LinkSession::NextStep(mTask, step);
        else
            EndRefused();
    } else if (step == LinkSession::kWriteSram800) {
        if (Cmd_SRAM_WRITE(kSramPositionCopy + c, OneByte(mServoPos)))
            mCmd = LinkSession::NextStep(mTask, step);
        else
            EndRefused();
    } else if (step == LinkSession::kWriteSram768) {
        if (Cmd_SERVO_SET(c, true))
            mCmd = LinkSession::NextStep(mTask, step);
        else
            EndRefused();
    } else {
        return true;
    }
    return mTaskUnderWay;
}

// The first exchange of the next channel of an all-on or status task, or the end.
void TransmitWindow::StartChannel(bool status)
{
    SetTaskProgress(mTaskValue, 64);
    mServoNum = NextServo();
    if (mServoNum >= kChannels) {
        CommonEnd();
        return;
    }
    if (status) {
        if (Cmd_SRAM_READ(kSramPositionCopy, 1))
            mCmd = LinkSession::NextStep(mTask, LinkSession::kReadStop);
        else
            EndRefused();
    } else if (SendFrame(ControllerFrames::ServoPosition(mServoNum))) {
        mCmd = LinkSession::NextStep(mTask, LinkSession::kReadStop);
    }
}

void TransmitWindow::StepMove()
{
    // Channels without a target of 10 to 190 get no command.
    do {
        mServoNum = NextServo();
    } while (mServoNum < kChannels && !ControllerFrames::IsPosition(mServoMove[static_cast<size_t>(mServoNum)]));
    if (mServoNum >= kChannels) {
        CommonEnd();
        return;
    }
    mServoPos = mServoMove[static_cast<size_t>(mServoNum)];
    if (SendFrame(ControllerFrames::ServoMove(mServoNum, mServoPos)))
        mCmd = LinkSession::NextStep(mTask, mCmd);
}

int32_t TransmitWindow::NextServo()
{
    if (mServoNum > 23)
        mServoNum = -1;
    do {
        ++mServoNum;
    } while (mServoNum <= 23 && !InTaskSet(mServoNum));
    return mServoNum;
}

bool TransmitWindow::InTaskSet(int32_t channel) const
{
    if (mLiveSet)
        return mLiveChannels[static_cast<size_t>(channel)];
    if (mCommGroup >= 5 && mCommGroup <= 28)
        return channel == mCommGroup - 5;
    if (InGroup(mCommGroup, channel))
        return true;
    if (mCommLeftRight == 1)
        return channel >= 0 && channel <= 4;
    if (mCommLeftRight == 2)
        return channel >= 18 && channel <= 22;
    return false;
}

void TransmitWindow::RESULT_SERVO_POS(int32_t n)
{
    const int32_t first = 6 * (n - 4);
    for (int32_t i = 0; i < 6; ++i) {
        const int32_t at = i + 1; // byte i + 2 counted from 1
        const int32_t b = at < mReadDataResult.size() ? static_cast<uint8_t>(mReadDataResult.at(at)) : 0;
        const int32_t channel = first + i;
        if (channel < 0 || channel >= kChannels)
            continue;
        mServo[static_cast<size_t>(channel)].mExist = b > 0;
        mServo[static_cast<size_t>(channel)].mPresentAngle = b;
    }
}

// ---- Directions ---------------------------------------------------------------------------------

bool TransmitWindow::SetWriteDirection()
{
    LinkWindowSide* window = ActiveWindow();
    if (!window) {
        CommonEnd();
        return false;
    }
    mDir8A = mDir8B = mDir8C = 0;
    for (int32_t c = 0; c < kChannels; ++c) {
        if (!window->ServoBox(c))
            continue;
        int32_t& mask = c < 8 ? mDir8A : c < 16 ? mDir8B : mDir8C;
        mask |= 1 << (c % 8);
    }
    return true;
}

void TransmitWindow::SetReadDirection()
{
    mCmd.clear();
    InitPrg(false);
    mReadMotorTimer->SetMode(platform::Timer::Mode::Off);
    RbPortClose();
    const qsizetype n = mReadDataResult.size();
    if (n >= 3) {
        mDir8A = static_cast<uint8_t>(mReadDataResult.at(n - 3));
        mDir8B = static_cast<uint8_t>(mReadDataResult.at(n - 2));
        mDir8C = static_cast<uint8_t>(mReadDataResult.at(n - 1));
    }
    if (LinkWindowSide* window = ActiveWindow()) {
        for (int32_t c = 0; c < kChannels; ++c) {
            const int32_t mask = c < 8 ? mDir8A : c < 16 ? mDir8B : mDir8C;
            window->SetServoBox(c, (mask >> (c % 8)) & 1);
        }
    }
    hide();
    mTaskUnderWay = false;
    AfterFree();
}

// ---- Ends ---------------------------------------------------------------------------------------

void TransmitWindow::CommonEnd()
{
    mCmd.clear();
    InitPrg(false);
    mReadMotorTimer->SetMode(platform::Timer::Mode::Off);
    RbPortClose();
    mTaskUnderWay = false;
    mLiveSet = false;
    if (!mSkipped.isEmpty()) {
        // The window stays up to say which servos were left off.
        SetMsg(QStringLiteral("Left off (no position): ") + ChannelList(mSkipped));
    } else {
        hide();
    }
    AfterFree();
}

void TransmitWindow::ReadEnd(int32_t first, int32_t count)
{
    mCmd.clear();
    InitPrg(false);
    mReadMotorTimer->SetMode(platform::Timer::Mode::Off);
    RbPortClose();
    // A channel that reads a position its servo cannot hold (neither 0 nor 10 to 190), or 0 where
    // an earlier read found a servo, keeps its slider and is named; the others are set.
    // Only reads that were applied count for what is present: a damaged one proves nothing.
    // A servo once found stays found: every later read of 0 from it is named.
    for (int32_t c = first; c < first + count && c < kChannels; ++c) {
        const int32_t angle = mServo[static_cast<size_t>(c)].mPresentAngle;
        bool& present = mFoundPresent[static_cast<size_t>(c)];
        if (angle != 0 ? !ControllerFrames::IsPosition(angle) : present)
            mSkipped.append(c);
        if (angle != 0)
            present = true;
        if (ControllerFrames::IsPosition(angle))
            mKnown[static_cast<size_t>(c)] = angle; // read from the servo
    }
    // The task counts as running until the main window has the result, so that what its slider
    // handlers ask of the link waits for the line.
    // A servo the user moved in live drive while the read ran keeps the user's value: that move
    // goes out after the read, so the slider shows what the servo was last sent.
    if (LinkWindowSide* window = ActiveWindow()) {
        for (int32_t c = first; c < first + count && c < kChannels; ++c) {
            const int32_t angle = mServo[static_cast<size_t>(c)].mPresentAngle;
            if (ControllerFrames::IsPosition(angle) && mLiveTargets[static_cast<size_t>(c)] == 0)
                window->SetServoSlider(c, angle);
        }
        window->DoFinishComm();
    }
    if (!mSkipped.isEmpty()) {
        // The window stays up to say which servos were left as they were.
        SetMsg(kOutOfRangeSkipped + ChannelList(mSkipped));
    } else {
        hide();
    }
    mTaskUnderWay = false;
    AfterFree();
}

// A position read ends with the position of its last channel read once more (D2 c 00).
void TransmitWindow::CloseRead(int32_t lastChannel, std::function<void()> then)
{
    const auto query = ControllerFrames::ServoPosition(lastChannel);
    CloseReadThen(*query, mServo[static_cast<size_t>(lastChannel)].mPresentAngle, kReadAgreement, std::move(then));
}

void TransmitWindow::EndRefused()
{
    EndTaskState();
    RbPortClose();
    SetTaskProgress(0, 0);
    SetMsg(QStringLiteral("Not sent: a value out of range"));
}

// ---- Failures in words --------------------------------------------------------------------------

QString TransmitWindow::StepLabel() const
{
    return LinkSession::StepLabel(Here());
}

QString TransmitWindow::DirectionWriteNote() const
{
    if (mTask != LinkSession::kWriteServoDirection || !mTaskUnderWay)
        return QString();
    return LinkSession::DirectionWriteNote(mCmd, mSession.ExchangeBytesOut() > 0);
}

void TransmitWindow::AfterFree()
{
    if (LineBusy())
        return;
    for (int32_t target : mLiveTargets) {
        if (target != 0) {
            QMetaObject::invokeMethod(
                this, [this] { Guarded("TransmitWindow.LiveMove", [this] { StartLiveMove(); }); }, Qt::QueuedConnection);
            return;
        }
    }
}

void TransmitWindow::DropWaitingLiveDrive(const std::array<int32_t, kChannels>& waiting)
{
    QList<int32_t> dropped, unknown;
    for (int32_t c = 0; c < kChannels; ++c) {
        if (waiting[static_cast<size_t>(c)] == 0)
            continue;
        dropped.append(c);
        if (mKnown[static_cast<size_t>(c)] == 0)
            unknown.append(c);
    }
    if (dropped.isEmpty())
        return;
    // Shown, never sent back: the window takes link values as it takes a read's.
    if (LinkWindowSide* window = ActiveWindow()) {
        for (int32_t c : dropped)
            if (mKnown[static_cast<size_t>(c)] != 0)
                window->SetServoSlider(c, mKnown[static_cast<size_t>(c)]);
    }
    QStringList explanation;
    if (unknown.size() < dropped.size())
        explanation.append(kLiveSlidersBack);
    if (!unknown.isEmpty())
        explanation.append(kLiveSlidersUnknown.arg(ChannelList(unknown)));
    ZylAction::MsgDlg(1, QStringLiteral("OK"), QString(), QString(), kLiveNotSent.arg(ChannelList(dropped)),
                      explanation.join(QLatin1Char(' ')), QString());
}

void TransmitWindow::StartLiveMove()
{
    if (LineBusy())
        return;
    bool any = false;
    for (int32_t c = 0; c < kChannels; ++c) {
        const int32_t target = mLiveTargets[static_cast<size_t>(c)];
        mLiveChannels[static_cast<size_t>(c)] = target != 0;
        if (target != 0) {
            mServoMove[static_cast<size_t>(c)] = target;
            any = true;
        }
    }
    mLiveTargets.fill(0);
    if (!any)
        return;
    // One move of every channel that waited, each with its newest target.
    mCommLeftRight = 0;
    mLiveSet = true;
    StartTask(5, 0);
}

LinkWindowSide* TransmitWindow::ActiveWindow() const
{
    const QList<QPointer<QWidget>>& windows = ZylRobo::gActiveWindow;
    if (windows.isEmpty() || !windows.at(0))
        return nullptr;
    // A window that has closed has left the list of open windows.
    for (qsizetype i = 1; i < windows.size(); ++i)
        if (windows.at(i) == windows.at(0))
            return LinkWindowSide::Of(windows.at(0));
    return nullptr;
}
