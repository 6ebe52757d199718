#pragma once
#include <QWidget>
#include <functional>

class QPainter;

// A canvas: a plain control whose owner paints it. Its Paint handler gets the canvas and a
// painter on it; the window's background shows wherever the handler draws nothing. It takes no
// focus and ignores the mouse, so presses reach the window behind it.
class PictureCanvas : public QWidget {
    Q_OBJECT
public:
    explicit PictureCanvas(QWidget* parent = nullptr);

    std::function<void(PictureCanvas& canvas, QPainter& g)> Paint;

protected:
    void paintEvent(QPaintEvent* event) override;
};
