#pragma once
// A pair of small arrow buttons, one above the other (the framework's up/down arrows): a press
// on the upper half raises Up, on the lower half Down. It takes no keyboard focus.
// Layout kind "UpDownArrows".

#include <QWidget>

#include <functional>

namespace platform {
class ControlTable;
}

class UpDownArrows : public QWidget {
    Q_OBJECT
public:
    explicit UpDownArrows(QWidget* parent = nullptr);

    // Presses as the user makes them (tests and the keyboard-free callers).
    void PressUp();
    void PressDown();

    std::function<void()> Up;
    std::function<void()> Down;

    static void RegisterKind(platform::ControlTable& table);

signals:
    void up();
    void down();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    int mPressed = 0; // 1 upper, -1 lower, 0 none
};
