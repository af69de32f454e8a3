#pragma once
// What cannot be seen cannot be used. A control stands where its layout row puts it, whatever
// the window shows: a row of sliders below the bottom edge comes into sight only when the program
// makes the window taller, and a window manager that tiles its windows may force the window to
// any size, cutting off whatever lies past its new edges. Out there a control cannot be seen, yet
// Tab would give it the focus and the arrow keys would move it, sending its value to the radio.
// So while a control does not lie whole inside what the window shows of the controls' root, it
// is hidden, out of the tab chain and out of reach of its keys; once it lies whole inside again,
// it is shown as its own setting says, also when the program changed that while it was away.
//
// A control of the window itself (the lower slider row) is disabled too while away. A control of
// a page is only hidden: the menu commands press a page's buttons ("Read from TRX") whether or
// not the window shows them. A tab panel holds the other controls and is never hidden: while its
// tab bar is cut, the bar takes no focus, and its tabs are chosen with the pointer alone.

class QRect;
class QTabBar;
class QWidget;

namespace qb {

enum class AwayAs { Hidden, HiddenAndDisabled };

// Keeps the control, made on `root` (the widget that holds every control) or inside it, so from
// now on, whenever what can be seen of the root or the control's place changes; the rule applies
// at once.
void keepOutOfSightAway(QWidget *root, QWidget *control, AwayAs away);
// Keeps a tab panel's bar out of the tab chain while it is cut.
void keepTabBarInSight(QWidget *root, QTabBar *bar);

// Applies the rule to the root's kept controls now. A window not shown yet gets its resize
// events only when shown, so code that changes such a window's size calls this.
void putOutOfSightAway(QWidget *root);

// What can be seen of the root, in its own coordinates: its rectangle, as far as the window that
// holds it shows it (all of it while that window is not on the screen).
QRect sightOf(const QWidget *root);

// Whether the control is kept away now.
bool isOutOfSight(const QWidget *control);

} // namespace qb
