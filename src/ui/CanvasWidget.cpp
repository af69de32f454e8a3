#include "ui/CanvasWidget.h"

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

} // namespace qb
