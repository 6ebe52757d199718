// The link window, its controls and timers, opening and closing the port, and the byte-level
// lock step with its time-outs and stops.
#include "controller/TransmitWindow.h"

#include "catalogue/Pictures.h"
#include "controller/PortSettingWindow.h"
#include "controller/SerialPortList.h"
#include "platform/FramesOnScreen.h"
#include "platform/HandlerGuard.h"
#include "platform/Services.h"
#include "platform/Timer.h"
#include "shared/ZylAction.h"
#include "widgets/MyPicBtnClass.h"

#include <QApplication>
#include <algorithm>
#include <cstdlib>
#include <chrono>
#include <thread>
#include <QCloseEvent>
#include <QFontMetrics>
#include <QLabel>
#include <QMouseEvent>
#include <QPalette>
#include <QPointer>
#include <QProgressBar>

namespace {

QPointer<TransmitWindow>& CurrentTransmitWindow()
{
    static QPointer<TransmitWindow> window;
    return window;
}

int gReplyTimeoutMs = 1000;
static_assert(MySerial::kBaudRate == 9600, "the session's byte time is that of the line");
int gAdapterBurstMs = -1;
int gQuietMs = 2000;
std::function<void()> gPortChooser;

// A "Force Disconnect..."-style picture button of the layout.
platform::ControlSpec PictureButton(const QString& name, int index, int left, int top, const QString& helpTag,
                                    const catalogue::Picture& picture, bool visible)
{
    QVariantMap p{{QStringLiteral("helpTag"), helpTag}, {QStringLiteral("visible"), visible}};
    if (picture)
        p.insert(QStringLiteral("picture"), *picture);
    return {name, index, QStringLiteral("PictureButton"), left, top, 32, 32, p};
}

} // namespace

// ---- The one window ---------------------------------------------------------------------------

TransmitWindow* TransmitWindow::Instance()
{
    QPointer<TransmitWindow>& current = CurrentTransmitWindow();
    if (!current) {
        current = new TransmitWindow();
        current->ShowNearPointer();
    }
    return current;
}

void TransmitWindow::ShowNearPointer()
{
    platform::FramesOnScreen::PlaceNearPointer(this);
    show();
}

TransmitWindow* TransmitWindow::Existing()
{
    return CurrentTransmitWindow();
}

void TransmitWindow::SetReplyTimeoutMs(int ms) { gReplyTimeoutMs = ms > 0 ? ms : 1; }
int TransmitWindow::ReplyTimeoutMs() { return gReplyTimeoutMs; }
void TransmitWindow::SetQuietMs(int ms) { gQuietMs = ms > 0 ? ms : 0; }
int TransmitWindow::QuietMs() { return gQuietMs; }
void TransmitWindow::SetAdapterBurstMs(int ms) { gAdapterBurstMs = ms; }
void TransmitWindow::SetPortChooser(std::function<void()> chooser) { gPortChooser = std::move(chooser); }

TransmitWindow::TransmitWindow(QWidget* parent) : QWidget(parent)
{
    setAttribute(Qt::WA_DeleteOnClose);
    setAttribute(Qt::WA_QuitOnClose, false);
    mClock.start();
    Layout();
    CreateControls();

    mReadMotorTimer = new platform::Timer(this, 20, platform::Timer::Mode::Off);
    mReadMotorTimer->Action = [this] { Guarded("TransmitWindow.ReadMotorTimer_Action", [this] { ReadMotorTimer_Action(); }); };
    mSerialBackUpTimer = new platform::Timer(this, 10, platform::Timer::Mode::Off);
    mSerialBackUpTimer->Action = [this] { Guarded("TransmitWindow.SerialBackUpTimer_Action", [this] { SerialBackUpTimer_Action(); }); };
    mReplyTimer = new platform::Timer(this, gReplyTimeoutMs, platform::Timer::Mode::Off);
    mReplyTimer->Action = [this] { Guarded("TransmitWindow.ReplyTimeout", [this] { OnReplyTimeout(); }); };
    mQuietTimer = new platform::Timer(this, gQuietMs, platform::Timer::Mode::Off);
    mQuietTimer->Action = [this] { Guarded("TransmitWindow.QuietOver", [this] { OnQuietOver(); }); };
    mSettleTimer = new platform::Timer(this, 1, platform::Timer::Mode::Off);
    mSettleTimer->Action = [this] { Guarded("TransmitWindow.SettleOver", [this] { OnSettleOver(); }); };

    connect(&mSerial, &MySerial::DataAvailable, this,
            [this] { Guarded("TransmitWindow.MySerial_DataAvailable", [this] { MySerial_DataAvailable(); }); });
    connect(&mSerial, &MySerial::Error, this, [this](QSerialPort::SerialPortError error) {
        Guarded("TransmitWindow.MySerial_Error", [this, error] { MySerial_Error(error); });
    });
    // Quitting sends the rest of the frame on the wire before the port closes.
    connect(qApp, &QCoreApplication::aboutToQuit, this, [this] {
        platform::HandlerGuard::Run(QStringLiteral("TransmitWindow.Quit"), [this] { FinishFrameBlocking(); });
    });
    Event_Open();
}

TransmitWindow::~TransmitWindow()
{
    if (CurrentTransmitWindow() == this)
        CurrentTransmitWindow() = nullptr;
    try {
        FinishFrameBlocking();
    } catch (...) {
    }
    mSerial.Close();
}

void TransmitWindow::Layout()
{
    setObjectName(QStringLiteral("TransmitWindow"));
    setWindowTitle(kTitle);
    // A floating window with a close box only; its size is fixed.
    setWindowFlags(Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setFixedSize(kWidth, kHeight);
    QPalette p = palette();
    p.setColor(QPalette::Window, QColor(0xE0, 0xE0, 0xE0));
    setPalette(p);
    setAutoFillBackground(true);
}

const QList<platform::ControlSpec>& TransmitWindow::ControlsTable()
{
    static const QList<platform::ControlSpec> table = [] {
        QList<platform::ControlSpec> rows = {
            {QStringLiteral("TaskPB"), -1, QStringLiteral("ProgressBar"), 10, 5, 193, 18,
             {{QStringLiteral("maximum"), 0}, {QStringLiteral("value"), 0}}},
            {QStringLiteral("MsgST"), -1, QStringLiteral("Label"), 10, 29, 193, 14, {{QStringLiteral("fontSize"), 10}}},
            PictureButton(QStringLiteral("FoceClose"), -1, 216, 6, kForceDisconnect, catalogue::DeleteBtn(), false),
            // Below the content area: never seen.
            {QStringLiteral("PrgPB"), -1, QStringLiteral("ProgressBar"), 10, 172, 193, 12,
             {{QStringLiteral("maximum"), 0}, {QStringLiteral("value"), 0}}},
        };
        for (int i = 0; i < 6; ++i)
            rows.append(PictureButton(QStringLiteral("AccPort"), i, 10 + 40 * i, 77, kSerialPortSetting,
                                      i == 0 ? catalogue::Serialbtn() : catalogue::Picture(), true));
        return rows;
    }();
    return table;
}

void TransmitWindow::CreateControls()
{
    platform::ControlTable table;
    MyPicBtnClass::RegisterKind(table);
    table.Build(this, ControlsTable(), mControls);
    if (QLabel* label = MsgST()) {
        QPalette p = label->palette();
        p.setColor(QPalette::WindowText, Qt::black);
        label->setPalette(p);
        label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        label->setWordWrap(false);
    }
    TaskPB()->installEventFilter(this);
    connect(FoceClose(), &MyPicBtnClass::action, this,
            [this] { Guarded("TransmitWindow.FoceClose_Action", [this] { FoceClose_Action(); }); });
    SetMsg(QString()); // MsgST_Open
}

QLabel* TransmitWindow::MsgST() const { return mControls.Get<QLabel>(QStringLiteral("MsgST")); }
QProgressBar* TransmitWindow::TaskPB() const { return mControls.Get<QProgressBar>(QStringLiteral("TaskPB")); }
QProgressBar* TransmitWindow::PrgPB() const { return mControls.Get<QProgressBar>(QStringLiteral("PrgPB")); }
MyPicBtnClass* TransmitWindow::FoceClose() const { return mControls.Get<MyPicBtnClass>(QStringLiteral("FoceClose")); }
MyPicBtnClass* TransmitWindow::AccPort(int index) const
{
    return mControls.Get<MyPicBtnClass>(QStringLiteral("AccPort"), index);
}

void TransmitWindow::Event_Open()
{
    InitCmd();
    mServo.clear();
    mServo.reserve(kChannels);
    for (int32_t i = 0; i < kChannels; ++i)
        mServo.emplace_back(i);
}

void TransmitWindow::Event_Close()
{
    RbPortClose();
}

bool TransmitWindow::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == mControls.Find(QStringLiteral("TaskPB")) && event->type() == QEvent::MouseButtonPress) {
        const bool shift = static_cast<QMouseEvent*>(event)->modifiers().testFlag(Qt::ShiftModifier);
        Guarded("TransmitWindow.TaskPB_MouseDown", [this, shift] { TaskPB_MouseDown(shift); });
    }
    return QWidget::eventFilter(watched, event);
}

void TransmitWindow::closeEvent(QCloseEvent* event)
{
    platform::HandlerGuard::Run(QStringLiteral("TransmitWindow.Event_Close"), [this] {
        // The rest of the frame on the wire goes out first, at the wire's pace.
        HurryLine();
        mStop = Stop::CloseBox;
        if (mAwaiting)
            FinishFrameAtWirePace(); // ends in StopNow at the frame's end
        if (mStop != Stop::None)
            StopNow();
        Event_Close();
    });
    event->accept();
}

// ---- Status and progress ------------------------------------------------------------------------

void TransmitWindow::SetMsg(const QString& text)
{
    mMsg = text;
    if (QLabel* label = MsgST()) {
        // A long text is shortened to the line; the whole text is in the help tag.
        const QString shown = label->fontMetrics().elidedText(text, Qt::ElideRight, label->width());
        label->setText(shown);
        label->setToolTip(shown == text ? QString() : text);
    }
}

void TransmitWindow::InitPrg(bool visible)
{
    mPrgValue = 0;
    QProgressBar* bar = PrgPB();
    bar->setMaximum(0);
    bar->setValue(0);
    bar->setVisible(visible);
}

void TransmitWindow::SetTaskProgress(int value, int maximum)
{
    mTaskValue = value;
    mTaskMaximum = maximum;
    // A value above the maximum shows as a full bar; maximum and value 0 as an idle bar.
    QProgressBar* bar = TaskPB();
    bar->setMaximum(std::max({maximum, value, 1}));
    bar->setValue(value);
}

void TransmitWindow::EnableControllerButtons(bool enabled)
{
    AccPort(0)->SetEnable(enabled);
}

// ---- Opening and closing the port ---------------------------------------------------------------

void TransmitWindow::ChoosePort()
{
    if (gPortChooser)
        gPortChooser();
    else
        PortSettingWindow::ShowModal();
}

bool TransmitWindow::RbPortOpen()
{
    if (mMcpOpen)
        return true;
    if (!ZylAction::gPortInfo)
        return false;
    const QList<SerialPortInfo> ports = SerialPortList::Current().Ports();
    const SerialPortInfo* found = nullptr;
    if (!ports.isEmpty()) {
        SetMsg(kSearchPort);
        for (const SerialPortInfo& port : ports) {
            if (port.mName.compare(ZylAction::gPortInfo->mName, Qt::CaseInsensitive) == 0) {
                found = &port;
                break;
            }
        }
    }
    if (!found) {
        platform::Services::Sound().Beep();
        ZylAction::gPortInfo.reset();
        ZylAction::MsgDlg(2, QStringLiteral("OK"), QString(), QString(), kNotConnected, kCheckCable, QString());
        return false;
    }
    SetMsg(found->mName + kConnect);
    mMcpOpen = mSerial.Open(*found);
    if (!mMcpOpen) {
        mReadMotorTimer->SetMode(platform::Timer::Mode::Off);
        platform::Services::Sound().Beep();
        const QString reason = mSerial.ErrorString();
        ZylAction::MsgDlg(2, QStringLiteral("OK"), QString(), QString(), kNotConnected,
                          reason.isEmpty() ? kCheckPower : kCheckPower + QStringLiteral("\n\n") + reason, QString());
        return false;
    }
    if (ZylAction::gPortInfo) {
        ZylAction::gPortInfo->mInputDriverName = found->mInputDriverName;
        ZylAction::gPortInfo->mOutputDriverName = found->mOutputDriverName;
    }
    SetMsg(kConnectOK + QString::number(mSerial.BaudRate()) + kBaud);
    return true;
}

void TransmitWindow::RbPortClose()
{
    if (mMcpOpen || mSerial.IsOpen()) {
        mSerial.Close();
        SetMsg(kDisconnected);
    }
    mMcpOpen = false;
    mMcpCmd.clear();
    mMcpStep = -1;
    mAwaiting = false;
    mExchangeUnderWay = false;
    mClosingFrame.clear();
    mDeferredByte = -1;
    mReplyTimer->SetMode(platform::Timer::Mode::Off);
    mQuietTimer->SetMode(platform::Timer::Mode::Off);
    mSerialBackUpTimer->SetMode(platform::Timer::Mode::Off);
    InitPrg(false);
    FoceClose()->setVisible(false);
    EnableControllerButtons(true);
}

// ---- The lock step ------------------------------------------------------------------------------

void TransmitWindow::SendByte(char byte)
{
    const qint64 now = mClock.elapsed();
    if (now < mQuietUntil) {
        // The line is kept quiet after a frame that lost replies: the byte waits.
        mDeferredByte = static_cast<uint8_t>(byte);
        mQuietTimer->SetPeriod(static_cast<int>(mQuietUntil - now));
        mQuietTimer->SetMode(platform::Timer::Mode::Single);
        return;
    }
    WriteNow(byte);
}

void TransmitWindow::OnQuietOver()
{
    if (mDeferredByte < 0 || !mMcpOpen)
        return;
    const char byte = static_cast<char>(mDeferredByte);
    mDeferredByte = -1;
    WriteNow(byte);
}

void TransmitWindow::WriteNow(char byte)
{
    if (!mMcpOpen)
        return;
    if (mSerial.LineGone()) {
        EndLineGone();
        return;
    }
    const qint64 waiting = mSerial.PendingInput(); // the words only when something came in
    if (mSession.BeforeSend(waiting, waiting > 0 ? StepLabel() : QString()))
        mSerial.ClearInput(); // whatever came in unasked is never taken as this byte's reply
    mSession.SetReplyTimeoutNs(qint64{gReplyTimeoutMs} * 1'000'000);
    mSession.SetAdapterBurstNs(qint64{gAdapterBurstMs >= 0 ? gAdapterBurstMs : mSerial.BurstLatencyMs()} * 1'000'000);
    mSession.Sent(static_cast<uint8_t>(byte), LinkSession::ExpectedAnswer(Here()), mClock.nsecsElapsed());
    mAwaiting = true;
    mReplyTimer->SetPeriod(gReplyTimeoutMs);
    mReplyTimer->SetMode(platform::Timer::Mode::Single);
    // The line is polled while the reply is awaited, which also notices a device that is gone.
    mSerialBackUpTimer->SetMode(platform::Timer::Mode::Multiple);
    if (!mSerial.WriteByte(byte)) // a byte that could not be written times out like a lost reply
        return;
    mSession.WentOut();
    const qint64 returnedNs = mClock.nsecsElapsed();
    if (const qint64 in = mSerial.PendingInput(); in > 0)
        mSession.Written(in, returnedNs, StepLabel());
    // The last byte of a move is out: the servo was sent its position.
    if (mMcpCmd == "STATUS_COMMAND" && mWriteData.isEmpty() && mClosingFrame.isEmpty() && mDirectFrame.size() == 3 &&
        static_cast<uint8_t>(mDirectFrame.at(0)) == ControllerFrames::cSERVO_MOVE) {
        const auto channel = static_cast<uint8_t>(mDirectFrame.at(1));
        if (channel < kChannels)
            mKnown[channel] = static_cast<uint8_t>(mDirectFrame.at(2));
    }
}

void TransmitWindow::MySerial_DataAvailable()
{
    mSerialBackUpTimer->SetMode(platform::Timer::Mode::Off);
    DoSerialRead();
}

void TransmitWindow::SerialBackUpTimer_Action()
{
    if (mAwaiting && mSerial.LineGone()) {
        EndLineGone(); // unplugged: no reply will come
        return;
    }
    DoSerialRead();
}

void TransmitWindow::DoSerialRead()
{
    const QByteArray bytes = mSerial.ReadAll();
    if (bytes.isEmpty()) {
        if (mAwaiting) {
            const qint64 now = mClock.nsecsElapsed();
            mSession.SeenEmpty(now);
            if (mSession.TimedOut(now))
                ReplyLost();
        }
        return;
    }
    if (!mAwaiting) {
        // Nothing was asked: dropped, and inside a task a sign that the replies have slipped.
        mSession.Unasked(UnaskedCounts(), StepLabel());
        return;
    }
    const LinkSession::Taken taken = mSession.Take(bytes, mClock.nsecsElapsed(), StepLabel());
    if (taken.lost) {
        ReplyLost();
        return;
    }
    mAwaiting = false;
    mReplyTimer->SetMode(platform::Timer::Mode::Off);
    mSerialBackUpTimer->SetMode(platform::Timer::Mode::Off);
    Dispatch(QByteArray(1, static_cast<char>(taken.reply)));
}

void TransmitWindow::OnReplyTimeout()
{
    if (!mAwaiting)
        return;
    const qint64 leftNs = mSession.TimeLeftNs(mClock.nsecsElapsed());
    if (leftNs > 0) {
        // A timer may fire a little early: the reply still has the rest of its time.
        mReplyTimer->SetPeriod(static_cast<int>((leftNs + 999'999) / 1'000'000));
        mReplyTimer->SetMode(platform::Timer::Mode::Single);
        return;
    }
    // The line is looked at once more: a reply that came while this thread was held up waits
    // there, and counts.
    if (mSerial.PendingInput() > 0) {
        DoSerialRead();
        return;
    }
    mSession.SeenEmpty(mClock.nsecsElapsed());
    ReplyLost();
}

void TransmitWindow::ReplyLost()
{
    mAwaiting = false;
    mSession.MarkLost();
    mSerialBackUpTimer->SetMode(platform::Timer::Mode::Off);
    // The frame goes on to its end with the next byte; nothing of it is kept.
    Dispatch(QByteArray(1, '\0'));
}

LinkSession::Place TransmitWindow::Here() const
{
    LinkSession::Place place;
    place.exchange = mMcpCmd;
    place.memoryStep = mMcpStep;
    place.address = mMcpAddr;
    place.directFrame = mDirectFrame;
    place.directIndex = static_cast<int>(mReadData.size());
    place.taskUnderWay = mTaskUnderWay;
    place.task = mTask;
    place.step = mCmd;
    place.servo = mServoNum;
    place.group = mCommGroup;
    place.closingFrame = mClosingFrame;
    place.closingIndex = mClosingIndex;
    return place;
}

void TransmitWindow::Dispatch(const QByteArray& reply)
{
    if (!mClosingFrame.isEmpty()) {
        ClosingReply(reply);
        return;
    }
    // A damaged reply too: the frame goes on to its end; nothing of it is used.
    if (mMcpCmd == "STATUS_COMMAND") {
        DirectReply(reply);
        return;
    }
    if (mMcpCmd == "CONTROLER_INFORMATION")
        Receive_CONTROLER_INFORMATION(reply);
    else if (mMcpCmd == "SRAM_CHECKSUM")
        Receive_SRAM_CHECKSUM(reply);
    else if (mMcpCmd == "PROGRAM_INFORMATION")
        Receive_PROGRAM_INFORMATION(reply);
    else if (!mMcpCmd.isEmpty() && (mMcpCmd == cSRAM_READ || mMcpCmd == cSRAM_WRITE))
        Receive_RAM_READWRITE(reply);
    else if (!mMcpCmd.isEmpty() && (mMcpCmd == cEXTROM_READ || mMcpCmd == cINTROM_READ))
        Receive_ROM_READ(reply);
    else if (!mMcpCmd.isEmpty() && (mMcpCmd == cEXTROM_WRITE || mMcpCmd == cINTROM_WRITE))
        Receive_ROM_WRITE(reply);
    PrgPB()->setValue(std::min(++mPrgValue, PrgPB()->maximum()));
}

bool TransmitWindow::FrameEnd()
{
    if (mSession.Lost() || mSession.Damaged()) {
        mSession.FrameEnded();
        KeepLineQuiet();
        if (mStop != Stop::None)
            StopNow();
        else if (mSession.Damaged())
            EndDamaged();
        else
            EndLostReplies();
        return false;
    }
    if (mStop != Stop::None) {
        StopNow();
        return false;
    }
    return true;
}

void TransmitWindow::KeepLineQuiet()
{
    mQuietUntil = std::max(mQuietUntil, mClock.elapsed() + gQuietMs);
}

// The end of a task or exchange that failed: nothing under way, the port closed and usable
// again, the progress bar back at rest, the window shown with the status.
void TransmitWindow::EndFailed(const QString& status)
{
    // The user's live-drive changes that waited for the line still go out once it is free (after
    // its quiet time): the sliders show them.
    const std::array<int32_t, kChannels> waiting = mLiveTargets;
    EndTaskState();
    RbPortClose();
    SetTaskProgress(0, 0);
    show();
    SetMsg(status);
    platform::Services::Sound().Beep();
    mLiveTargets = waiting;
    AfterFree();
}

void TransmitWindow::EndLostReplies()
{
    const QString note = DirectionWriteNote();
    EndFailed(kNoResponse);
    ZylAction::MsgDlg(2, QStringLiteral("OK"), QString(), QString(), kNotAnswering, note.isEmpty() ? kCheckPower : note,
                      QString());
}

void TransmitWindow::EndDamaged()
{
    const QString note = DirectionWriteNote();
    const QString step = mSession.DamageStep().isEmpty() ? StepLabel() : mSession.DamageStep();
    KeepLineQuiet();
    EndFailed(kDamagedStatus);
    ZylAction::MsgDlg(2, QStringLiteral("OK"), QString(), QString(), kDamaged.arg(step),
                      note.isEmpty() ? kDamagedNothingUsed : note, QString());
}

void TransmitWindow::EndLineGone()
{
    mSession.FrameEnded();
    mStop = Stop::None;
    const QString note = DirectionWriteNote();
    EndFailed(kDisconnected);
    ZylAction::MsgDlg(2, QStringLiteral("OK"), QString(), QString(), kLineLost, note.isEmpty() ? kCheckCable : note,
                      QString());
}

// ---- Checks of the replies ----------------------------------------------------------------------

bool TransmitWindow::UnaskedCounts() const
{
    return (mTaskUnderWay || mExchangeUnderWay || mSettling) && mStop == Stop::None;
}

void TransmitWindow::MarkDamaged()
{
    mSession.MarkDamaged(StepLabel());
}

// Read results are applied only once the link knows that nothing trails them, however slowly the
// board answers: a closing query goes out in step, one the board only answers (the read's last
// item read once more, so that nothing of it stops, moves or resets the board), and its answers
// must come one by one, fit their bytes and agree with the first read; then the line must stay
// quiet for a while. A byte nobody asked for taken as a reply shifts every later reply, so the
// closing query's answers are then replies of the read (or the board's late ones), however late
// they come; a stray that mimics one answer cannot mimic the query's command, channel or address
// echoes and its value too.
void TransmitWindow::CloseReadThen(const QByteArray& query, int32_t agree, int32_t margin, std::function<void()> then)
{
    mSettling = true;
    mAfterSettle = std::move(then);
    mClosingFrame = query;
    mClosingIndex = 0;
    mClosingAgree = agree;
    mClosingMargin = margin;
    mSession.FrameEnded();
    SendByte(query.at(0));
}

void TransmitWindow::ClosingReply(const QByteArray& reply)
{
    if (++mClosingIndex < mClosingFrame.size()) {
        SendByte(mClosingFrame.at(mClosingIndex));
        return;
    }
    mClosingFrame.clear();
    mClosingIndex = 0;
    mSerialBackUpTimer->SetMode(platform::Timer::Mode::Off);
    const int32_t answer = reply.isEmpty() ? 0 : static_cast<uint8_t>(reply.at(0));
    if (!mSession.Lost() && mStop == Stop::None && mClosingAgree >= 0 && std::abs(answer - mClosingAgree) > mClosingMargin)
        MarkDamaged(); // the read and its repetition differ
    if (!FrameEnd())
        return;
    // How long: LinkSession::SettledAtNs.
    const qint64 waitNs = mSession.SettledAtNs() - mClock.nsecsElapsed();
    const int ms = static_cast<int>(std::clamp<qint64>((waitNs + 999'999) / 1'000'000, 1, gReplyTimeoutMs));
    mSettleTimer->SetPeriod(ms);
    mSettleTimer->SetMode(platform::Timer::Mode::Single);
}

void TransmitWindow::OnSettleOver()
{
    if (!mSettling)
        return;
    mSettling = false;
    std::function<void()> then = std::move(mAfterSettle);
    mAfterSettle = nullptr;
    if (mSerial.PendingInput() > 0)
        MarkDamaged();
    if (mSession.Damaged()) {
        EndDamaged();
        return;
    }
    if (then)
        then();
}

void TransmitWindow::MySerial_Error(QSerialPort::SerialPortError error)
{
    switch (error) {
    case QSerialPort::NoError:
    case QSerialPort::OpenError:
    case QSerialPort::DeviceNotFoundError:
    case QSerialPort::PermissionError:
        return; // no error, or an opening that RbPortOpen reports itself
    case QSerialPort::ResourceError:
        if (mMcpOpen)
            EndLineGone(); // the device is gone: waiting any longer is pointless
        return;
    default:
        if (!mMcpOpen)
            return; // while opening: RbPortOpen reports it
        break;
    }
    platform::Services::Sound().Beep();
    SetMsg(kError);
    FoceClose()->setVisible(true);
}

// ---- Stops --------------------------------------------------------------------------------------

void TransmitWindow::HurryLine()
{
    if (mSerial.IsOpen())
        mSerial.LimitWaits(kStopPatienceMs);
}

void TransmitWindow::RequestStop(Stop kind)
{
    HurryLine();
    mStop = kind;
    if (mAwaiting)
        FinishFrameAtWirePace(); // ends in StopNow at the frame's end
    if (mStop != Stop::None)
        StopNow();
}

// Once the user has asked to stop, the rest of the frame on the wire goes out at the wire's pace
// (the board needs the bytes to leave the frame), without waiting for the replies.
void TransmitWindow::FinishFrameAtWirePace()
{
    mSession.SetWirePace(true);
    while (mAwaiting && mSerial.IsOpen()) {
        const qint64 waitNs = mSession.WirePaceNextNs() - mClock.nsecsElapsed();
        if (waitNs > 0)
            std::this_thread::sleep_for(std::chrono::nanoseconds(waitNs));
        mAwaiting = false;
        mSession.MarkLost();
        mReplyTimer->SetMode(platform::Timer::Mode::Off);
        mSerialBackUpTimer->SetMode(platform::Timer::Mode::Off);
        Dispatch(QByteArray(1, '\0')); // the next byte goes out, or the frame ends
    }
    mSession.SetWirePace(false);
}

void TransmitWindow::StopNow()
{
    const Stop kind = mStop;
    mStop = Stop::None;
    const std::array<int32_t, kChannels> waiting = mLiveTargets;
    EndTaskState();
    RbPortClose();
    SetTaskProgress(0, 0);
    switch (kind) {
    case Stop::ForceDisconnect: hide(); break;
    case Stop::ShiftClick:
    case Stop::CloseBox:
    case Stop::Quit:
    case Stop::None: break;
    }
    if (kind != Stop::Quit)
        DropWaitingLiveDrive(waiting);
}

void TransmitWindow::FoceClose_Action()
{
    RequestStop(Stop::ForceDisconnect);
}

bool TransmitWindow::TaskPB_MouseDown(bool shiftDown)
{
    if (shiftDown)
        RequestStop(Stop::ShiftClick);
    return false;
}

void TransmitWindow::FinishFrameBlocking()
{
    if (!mMcpOpen && !mAwaiting)
        return;
    HurryLine();
    mStop = Stop::Quit;
    FinishFrameAtWirePace();
    if (mStop == Stop::Quit)
        StopNow();
}

void TransmitWindow::ResetAfterFailure()
{
    mStop = Stop::None;
    mSession.FrameEnded();
    EndTaskState();
    RbPortClose();
}

void TransmitWindow::Guarded(const char* where, const std::function<void()>& body)
{
    if (!platform::HandlerGuard::Run(QString::fromLatin1(where), body))
        ResetAfterFailure(); // an unexpected failure never leaves the link half way
}

bool TransmitWindow::LineBusy() const
{
    return mTaskUnderWay || mExchangeUnderWay || mAwaiting || mStop != Stop::None || mDeferredByte >= 0 || mSettling;
}

bool TransmitWindow::Busy() const
{
    if (LineBusy())
        return true;
    // Live-drive targets waiting for their move count as work under way.
    return std::any_of(mLiveTargets.begin(), mLiveTargets.end(), [](int32_t t) { return t != 0; });
}

void TransmitWindow::EndTaskState()
{
    mTaskUnderWay = false;
    mExchangeUnderWay = false;
    mCmd.clear();
    mLiveSet = false;
    mLiveTargets.fill(0);
    mSettling = false;
    mClosingFrame.clear();
    mAfterSettle = nullptr;
    mSettleTimer->SetMode(platform::Timer::Mode::Off);
    InitPrg(false);
    mReadMotorTimer->SetMode(platform::Timer::Mode::Off);
}
