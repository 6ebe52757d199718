// The command layer of the link: which bytes go to the board for a direct command, a memory read
// or write and the controller information, and which replies are kept.
#include "controller/TransmitWindow.h"

#include "controller/CntlrInfoWindow.h"
#include "controller/ControllerFrames.h"
#include "platform/Services.h"
#include "platform/Timer.h"
#include "shared/ZylAction.h"
#include "widgets/MyPicBtnClass.h"

#include <QProgressBar>

namespace {

const QByteArray kControllerInformation("CONTROLER_INFORMATION");
const QByteArray kSramChecksum("SRAM_CHECKSUM");
const QByteArray kProgramInformation("PROGRAM_INFORMATION");

constexpr int32_t kChecksumFirst = 1266;
constexpr int32_t kChecksumLast = 1267;
constexpr int32_t kProgramBytes = 16;

QByteArray Byte(uint8_t b)
{
    return QByteArray(1, static_cast<char>(b));
}

} // namespace

void TransmitWindow::InitCmd()
{
    cINTROM_READ = Byte(ControllerFrames::cINTROM_READ);
    cINTROM_WRITE = Byte(ControllerFrames::cINTROM_WRITE);
    cEXTROM_READ = Byte(ControllerFrames::cEXTROM_READ);
    cEXTROM_WRITE = Byte(ControllerFrames::cEXTROM_WRITE);
    cSRAM_READ = Byte(ControllerFrames::cSRAM_READ);
    cSRAM_WRITE = Byte(ControllerFrames::cSRAM_WRITE);
}

QByteArray TransmitWindow::IntToChrHigh(int32_t value)
{
    return Byte(static_cast<uint8_t>((static_cast<uint32_t>(value) >> 8) & 0xFFu));
}

// ---- Starting an exchange -----------------------------------------------------------------------

bool TransmitWindow::RbCmdSend(const QByteArray& command, const QByteArray& data, int32_t address)
{
    // A running task may start its own next exchange once the one before has ended.
    const bool ownStep = mTaskSending && mTaskUnderWay && !mExchangeUnderWay && !mAwaiting && mDeferredByte < 0 &&
                         mStop == Stop::None;
    if (Busy() && !ownStep) {
        platform::Services::Sound().Beep(); // one exchange at a time
        return false;
    }
    if (!ownStep)
        mSession.Begin();
    return StartExchange(command, data, address);
}

bool TransmitWindow::StartExchange(const QByteArray& command, const QByteArray& data, int32_t address)
{
    mMcpCmd.clear();
    mInfoCtrlr.clear();
    mInfoProg.clear();
    mReadData.clear();
    mWriteData.clear();
    mMcpAddr = 0;
    mMcpStep = 0;
    mMcpFinish = false;
    mSession.FrameEnded();
    mSession.BeginExchange();
    mExchangeUnderWay = true; // also while a port dialog or a message box is up
    InitPrg(true);

    if (!ZylAction::gPortInfo)
        ChoosePort();
    if (!mMcpOpen)
        RbPortOpen();
    if (!mMcpOpen) {
        // No port chosen, or it would not open: nothing is under way, and the window that would
        // have shown the exchange goes.
        mExchangeUnderWay = false;
        InitPrg(false);
        hide();
        return false;
    }

    // Anything that is no exchange of the board, or a frame without bytes, closes the port.
    const bool direct = command == kStatusCommand;
    const bool info = command == kControllerInformation;
    const bool memory = command.size() == 1 && ControllerFrames::MemoryOf(static_cast<uint8_t>(command.at(0)));
    if ((!direct && !info && !memory) || ((direct || memory) && data.isEmpty())) {
        RbPortClose();
        InitPrg(false);
        return false;
    }

    FoceClose()->setVisible(true);
    EnableControllerButtons(false);
    mMcpCmd = command;
    if (info) {
        SetMsg(kLoadingInformation + QString::number(mSerial.BaudRate()) + kBaud);
        SendByte(static_cast<char>(ControllerFrames::cINFORMATION));
    } else if (direct) {
        mSerialBackUpTimer->SetMode(platform::Timer::Mode::Multiple);
        mDirectFrame = data;
        mWriteData = data.mid(1);
        PrgPB()->setMaximum(static_cast<int>(data.size()));
        SendByte(data.at(0));
    } else {
        mWriteData = data;
        mMcpAddr = address;
        mDataSize = address + static_cast<int32_t>(data.size()) - 1;
        SendByte(command.at(0));
    }
    return true;
}

void TransmitWindow::ExchangeFinished()
{
    InitPrg(true);
    mMcpFinish = true;
    mExchangeUnderWay = false;
    if (mTaskUnderWay) {
        // The next step starts at once; the task timer stays as a backstop.
        QMetaObject::invokeMethod(
            this, [this] { Guarded("TransmitWindow.ReadMotorTimer_Action", [this] { ReadMotorTimer_Action(); }); },
            Qt::QueuedConnection);
    } else {
        AfterFree();
    }
}

// ---- Direct commands ----------------------------------------------------------------------------

void TransmitWindow::DirectReply(const QByteArray& reply)
{
    mReadData.append(reply);
    if (mWriteData.isEmpty()) {
        mSerialBackUpTimer->SetMode(platform::Timer::Mode::Off);
        if (!FrameEnd())
            return;
        ExchangeFinished();
        return;
    }
    const char next = mWriteData.at(0);
    mWriteData.remove(0, 1);
    SendByte(next);
    PrgPB()->setValue(std::min(++mPrgValue, PrgPB()->maximum()));
}

// ---- Memory frames ------------------------------------------------------------------------------

// The last step of one address of a memory frame: the board's reply byte is kept; after the
// frame's last address the exchange ends, else the next address starts with the command byte.
void TransmitWindow::NextAddressAfter(const QByteArray& reply)
{
    mReadData.append(reply);
    if (!FrameEnd())
        return;
    if (mMcpAddr >= mDataSize) {
        ExchangeFinished();
        return;
    }
    ++mMcpAddr;
    mMcpStep = 0;
    SendByte(mMcpCmd.at(0));
}

void TransmitWindow::Receive_RAM_READWRITE(const QByteArray& reply)
{
    switch (mMcpStep) {
    case 0:
        mMcpStep = 1;
        SendByte(ZylAction::IntToChrLow(mMcpAddr).at(0));
        break;
    case 1:
        mMcpStep = 2;
        SendByte(IntToChrHigh(mMcpAddr).at(0));
        break;
    case 2: {
        mMcpStep = 3;
        const char data = mWriteData.isEmpty() ? '\0' : mWriteData.at(0);
        if (!mWriteData.isEmpty())
            mWriteData.remove(0, 1);
        SendByte(data);
        break;
    }
    case 3:
        NextAddressAfter(reply);
        break;
    default:
        break;
    }
}

void TransmitWindow::Receive_ROM_READ(const QByteArray& reply)
{
    Receive_RAM_READWRITE(reply);
}

void TransmitWindow::Receive_ROM_WRITE(const QByteArray& reply)
{
    const char data = mWriteData.isEmpty() ? '\0' : mWriteData.at(0);
    switch (mMcpStep) {
    case 0:
        mMcpStep = 1;
        SendByte(static_cast<char>(mMcpCmd == cEXTROM_WRITE ? ControllerFrames::cEXTROM_WRITE_KEY
                                                            : ControllerFrames::cROM_WRITE_KEY));
        break;
    case 1:
        mMcpStep = 2;
        SendByte(ZylAction::IntToChrLow(mMcpAddr).at(0));
        break;
    case 2:
        mMcpStep = 3;
        SendByte(IntToChrHigh(mMcpAddr).at(0));
        break;
    case 3:
        mMcpStep = 4;
        SendByte(data); // the data byte stays for its repetition
        break;
    case 4:
        mMcpStep = 5;
        if (!mWriteData.isEmpty())
            mWriteData.remove(0, 1);
        SendByte(data);
        break;
    case 5:
        NextAddressAfter(reply);
        break;
    default:
        break;
    }
}

// ---- Controller information ---------------------------------------------------------------------

void TransmitWindow::Receive_CONTROLER_INFORMATION(const QByteArray& reply)
{
    if (mMcpStep == 0) {
        mMcpStep = 1;
        SendByte('\0');
    } else if (mMcpStep >= 1 && mMcpStep <= 5) {
        mInfoCtrlr.append(reply);
        ++mMcpStep;
        SendByte(reply.at(0)); // each controller byte goes back to the board
    } else if (mMcpStep == 6) {
        mInfoCtrlr.append(reply);
        if (!FrameEnd())
            return;
        mInfoChecksum.clear();
        mMcpStep = 0;
        mMcpAddr = kChecksumFirst;
        mMcpCmd = kSramChecksum;
        SendByte(static_cast<char>(ControllerFrames::cSRAM_READ));
    }
}

void TransmitWindow::Receive_SRAM_CHECKSUM(const QByteArray& reply)
{
    switch (mMcpStep) {
    case 0: mMcpStep = 1; SendByte(ZylAction::IntToChrLow(mMcpAddr).at(0)); break;
    case 1: mMcpStep = 2; SendByte(IntToChrHigh(mMcpAddr).at(0)); break;
    case 2: mMcpStep = 3; SendByte('\0'); break;
    case 3:
        mInfoChecksum.append(reply);
        ++mMcpAddr;
        if (!FrameEnd())
            return;
        mMcpStep = 0;
        if (mMcpAddr <= kChecksumLast) {
            SendByte(static_cast<char>(ControllerFrames::cSRAM_READ));
        } else {
            mInfoProg.clear();
            mMcpAddr = 0;
            mMcpCmd = kProgramInformation;
            SendByte(static_cast<char>(ControllerFrames::cEXTROM_READ));
        }
        break;
    default: break;
    }
}

void TransmitWindow::Receive_PROGRAM_INFORMATION(const QByteArray& reply)
{
    switch (mMcpStep) {
    case 0: mMcpStep = 1; SendByte(ZylAction::IntToChrLow(mMcpAddr).at(0)); break;
    case 1: mMcpStep = 2; SendByte(IntToChrHigh(mMcpAddr).at(0)); break;
    case 2: mMcpStep = 3; SendByte('\0'); break;
    case 3:
        mInfoProg.append(reply);
        ++mMcpAddr;
        if (!FrameEnd())
            return;
        mMcpStep = 0;
        if (mMcpAddr < kProgramBytes) {
            SendByte(static_cast<char>(ControllerFrames::cEXTROM_READ));
            return;
        }
        // The fields are filled only once the last program byte, read once more, has come back
        // in step and the line has stayed quiet after it: nothing of this exchange stops, moves
        // or resets the board, which may be running a program.
        CloseReadThen(*ControllerFrames::MemoryRead(ControllerFrames::cEXTROM_READ, kProgramBytes - 1),
                      static_cast<uint8_t>(mInfoProg.back()), 0, [this] {
            PrgPB()->setMaximum(0);
            PrgPB()->setValue(0);
            mExchangeUnderWay = false;
            const QByteArray controller = mInfoCtrlr, checksum = mInfoChecksum, program = mInfoProg;
            if (controller.size() != 6 || checksum.size() != 2 || program.size() != kProgramBytes) {
                MarkDamaged(); // a length the fields cannot take
                EndDamaged();
                return;
            }
            InitPrg(false);
            RbPortClose();
            hide();
            CntlrInfoWindow::Instance()->OpenWithData(controller, checksum, program);
            AfterFree();
        });
        break;
    default: break;
    }
}

// ---- Builders -----------------------------------------------------------------------------------

bool TransmitWindow::StartMemory(uint8_t command, int32_t start, const QByteArray& data)
{
    using ControllerFrames::Memory;
    const auto memory = ControllerFrames::MemoryOf(command);
    if (!memory)
        return false;
    const bool write = command == ControllerFrames::cSRAM_WRITE || command == ControllerFrames::cINTROM_WRITE ||
                       command == ControllerFrames::cEXTROM_WRITE;
    const int32_t count = static_cast<int32_t>(data.size());
    if (write ? !ControllerFrames::WriteAllowed(*memory, start, count)
              : !ControllerFrames::ReadAllowed(*memory, start, count))
        return false;
    // RbCmdSend empties mReadData and clears mMcpFinish once the line is free.
    return RbCmdSend(Byte(command), data, start);
}

bool TransmitWindow::Cmd_INTROM_READ(int32_t start, int32_t count)
{
    if (count < 1)
        return false;
    return StartMemory(ControllerFrames::cINTROM_READ, start, ZylAction::NewString(count, QByteArray()));
}

bool TransmitWindow::Cmd_SRAM_READ(int32_t start, int32_t count)
{
    if (count < 1)
        return false;
    return StartMemory(ControllerFrames::cSRAM_READ, start, ZylAction::NewString(count, QByteArray()));
}

bool TransmitWindow::Cmd_SRAM_WRITE(int32_t start, const QByteArray& data)
{
    return StartMemory(ControllerFrames::cSRAM_WRITE, start, data);
}

bool TransmitWindow::Cmd_INTROM_WRITE(int32_t start, const QByteArray& data)
{
    return StartMemory(ControllerFrames::cINTROM_WRITE, start, data);
}

bool TransmitWindow::Cmd_SERVO_POS_GET_GROUP(int32_t groupCode)
{
    const auto frame = ControllerFrames::GroupRead(groupCode);
    if (!frame)
        return false;
    return RbCmdSend(kStatusCommand, *frame);
}

bool TransmitWindow::Cmd_SERVO_SET(int32_t channel, bool on)
{
    const auto frame = ControllerFrames::ServoSet(channel, on);
    if (!frame)
        return false;
    return RbCmdSend(kStatusCommand, *frame);
}
