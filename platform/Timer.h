#pragma once
#include <QObject>
#include <QTimer>
#include <functional>

namespace platform {

// The framework's timer: mode Off, Single (one shot, then Off) or Multiple (repeating), with a
// period in milliseconds. Setting a mode other than Off (re)starts the count. The owner binds
// its handler to Action; the signal `action` fires as well.
class Timer : public QObject {
    Q_OBJECT
public:
    enum class Mode { Off, Single, Multiple };

    explicit Timer(QObject* parent = nullptr, int periodMs = 1000, Mode mode = Mode::Off);

    Mode GetMode() const { return mMode; }
    void SetMode(Mode mode);
    int Period() const { return mPeriod; }
    void SetPeriod(int periodMs);

    // Runs the handler as if the period had elapsed (a single shot turns off first).
    void Fire();

    std::function<void()> Action;

signals:
    void action();

private:
    void Restart();

    QTimer mTimer;
    Mode mMode = Mode::Off;
    int mPeriod = 1000;
};

} // namespace platform
