#include "platform/Timer.h"

#include "platform/HandlerGuard.h"

namespace platform {

Timer::Timer(QObject* parent, int periodMs, Mode mode) : QObject(parent), mPeriod(periodMs)
{
    connect(&mTimer, &QTimer::timeout, this, &Timer::Fire);
    SetMode(mode);
}

void Timer::SetMode(Mode mode)
{
    mMode = mode;
    Restart();
}

void Timer::SetPeriod(int periodMs)
{
    mPeriod = periodMs < 0 ? 0 : periodMs;
    if (mMode != Mode::Off)
        Restart();
}

void Timer::Restart()
{
    mTimer.stop();
    if (mMode == Mode::Off)
        return;
    mTimer.setSingleShot(mMode == Mode::Single);
    mTimer.start(mPeriod);
}

void Timer::Fire()
{
    if (mMode == Mode::Single) {
        mMode = Mode::Off;
        mTimer.stop();
    }
    HandlerGuard::Run(objectName().isEmpty() ? QStringLiteral("a timer") : objectName(), [this] {
        if (Action)
            Action();
        emit action();
    });
}

} // namespace platform
