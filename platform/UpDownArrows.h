#pragma once
#include <QWidget>

#include <functional>

namespace platform {

// The framework's up/down arrows: two small buttons stacked in one control. A press on the upper
// half raises up(), on the lower half down() (and calls Up or Down where set). The control never
// takes the keyboard focus.
class UpDownArrows : public QWidget {
    Q_OBJECT
public:
    explicit UpDownArrows(QWidget* parent = nullptr);

    // Presses as the user makes them, for callers and tests without a mouse.
    void PressUp();
    void PressDown();

    std::function<void()> Up;
    std::function<void()> Down;

signals:
    void up();
    void down();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    int mHeld = 0; // 1 upper half held, -1 lower half held
};

} // namespace platform
