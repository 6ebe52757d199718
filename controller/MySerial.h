#pragma once
#include <QByteArray>
#include <QDeadlineTimer>
#include <QObject>
#include <QSerialPort>
#include <QString>

class SerialPortInfo;

// The link's serial line: one port opened at 9600 baud, 8 data bits, no parity, one stop bit,
// no flow control, by its device path (a name without a path is looked up by Qt). Sends single
// bytes and waits until each has left; reports arriving bytes and errors as signals.
class MySerial : public QObject {
    Q_OBJECT
public:
    static constexpr qint32 kBaudRate = 9600;

    explicit MySerial(QObject* parent = nullptr);
    ~MySerial() override;

    // Opens the port; false with the system's reason in ErrorString() when it will not open.
    bool Open(const SerialPortInfo& port);
    // Hands over what is still waiting to be written for as long as the line keeps taking bytes
    // (what a line that takes none for kCloseMarginMs would not take is dropped), then closes.
    void Close();
    bool IsOpen() const;
    QString ErrorString() const;
    qint32 BaudRate() const;

    // Writes one byte and waits (at most waitMs) until it has been handed to the line; false when
    // it has not. Once a wait has run out the line takes no bytes (a stuck adapter): later writes
    // do not wait until it has taken what it held. Bytes that arrive meanwhile are told
    // (DataAvailable) from the event loop afterwards, never inside.
    bool WriteByte(char byte, int waitMs = 200);
    // How long Close waits for a line that takes nothing (ms): under half a second, so a stuck
    // adapter never hangs the window longer.
    static constexpr int kCloseMarginMs = 300;
    // From now until the port closes, the writes' waits and the close's wait for a line that
    // takes nothing come out of one allowance of `ms` (a stop: the window blocks once, not once
    // per wait); a wait that runs out spends it. A line that takes bytes is waited for as before.
    void LimitWaits(int ms);
    // Waits that ran out on a line that took nothing (a write's, or the close's before it
    // dropped what was left), since the port opened.
    int WaitsRunOut() const { return mWaitsRunOut; }
    // Everything that has arrived, also what the port has not taken in yet; empty when the port
    // is closed.
    QByteArray ReadAll();
    // Drops whatever has arrived and not been read.
    void ClearInput();
    // How many bytes have arrived and not been read yet (also those Qt has not picked up).
    qint64 PendingInput() const;
    // The open line has hung up or its device is gone (unplugged).
    bool LineGone() const;
    // How long the port's adapter may hold bytes it received before it hands them over (in
    // bursts): an FTDI adapter's latency timer where the system tells it, 16 ms for another USB
    // adapter, 0 for a port without one (a built-in serial port, a pseudo-terminal).
    int BurstLatencyMs() const;

signals:
    void DataAvailable();
    void Error(QSerialPort::SerialPortError error);

private:
    QSerialPort mPort;
    QString mOpenError;
    int mBurstLatencyMs = 0;
    bool mWriting = false;  // inside WriteByte's wait
    bool mDataHeld = false; // bytes came in during that wait
    bool mStalled = false;  // a write's wait ran out: the line takes no bytes
    bool mTakingIn = false; // ReadAll takes in what the driver holds
    bool mLimited = false;  // the waits come out of one allowance
    QDeadlineTimer mAllowance;
    int mWaitsRunOut = 0;

    // The longest a wait may last now: `ms`, or under a limit what is left of the allowance.
    int WaitMs(int ms) const;

    // Bytes the system holds that the port has not taken in yet.
    qint64 DriverInput() const;
    // Bytes in the system's output queue, not yet on the wire; and those with ours.
    qint64 OutputQueued() const;
    qint64 Unsent() const;

};
