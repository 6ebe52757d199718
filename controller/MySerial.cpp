#include "controller/MySerial.h"

#include "shared/SerialPortInfo.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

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
    connect(&mPort, &QSerialPort::readyRead, this, &MySerial::DataAvailable);
    connect(&mPort, &QSerialPort::errorOccurred, this, &MySerial::Error);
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
    return true;
}

void MySerial::Close()
{
    if (mPort.isOpen())
        mPort.close();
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
    if (mPort.write(&byte, 1) != 1)
        return false;
    return mPort.waitForBytesWritten(waitMs) || mPort.bytesToWrite() == 0;
}

QByteArray MySerial::ReadAll()
{
    if (!mPort.isOpen())
        return QByteArray();
    return mPort.readAll();
}

void MySerial::ClearInput()
{
    if (!mPort.isOpen())
        return;
    mPort.readAll();
    mPort.clear(QSerialPort::Input);
}

qint64 MySerial::PendingInput() const
{
    if (!mPort.isOpen())
        return 0;
    int waiting = 0;
    const int fd = static_cast<int>(mPort.handle());
    if (fd < 0 || ::ioctl(fd, FIONREAD, &waiting) < 0)
        waiting = 0;
    return mPort.bytesAvailable() + waiting;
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

bool MySerial::WaitForData(int ms)
{
    if (!mPort.isOpen())
        return false;
    return mPort.waitForReadyRead(ms);
}
