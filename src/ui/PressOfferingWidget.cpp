/*
 * Asks the connected slots about a press through a stack flag, so they must run directly.
 */
#include "ui/PressOfferingWidget.h"

#include <QMouseEvent>

namespace qb {

void PressOfferingWidget::mousePressEvent(QMouseEvent *event)
{
    bool handled = false;
    emit mouseDown(event->position().toPoint(), &handled);
    if (handled)
        event->accept();
    else
        QWidget::mousePressEvent(event);
}

} // namespace qb
