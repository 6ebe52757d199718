#pragma once
#include <QWidget>

class QToolButton;

// The framework's up/down arrows: two small stacked arrow buttons beside a value. A click (held
// down, it repeats) on the upper one raises `up`, on the lower one `down`. The arrows never take
// the keyboard focus. Layout kind "UpDownArrows".
class UpDownArrows : public QWidget {
    Q_OBJECT
public:
    explicit UpDownArrows(QWidget* parent = nullptr);

    QToolButton* UpButton() const { return mUp; }
    QToolButton* DownButton() const { return mDown; }

signals:
    void up();
    void down();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    QToolButton* mUp;
    QToolButton* mDown;
};
