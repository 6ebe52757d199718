/*
 * Paints a wheel of fading spokes and turns it by one spoke per timer tick. SetBusy starts and
 * stops the timer together with the widget's visibility; at 80 ms a step, twelve steps make a turn
 * in 960 ms.
 */
#include "platform/ProgressWheel.h"

#include <QPainter>

namespace platform {

namespace {
constexpr int kSpokes = 12;
}

ProgressWheel::ProgressWheel(QWidget* parent) : QWidget(parent)
{
    mTurn.setInterval(80);
    connect(&mTurn, &QTimer::timeout, this, [this] {
        mStep = (mStep + 1) % kSpokes;
        update();
    });
}

void ProgressWheel::SetBusy(bool busy)
{
    if (busy) {
        show();
        raise();
        mTurn.start();
    } else {
        mTurn.stop();
        hide();
    }
}

void ProgressWheel::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const qreal radius = qMin(width(), height()) / 2.0;
    p.translate(width() / 2.0, height() / 2.0);
    for (int i = 0; i < kSpokes; ++i) {
        // Steps since spoke i was the darkest; adding kSpokes keeps it from going negative. With
        // mStep 2, spoke 11 has age 3 and alpha 0.75.
        const int age = (mStep - i + kSpokes) % kSpokes;
        QColor c(60, 60, 60);
        c.setAlphaF(1.0 - age / static_cast<double>(kSpokes));
        p.setPen(QPen(c, qMax(1.5, radius / 5), Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(0, -radius * 0.45), QPointF(0, -radius * 0.9));
        p.rotate(360.0 / kSpokes);
    }
}

} // namespace platform
