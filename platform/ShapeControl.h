#pragma once
#include <QColor>
#include <QWidget>

namespace platform {

// The plug-in kit's plain shape controls: a filled rectangle or oval with a border. A rectangle
// may have different top-left and bottom-right border colours. The pointer entering and leaving
// raise mouseEntered() and mouseExited(); a left press raises mouseDown() with the position in the
// control and the modifier keys held (an Alt-click is the framework's Option-click), then
// pressed().
class ShapeControl : public QWidget {
    Q_OBJECT
public:
    enum class Shape { Rectangle, Oval };

    explicit ShapeControl(Shape shape, QWidget* parent = nullptr);

    Shape GetShape() const { return mShape; }
    QColor FillColor() const { return mFill; }
    void SetFillColor(const QColor& c);
    QColor BorderColor() const { return mTopLeftBorder; }
    QColor BottomRightBorderColor() const { return mBottomRightBorder; }
    void SetBorderColor(const QColor& c);
    void SetBorderColors(const QColor& topLeft, const QColor& bottomRight);
    int BorderWidth() const { return mBorderWidth; }
    void SetBorderWidth(int width);

signals:
    void mouseEntered();
    void mouseExited();
    void mouseDown(int x, int y, Qt::KeyboardModifiers modifiers);
    void pressed();
    void released();

protected:
    void paintEvent(QPaintEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    Shape mShape;
    QColor mFill = Qt::white;
    QColor mTopLeftBorder = Qt::black;
    QColor mBottomRightBorder = Qt::black;
    int mBorderWidth = 1;
};

} // namespace platform
