/*
 * Fills a centred bar of the line's thickness along the widget's longer side; a square counts as
 * horizontal.
 */
#include "ui/LineWidget.h"

#include <QPainter>

namespace qb {

void LineWidget::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    if (width() >= height())
        painter.fillRect(QRect(0, (height() - width_) / 2, width(), width_), color_);
    else
        painter.fillRect(QRect((width() - width_) / 2, 0, width_, height()), color_);
}

} // namespace qb
