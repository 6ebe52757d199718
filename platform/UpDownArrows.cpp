/*
 * Draws two stacked buttons in the current style and reports a press on either half, once per
 * press, without repeating while held. The mouse handlers keep the held half in mHeld, which the
 * painting reads. PressUp and PressDown leave mHeld alone, so calling them directly does not show
 * a pressed button.
 */
#include "platform/UpDownArrows.h"

#include <QMouseEvent>
#include <QPainter>
#include <QStyleOption>

namespace platform {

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
    const int half = height() / 2;
    // The lower half takes the odd pixel: a height of 21 gives 10 above and 11 below, with no gap.
    const QRect halves[2] = {QRect(0, 0, width(), half), QRect(0, half, width(), height() - half)};
    for (int i = 0; i < 2; ++i) {
        QStyleOptionButton button;
        button.initFrom(this);
        button.rect = halves[i];
        const bool held = (i == 0 && mHeld == 1) || (i == 1 && mHeld == -1);
        button.state |= held ? QStyle::State_Sunken : QStyle::State_Raised;
        style()->drawPrimitive(QStyle::PE_PanelButtonBevel, &button, &p, this);
        QStyleOption arrow;
        arrow.initFrom(this);
        arrow.rect = halves[i].adjusted(2, 2, -2, -2);
        style()->drawPrimitive(i == 0 ? QStyle::PE_IndicatorArrowUp : QStyle::PE_IndicatorArrowDown, &arrow, &p, this);
    }
}

void UpDownArrows::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton || !isEnabled())
        return;
    const bool upper = event->position().y() < height() / 2.0;
    // Set before the callbacks run, since update() only schedules the repaint; a slow handler
    // therefore delays the sunken look.
    mHeld = upper ? 1 : -1;
    update();
    if (upper)
        PressUp();
    else
        PressDown();
}

void UpDownArrows::mouseReleaseEvent(QMouseEvent*)
{
    mHeld = 0;
    update();
}

} // namespace platform
