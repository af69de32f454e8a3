#pragma once
// A control placed on the window itself stands where its layout row puts it, also past the
// window's edge: a row of sliders below the bottom edge comes into sight only when the window is
// made taller. Out there it cannot be seen, yet Tab would give it the focus and the arrow keys
// would move it, sending its value to the radio. So while a control of the window does not lie
// whole inside the window, it is hidden and disabled, out of the tab chain; once the window holds
// it whole again, it is shown and enabled as it stood before.

class QWidget;

namespace qb {

// Keeps the control, a child of the window itself, so from now on, whenever the window's size
// changes; the rule applies at once.
void keepOutOfSightAway(QWidget *window, QWidget *control);

// Applies the rule to the window's kept controls now. A window not shown yet gets its resize
// events only when shown, so code that changes such a window's size calls this.
void putOutOfSightAway(QWidget *window);

} // namespace qb
