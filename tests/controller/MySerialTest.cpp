// The serial line itself on a pseudo-terminal: a write never tells of arrivals from inside (the link
// would take a reply before its byte went out, or close the port under the write), and closing
// hands over what is still waiting to be written, so a stop never leaves a frame's last bytes
// behind.
#include "controller/MySerial.h"

#include "shared/SerialPortInfo.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QElapsedTimer>

#include <gtest/gtest.h>

#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <poll.h>
#include <termios.h>
#include <thread>
#include <unistd.h>

namespace {

// The far end of the line: a pseudo-terminal whose master side is read only when asked.
class FarEnd {
public:
    FarEnd()
    {
        mMaster = posix_openpt(O_RDWR | O_NOCTTY);
        if (mMaster < 0 || grantpt(mMaster) != 0 || unlockpt(mMaster) != 0)
            return;
        mSlavePath = QString::fromLocal8Bit(ptsname(mMaster));
        termios raw{};
        tcgetattr(mMaster, &raw);
        cfmakeraw(&raw);
        tcsetattr(mMaster, TCSANOW, &raw);
    }
    ~FarEnd()
    {
        StopReading();
        if (mMaster >= 0)
            close(mMaster);
    }
    QString SlavePath() const { return mSlavePath; }
    void Send(const char* bytes, size_t size) { ASSERT_EQ(write(mMaster, bytes, size), static_cast<ssize_t>(size)); }

    // Reads everything that arrives until the near end has closed and nothing is left.
    void StartReading()
    {
        mReader = std::thread([this] {
            char buffer[4096];
            while (!mStop) {
                pollfd fd{mMaster, POLLIN, 0};
                if (poll(&fd, 1, 20) <= 0)
                    continue;
                const ssize_t got = read(mMaster, buffer, sizeof buffer);
                if (got > 0)
                    mReceived += got;
                else if (got < 0 && errno == EIO)
                    std::this_thread::sleep_for(std::chrono::milliseconds(5)); // nobody on the near end
            }
        });
    }
    void StopReading()
    {
        mStop = true;
        if (mReader.joinable())
            mReader.join();
    }
    long long Received() const { return mReceived; }

private:
    int mMaster = -1;
    QString mSlavePath;
    std::thread mReader;
    std::atomic<bool> mStop{false};
    std::atomic<long long> mReceived{0};
};

// The line opened on the near end of a fresh pseudo-terminal.
class MySerialTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_FALSE(far.SlavePath().isEmpty());
        ASSERT_TRUE(serial.Open(SerialPortInfo(QStringLiteral("ttyZYLTEST"), far.SlavePath(), far.SlavePath())))
            << serial.ErrorString().toStdString();
    }

    FarEnd far;
    MySerial serial;
};

TEST_F(MySerialTest, BytesThatArriveDuringAWriteAreToldAfterIt)
{
    bool writing = false;
    int told = 0;
    int toldDuringTheWrite = 0;
    QObject::connect(&serial, &MySerial::DataAvailable, [&] {
        ++told;
        if (writing)
            ++toldDuringTheWrite;
    });
    // A late reply is waiting on the line when the next byte goes out.
    far.Send("\x51", 1);
    for (const QDeadlineTimer deadline(10'000); serial.PendingInput() == 0 && !deadline.hasExpired();)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    ASSERT_GT(serial.PendingInput(), 0);
    writing = true;
    EXPECT_TRUE(serial.WriteByte('\xFA'));
    writing = false;
    EXPECT_EQ(toldDuringTheWrite, 0);
    for (const QDeadlineTimer deadline(10'000); told == 0 && !deadline.hasExpired();)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    EXPECT_EQ(told, 1);
    EXPECT_EQ(serial.ReadAll(), QByteArray("\x51"));
}

// A reply that came while this thread was held up is in the system's input, and the port has not
// taken it in (its notice waits in the event loop): reading takes it in, without telling of it.
TEST_F(MySerialTest, ReadingTakesInWhatTheEventLoopHasNotPickedUp)
{
    int told = 0;
    QObject::connect(&serial, &MySerial::DataAvailable, [&] { ++told; });
    far.Send("\xE6\x04", 2);
    for (const QDeadlineTimer deadline(10'000); serial.PendingInput() < 2 && !deadline.hasExpired();)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    ASSERT_EQ(serial.PendingInput(), 2);
    EXPECT_EQ(serial.ReadAll(), QByteArray("\xE6\x04"));
    EXPECT_EQ(told, 0);
    EXPECT_EQ(serial.PendingInput(), 0);
    QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    EXPECT_TRUE(serial.ReadAll().isEmpty());
}

TEST_F(MySerialTest, ClosingHandsOverWhatIsStillWaitingToBeWritten)
{
    // Nobody reads the far end yet, so the system's buffer fills and the rest waits in ours, as a
    // byte does whose write took longer than its wait on a loaded machine.
    constexpr long long kBytes = 200'000;
    for (long long i = 0; i < kBytes; ++i)
        serial.WriteByte(static_cast<char>(i & 0x7F), 0);
    far.StartReading();
    serial.Close();
    EXPECT_FALSE(serial.IsOpen());
    // Everything written before the close reaches the far end.
    for (int i = 0; i < 2000 && far.Received() < kBytes; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    EXPECT_EQ(far.Received(), kBytes);
}

TEST_F(MySerialTest, ALineThatTakesNoBytesIsWaitedForOnceAndClosesAtOnce)
{
    // Output on the near end suspended, as behind a stuck adapter: the line takes nothing.
    const int near = open(far.SlavePath().toLocal8Bit().constData(), O_RDWR | O_NOCTTY | O_NONBLOCK);
    ASSERT_GE(near, 0);
    ASSERT_EQ(tcflow(near, TCOOFF), 0);
    QElapsedTimer clock;
    clock.start();
    EXPECT_FALSE(serial.WriteByte('\xD7')); // waited for once
    const qint64 firstMs = clock.elapsed();
    for (int i = 0; i < 6; ++i)
        EXPECT_FALSE(serial.WriteByte('\0')); // the rest of a frame, never waited for again
    serial.Close();
    EXPECT_FALSE(serial.IsOpen());
    // A failure guard, not a speed goal: a wait per byte and a long wait at the close took over
    // three seconds; the rest now takes a few milliseconds (bench/controller measures it).
    EXPECT_LT(clock.elapsed() - firstMs, 1500);
    tcflow(near, TCOON);
    close(near);
}

} // namespace
