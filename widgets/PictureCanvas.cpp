/*
 * Lets the owner draw the canvas through the Paint handler, run inside a handler guard; without
 * one nothing is drawn.
 */
#include "widgets/PictureCanvas.h"

#include "platform/HandlerGuard.h"

#include <QPainter>

PictureCanvas::PictureCanvas(QWidget* parent) : QWidget(parent)
{
    setFocusPolicy(Qt::NoFocus);
}

void PictureCanvas::paintEvent(QPaintEvent*)
{
    if (!Paint)
        return;
    QPainter g(this);
    platform::HandlerGuard::Run(objectName() + QStringLiteral(".Paint"), [&] { Paint(*this, g); });
}
