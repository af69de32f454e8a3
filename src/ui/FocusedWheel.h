#pragma once
// The wheel rule of the window's popups and sliders: a control takes the wheel only while it has
// the keyboard focus (reached by Tab or by a click); the wheel itself never gives the focus. A
// turn over an unfocused control goes on to the page, so that scrolling over the Real Time page
// tunes and scrolling over a settings page changes nothing.

#include <QWheelEvent>
#include <QWidget>

namespace qb {

// Gives the control the focus policy the rule needs.
inline void takeWheelOnlyWhenFocused(QWidget &control)
{
    control.setFocusPolicy(Qt::StrongFocus);
}

// True when the control may handle the turn; otherwise the event is ignored, to go on to the
// parent.
inline bool wheelIsForControl(const QWidget &control, QWheelEvent *event)
{
    if (control.hasFocus())
        return true;
    event->ignore();
    return false;
}

} // namespace qb
