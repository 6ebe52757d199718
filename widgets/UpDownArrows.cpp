/*
 * Draws two stacked arrow buttons and turns a left press into a call of Up or Down followed by the
 * matching signal. mousePressEvent picks the half, records it in mPressed for paintEvent to
 * darken, and then goes through PressUp or PressDown, which callers can also use directly without
 * the pressed look.
 */
#include "widgets/UpDownArrows.h"

#include "platform/ControlTable.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

UpDownArrows::UpDownArrows(QWidget* parent) : QWidget(parent)
{
    setFocusPolicy(Qt::NoFocus);
}

void UpDownArrows::PressUp()
{
    if (Up)
        Up();
    emit up();
}

void UpDownArrows::PressDown()
{
    if (Down)
        Down();
    emit down();
}

void UpDownArrows::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const int w = width();
    const int h = height();
    // With an odd height the lower button gets the spare row: 21 gives 10 above and 11 below. The
    // 0.5 offsets put the one-pixel outline on pixel centres, which keeps it sharp under
    // antialiasing.
    const int half = h / 2;
    const QColor face = palette().color(QPalette::Button);
    const QColor pressed = face.darker(130);
    p.setPen(palette().color(QPalette::Mid));
    p.setBrush(mPressed == 1 ? pressed : face);
    p.drawRoundedRect(QRectF(0.5, 0.5, w - 1, half - 1), 2, 2);
    p.setBrush(mPressed == -1 ? pressed : face);
    p.drawRoundedRect(QRectF(0.5, half + 0.5, w - 1, h - half - 1), 2, 2);

    p.setPen(Qt::NoPen);
    p.setBrush(isEnabled() ? palette().color(QPalette::ButtonText) : palette().color(QPalette::Mid));
    const double cx = w / 2.0;
    // Half the arrow's width and also its full height: 5 in a widget 20 wide, and at least 2 in a
    // narrow one.
    const double a = std::max(2.0, w / 4.0);
    QPainterPath upper;
    upper.moveTo(cx, half / 2.0 - a / 2);
    upper.lineTo(cx + a, half / 2.0 + a / 2);
    upper.lineTo(cx - a, half / 2.0 + a / 2);
    upper.closeSubpath();
    p.drawPath(upper);
    const double lowerMid = half + (h - half) / 2.0;
    QPainterPath lower;
    lower.moveTo(cx, lowerMid + a / 2);
    lower.lineTo(cx + a, lowerMid - a / 2);
    lower.lineTo(cx - a, lowerMid - a / 2);
    lower.closeSubpath();
    p.drawPath(lower);
}

void UpDownArrows::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton || !isEnabled())
        return;
    mPressed = event->position().y() < height() / 2.0 ? 1 : -1;
    update();
    if (mPressed == 1)
        PressUp();
    else
        PressDown();
}

void UpDownArrows::mouseReleaseEvent(QMouseEvent*)
{
    mPressed = 0;
    update();
}

void UpDownArrows::RegisterKind(platform::ControlTable& table)
{
    table.RegisterKind(QStringLiteral("UpDownArrows"),
                       [](QWidget* parent, const platform::ControlSpec&) { return new UpDownArrows(parent); });
}
