#include "platform/Timer.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <gtest/gtest.h>

using platform::Timer;

namespace {
void SpinUntil(const std::function<bool()>& done, int maxMs = 2000)
{
    QElapsedTimer t;
    t.start();
    while (!done() && t.elapsed() < maxMs)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
}
} // namespace

TEST(Timer, SingleShotFiresOnceAndTurnsOff)
{
    Timer timer(nullptr, 10, Timer::Mode::Off);
    int fired = 0;
    timer.Action = [&] { ++fired; };
    timer.SetMode(Timer::Mode::Single);
    SpinUntil([&] { return fired > 0; });
    SpinUntil([] { return false; }, 50);
    EXPECT_EQ(fired, 1);
    EXPECT_EQ(timer.GetMode(), Timer::Mode::Off);
}

TEST(Timer, MultipleRepeatsUntilOff)
{
    Timer timer(nullptr, 5, Timer::Mode::Multiple);
    int fired = 0;
    timer.Action = [&] { ++fired; };
    SpinUntil([&] { return fired >= 3; });
    EXPECT_GE(fired, 3);
    timer.SetMode(Timer::Mode::Off);
    const int atStop = fired;
    SpinUntil([] { return false; }, 40);
    EXPECT_EQ(fired, atStop);
}

TEST(Timer, OffTimerNeverFiresAndFireRunsHandler)
{
    Timer timer(nullptr, 1, Timer::Mode::Off);
    int fired = 0;
    timer.Action = [&] { ++fired; };
    SpinUntil([] { return false; }, 20);
    EXPECT_EQ(fired, 0);
    timer.SetMode(Timer::Mode::Single);
    timer.Fire();
    EXPECT_EQ(fired, 1);
    EXPECT_EQ(timer.GetMode(), Timer::Mode::Off);
}

TEST(Timer, ThrowingHandlerDoesNotEscape)
{
    Timer timer(nullptr, 1, Timer::Mode::Off);
    timer.Action = [] { throw std::runtime_error("boom"); };
    // The guard reports through the message service; the real one only logs without a QApplication
    // window in front, and the fake is not needed for this check: nothing may propagate.
    EXPECT_NO_THROW(timer.Fire());
}

TEST(Timer, HandlerMayDeleteItsOwnTimer)
{
    // A window that closes from its own timer deletes the timer inside the handler.
    auto* timer = new Timer(nullptr, 1, Timer::Mode::Single);
    int fired = 0;
    bool signalled = false;
    QObject::connect(timer, &Timer::action, [&] { signalled = true; });
    timer->Action = [&] {
        ++fired;
        delete timer;
    };
    SpinUntil([&] { return fired > 0; });
    EXPECT_EQ(fired, 1);
    EXPECT_FALSE(signalled);  // nothing of the deleted timer is touched afterwards
}
