#include "widgets/UpDownArrows.h"

#include <QToolButton>

namespace {

QToolButton* Arrow(QWidget* parent, Qt::ArrowType type)
{
    auto* b = new QToolButton(parent);
    b->setArrowType(type);
    b->setFocusPolicy(Qt::NoFocus);
    b->setAutoRepeat(true);
    b->setAutoRaise(false);
    return b;
}

} // namespace

UpDownArrows::UpDownArrows(QWidget* parent)
    : QWidget(parent), mUp(Arrow(this, Qt::UpArrow)), mDown(Arrow(this, Qt::DownArrow))
{
    setFocusPolicy(Qt::NoFocus);
    mUp->setObjectName(QStringLiteral("up"));
    mDown->setObjectName(QStringLiteral("down"));
    connect(mUp, &QToolButton::clicked, this, &UpDownArrows::up);
    connect(mDown, &QToolButton::clicked, this, &UpDownArrows::down);
}

void UpDownArrows::resizeEvent(QResizeEvent* event)
{
    const int half = height() / 2;
    mUp->setGeometry(0, 0, width(), half);
    mDown->setGeometry(0, half, width(), height() - half);
    QWidget::resizeEvent(event);
}
