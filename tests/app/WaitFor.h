#pragma once
// Polls a condition that another process makes true (a file it writes, a window it opens),
// for at most ms milliseconds.
#include <QElapsedTimer>
#include <QThread>

#include <functional>

namespace apptest {

inline bool WaitFor(const std::function<bool()>& done, int ms)
{
    QElapsedTimer timer;
    timer.start();
    while (!done() && timer.elapsed() < ms)
        QThread::msleep(50);
    return done();
}

} // namespace apptest
