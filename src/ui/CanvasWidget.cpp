#include "ui/CanvasWidget.h"

#include <QMouseEvent>
#include <QPainter>

namespace qb {

void CanvasWidget::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    if (!backdrop_.isNull())
        painter.drawPixmap(rect(), backdrop_);
    if (paintHook_)
        paintHook_(painter, rect());
}

void CanvasWidget::mousePressEvent(QMouseEvent *event)
{
    bool handled = false;
    emit mouseDown(event->position().toPoint(), &handled);
    if (handled)
        event->accept();
    else
        QWidget::mousePressEvent(event);
}

} // namespace qb
