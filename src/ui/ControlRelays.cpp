/*
 * Calls the matching function, if set, when focus comes or goes, and lets the control still handle
 * the event.
 */
#include "ui/ControlRelays.h"

#include <QEvent>

namespace qb::detail {

bool FocusRelay::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::FocusIn && gotFocus)
        gotFocus();
    else if (event->type() == QEvent::FocusOut && lostFocus)
        lostFocus();
    return QObject::eventFilter(watched, event);
}

} // namespace qb::detail
