/*
 * Paints a rectangle or an oval from stored colours and a border width, and turns pointer events
 * into signals. The setters store their values and call update(), which only schedules a repaint,
 * so changes made in a row are normally drawn together. The event handlers leave the stored state
 * alone.
 */
#include "platform/ShapeControl.h"

#include <QMouseEvent>
#include <QPainter>

namespace platform {

ShapeControl::ShapeControl(Shape shape, QWidget* parent) : QWidget(parent), mShape(shape) {}

void ShapeControl::SetFillColor(const QColor& c)
{
    mFill = c;
    update();
}

void ShapeControl::SetBorderColor(const QColor& c)
{
    SetBorderColors(c, c);
}

void ShapeControl::SetBorderColors(const QColor& topLeft, const QColor& bottomRight)
{
    mTopLeftBorder = topLeft;
    mBottomRightBorder = bottomRight;
    update();
}

void ShapeControl::SetBorderWidth(int width)
{
    mBorderWidth = width < 0 ? 0 : width;
    update();
}

void ShapeControl::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    const QRect r = rect();
    if (mShape == Shape::Oval) {
        p.setRenderHint(QPainter::Antialiasing);
        p.setBrush(mFill);
        // A QPen of width 0 still draws a one-pixel line, so no border needs NoPen. An oval's
        // outline uses the top-left colour alone.
        if (mBorderWidth > 0)
            p.setPen(QPen(mTopLeftBorder, mBorderWidth));
        else
            p.setPen(Qt::NoPen);
        // A pen is centred on its path: at width 3 the ellipse moves in by 1.5 on each side, which
        // keeps the stroke inside the control.
        const qreal inset = mBorderWidth / 2.0;
        p.drawEllipse(QRectF(r).adjusted(inset, inset, -inset, -inset));
        return;
    }
    p.fillRect(r, mFill);
    // Each pass draws a ring one pixel further in. The bottom-right lines come second, so they
    // take the top-right and bottom-left corner pixels.
    for (int i = 0; i < mBorderWidth; ++i) {
        p.setPen(mTopLeftBorder);
        p.drawLine(r.left() + i, r.top() + i, r.right() - i, r.top() + i);
        p.drawLine(r.left() + i, r.top() + i, r.left() + i, r.bottom() - i);
        p.setPen(mBottomRightBorder);
        p.drawLine(r.left() + i, r.bottom() - i, r.right() - i, r.bottom() - i);
        p.drawLine(r.right() - i, r.top() + i, r.right() - i, r.bottom() - i);
    }
}

void ShapeControl::enterEvent(QEnterEvent*)
{
    emit mouseEntered();
}

void ShapeControl::leaveEvent(QEvent*)
{
    emit mouseExited();
}

void ShapeControl::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return;
    const QPoint pos = event->position().toPoint();
    emit mouseDown(pos.x(), pos.y(), event->modifiers());
    emit pressed();
}

void ShapeControl::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        emit released();
}

} // namespace platform
