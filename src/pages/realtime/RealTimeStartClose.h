#pragma once
// What the window does with the "Real Time" page's controls at start and close: the tuning step
// PopTS kept in the preferences as "TS" (with the range labels StaticQRGMin and StaticQRGMax it
// chooses), the bank names of PopBankMem (BankNamesKeeping.h), and every band button's next
// register back at 1.

namespace qb {

class ControlRegistry;
class plist;
class plistDict;
struct WindowState;

// At start, after the link is set up: the stored step, shown once PopTS is made (the bank names
// are read earlier, restoreBankPopups), and the band buttons' registers.
void realTimeAtStart(plist &preferences, WindowState &state, const ControlRegistry &controls);

// At close: the step and the bank names of the controls that were made; the others still hold
// what the file holds.
void realTimeAtClose(plistDict &preferences, const ControlRegistry &controls);

} // namespace qb
