/*
 * Paints a plain or rounded rectangle from stored colours and sizes. The setters store a value and
 * schedule a repaint through update(), so several changes in a row cost one paint, and
 * paintEvent() reads whatever is stored by then.
 */
#include "ui/RectangleWidget.h"

#include <QPainter>

namespace qb {

RectangleWidget::RectangleWidget(bool round, QWidget *parent)
    : PressOfferingWidget(parent)
    , round_(round)
{}

void RectangleWidget::setFillColor(const QColor &color)
{
    fill_ = color;
    update();
}

void RectangleWidget::setBorderColor(const QColor &color)
{
    border_ = color;
    update();
}

void RectangleWidget::setTopLeftColor(const QColor &color)
{
    topLeft_ = color;
    update();
}

void RectangleWidget::setBottomRightColor(const QColor &color)
{
    bottomRight_ = color;
    update();
}

void RectangleWidget::setBorderWidth(int width)
{
    borderWidth_ = qMax(0, width);
    update();
}

void RectangleWidget::setCorner(int width, int height)
{
    cornerWidth_ = qMax(0, width);
    cornerHeight_ = qMax(0, height);
    update();
}

void RectangleWidget::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    const QRect area = rect();
    if (round_) {
        painter.setRenderHint(QPainter::Antialiasing);
        const qreal half = borderWidth_ / 2.0;
        // A pen straddles its outline, so the shape is drawn in by half the border: a width of 4
        // insets it by 2 and the stroke stays inside the widget.
        const QRectF inner = QRectF(area).adjusted(half, half, -half, -half);
        painter.setBrush(fill_);
        if (borderWidth_ > 0)
            painter.setPen(QPen(border_, borderWidth_));
        else
            painter.setPen(Qt::NoPen);
        painter.drawRoundedRect(inner, cornerWidth_ / 2.0, cornerHeight_ / 2.0);
        return;
    }
    painter.fillRect(area, fill_);
    if (borderWidth_ <= 0)
        return;
    const QColor topLeft = topLeft_.isValid() ? topLeft_ : border_;
    const QColor bottomRight = bottomRight_.isValid() ? bottomRight_ : border_;
    // A border wider than the widget is cut to its shorter side: 8 on a 20 by 5 area becomes 5.
    const int b = qMin(borderWidth_, qMin(area.width(), area.height()));
    painter.fillRect(QRect(0, 0, area.width(), b), topLeft);
    painter.fillRect(QRect(0, 0, b, area.height()), topLeft);
    // Painted last, so the top right and bottom left corners take this colour.
    painter.fillRect(QRect(0, area.height() - b, area.width(), b), bottomRight);
    painter.fillRect(QRect(area.width() - b, 0, b, area.height()), bottomRight);
}

} // namespace qb
