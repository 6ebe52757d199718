/*
 * Wraps a QTimer whose timeouts, like direct calls, go through Fire(), which runs Action and then
 * emits the signal inside HandlerGuard.
 */
#include "platform/Timer.h"

#include "platform/HandlerGuard.h"

#include <QPointer>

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
    // Turned off before the handler runs, so a handler that sets Single again starts a new shot
    // that is not undone afterwards.
    if (mMode == Mode::Single) {
        mMode = Mode::Off;
        mTimer.stop();
    }
    // The handler may delete the timer (its window closes): nothing of it is touched afterwards.
    const QPointer<Timer> self(this);
    // A copy, because the handler may replace Action or delete the timer that holds it while it is
    // still running.
    const std::function<void()> handler = Action;
    HandlerGuard::Run(objectName().isEmpty() ? QStringLiteral("a timer") : objectName(), [&] {
        if (handler)
            handler();
        if (self)
            emit self->action();
    });
}

} // namespace platform
