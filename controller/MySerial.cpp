#include "controller/MySerial.h"

#include "shared/SerialPortInfo.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QScopedValueRollback>
#include <QThread>

#include <algorithm>
#include <poll.h>
#include <sys/ioctl.h>

namespace {

// The adapter behind a device (/dev/ttyUSB0) as the system describes it under /sys/class/tty.
int AdapterBurstLatencyMs(const QString& path)
{
    constexpr int kUsbAdapterMs = 16;
    const QString device = QStringLiteral("/sys/class/tty/") + QFileInfo(path).fileName() + QStringLiteral("/device");
    QFile timer(device + QStringLiteral("/latency_timer"));
    if (timer.open(QIODevice::ReadOnly)) {
        bool ok = false;
        const int ms = timer.readAll().trimmed().toInt(&ok);
        if (ok && ms >= 0 && ms <= 255)
            return ms;
    }
    const QString real = QFileInfo(device).canonicalFilePath();
    return real.contains(QLatin1String("/usb")) ? kUsbAdapterMs : 0;
}

} // namespace

MySerial::MySerial(QObject* parent) : QObject(parent)
{
    mPort.setBaudRate(kBaudRate);
    mPort.setDataBits(QSerialPort::Data8);
    mPort.setParity(QSerialPort::NoParity);
    mPort.setStopBits(QSerialPort::OneStop);
    mPort.setFlowControl(QSerialPort::NoFlowControl);
    connect(&mPort, &QSerialPort::readyRead, this, [this] {
        if (mTakingIn)
            return; // ReadAll hands over what came, itself
        if (mWriting)
            mDataHeld = true; // told from the event loop, once the write has returned
        else
            emit DataAvailable();
    });
    connect(&mPort, &QSerialPort::errorOccurred, this, [this](QSerialPort::SerialPortError error) {
        if (mTakingIn) // told from the event loop, not from inside ReadAll
            QMetaObject::invokeMethod(this, [this, error] { emit Error(error); }, Qt::QueuedConnection);
        else
            emit Error(error);
    });
}

MySerial::~MySerial()
{
    Close();
}

bool MySerial::Open(const SerialPortInfo& port)
{
    Close();
    mOpenError.clear();
    // Both driver names hold the device path; a record read from an old file may lack them.
    const QString path = !port.mOutputDriverName.isEmpty() ? port.mOutputDriverName : port.mName;
    mPort.setPortName(path);
    if (!mPort.open(QIODevice::ReadWrite)) {
        mOpenError = mPort.errorString();
        return false;
    }
    // Set again on the open port: the line must run at these settings whatever the device kept.
    bool ok = mPort.setBaudRate(kBaudRate) && mPort.setDataBits(QSerialPort::Data8) &&
              mPort.setParity(QSerialPort::NoParity) && mPort.setStopBits(QSerialPort::OneStop) &&
              mPort.setFlowControl(QSerialPort::NoFlowControl);
    if (!ok) {
        mOpenError = mPort.errorString();
        mPort.close();
        return false;
    }
    mPort.clear(QSerialPort::AllDirections);
    mBurstLatencyMs = AdapterBurstLatencyMs(path);
    mWaitsRunOut = 0;
    return true;
}

void MySerial::Close()
{
    if (!mPort.isOpen())
        return;
    // Qt drops on close what it still holds: a byte whose wait ran out on a loaded machine goes
    // out first, or the board would be left inside its frame. The wait lasts as long as the line
    // keeps taking bytes; a line that takes nothing for a short margin (a stuck adapter) is not
    // waited for, and what it would not take is dropped, so that closing never hangs the window
    // either. The margin is the same after a write whose wait ran out: on a loaded machine that
    // happens on a line that works, whose last bytes must still go out.
    // Under a limit on the waits, what is left of it.
    const qint64 stillMs = std::min(WaitMs(kCloseMarginMs), kCloseMarginMs);
    QDeadlineTimer still(stillMs);
    qint64 left = Unsent();
    const bool waited = left > 0 && stillMs > 0;
    while (left > 0 && !still.hasExpired()) {
        if (mPort.bytesToWrite() > 0)
            mPort.waitForBytesWritten(static_cast<int>(std::clamp<qint64>(still.remainingTime(), 1, 20)));
        else
            QThread::msleep(1); // in the system's queue: on the wire within byte times
        const qint64 now = Unsent();
        if (now < left)
            still.setRemainingTime(stillMs); // the line is taking bytes
        left = now;
    }
    if (left > 0) {
        if (waited)
            ++mWaitsRunOut;
        mPort.clear(QSerialPort::Output);
    }
    mPort.close();
    mStalled = false;
    mLimited = false;
}

void MySerial::LimitWaits(int ms)
{
    if (mLimited)
        return; // one allowance until the port closes
    mLimited = true;
    mAllowance.setRemainingTime(std::max(ms, 0));
}

int MySerial::WaitMs(int ms) const
{
    if (!mLimited)
        return ms;
    // Whatever is left of the allowance, for a write as for the close: a wait that runs out has
    // spent it, so the line is waited for once.
    return static_cast<int>(std::max<qint64>(mAllowance.remainingTime(), 0));
}

qint64 MySerial::Unsent() const
{
    return mPort.bytesToWrite() + OutputQueued();
}

qint64 MySerial::OutputQueued() const
{
    int queued = 0;
    const int fd = static_cast<int>(mPort.handle());
    if (fd < 0 || ::ioctl(fd, TIOCOUTQ, &queued) < 0)
        return 0;
    return queued;
}

int MySerial::BurstLatencyMs() const
{
    return mBurstLatencyMs;
}

bool MySerial::IsOpen() const
{
    return mPort.isOpen();
}

QString MySerial::ErrorString() const
{
    return mOpenError.isEmpty() ? mPort.errorString() : mOpenError;
}

qint32 MySerial::BaudRate() const
{
    return mPort.baudRate();
}

bool MySerial::WriteByte(char byte, int waitMs)
{
    if (!mPort.isOpen())
        return false;
    if (mStalled) {
        // The line took nothing within the last wait: it is waited for again only once it has
        // taken what it held.
        mPort.waitForBytesWritten(0);
        mStalled = mPort.bytesToWrite() > 0;
    }
    if (mPort.write(&byte, 1) != 1)
        return false;
    if (mStalled)
        return false;
    // Qt reads what has arrived while it waits, and says so at once. Inside the write that would
    // hand the link a reply before its byte has gone out, and let the link go on (even close the
    // port) under its own write. Arrivals are told when the write is done.
    bool written = false;
    const int wait = WaitMs(waitMs);
    {
        const QScopedValueRollback<bool> writing(mWriting, true);
        written = mPort.waitForBytesWritten(wait) || mPort.bytesToWrite() == 0;
    }
    mStalled = !written && wait > 0; // a write that was not to wait has not found the line stuck
    if (mStalled)
        ++mWaitsRunOut;
    if (mDataHeld) {
        mDataHeld = false;
        QMetaObject::invokeMethod(this, [this] {
            if (mPort.isOpen() && mPort.bytesAvailable() > 0)
                emit DataAvailable();
        }, Qt::QueuedConnection);
    }
    return written;
}

QByteArray MySerial::ReadAll()
{
    if (!mPort.isOpen())
        return QByteArray();
    // Bytes the driver holds that the port has not taken in yet (its notice of them still waits
    // behind a held-up thread) are taken in first.
    if (DriverInput() > 0) {
        const QScopedValueRollback<bool> takingIn(mTakingIn, true);
        mPort.waitForReadyRead(0);
    }
    return mPort.readAll();
}

void MySerial::ClearInput()
{
    if (!mPort.isOpen())
        return;
    mPort.readAll();
    mPort.clear(QSerialPort::Input);
}

qint64 MySerial::DriverInput() const
{
    int waiting = 0;
    const int fd = static_cast<int>(mPort.handle());
    if (fd < 0 || ::ioctl(fd, FIONREAD, &waiting) < 0)
        waiting = 0;
    return waiting;
}

qint64 MySerial::PendingInput() const
{
    if (!mPort.isOpen())
        return 0;
    return mPort.bytesAvailable() + DriverInput();
}

bool MySerial::LineGone() const
{
    if (!mPort.isOpen())
        return false;
    pollfd fd{static_cast<int>(mPort.handle()), POLLIN, 0};
    if (fd.fd < 0 || ::poll(&fd, 1, 0) < 0)
        return false;
    return (fd.revents & (POLLHUP | POLLERR | POLLNVAL)) != 0;
}
