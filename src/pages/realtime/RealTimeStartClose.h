#pragma once
// What the window does with the "Real Time" page's controls at start and close: the tuning step
// PopTS kept in the preferences as "TS" (with the range labels StaticQRGMin and StaticQRGMax it
// chooses), the bank names of PopBankMem (BankNamesKeeping.h), every band button's next
// register back at 1, and the periodic refresh TimerReal stopped at close.

namespace qb {

class ControlRegistry;
class plist;
class plistDict;
struct WindowState;

// At start, after the link is set up: the stored step, shown once PopTS is made (the bank names
// are read earlier, restoreBankPopups), and the band buttons' registers.
void realTimeAtStart(plist &preferences, WindowState &state, const ControlRegistry &controls);

// At close: the refresh stopped, so that no read goes out while the window closes (a message
// box at close runs the event loop); then, into preferences, the step and the bank names of the
// controls that were made (the others still hold what the file holds). preferences is null when
// the preferences file could not be read: it is not saved over, so nothing is stored.
void realTimeAtClose(plistDict *preferences, const ControlRegistry &controls);

} // namespace qb
