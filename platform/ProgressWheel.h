#pragma once
#include <QTimer>
#include <QWidget>

namespace platform {

// The framework's progress wheel: a small spinning wheel. SetBusy(true) shows it and turns it,
// SetBusy(false) stops and hides it.
class ProgressWheel : public QWidget {
    Q_OBJECT
public:
    explicit ProgressWheel(QWidget* parent = nullptr);

    void SetBusy(bool busy);
    bool IsTurning() const { return mTurn.isActive(); }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QTimer mTurn;
    int mStep = 0;
};

} // namespace platform
