#pragma once
// The names of banks A to E in the "Real Time" page's bank popups PopBankMem 1 to 5, kept in the
// user's preferences from one run to the next.

namespace qb {

class ControlRegistry;
class plist;
class plistDict;

// Reads the stored names now, so that a bad entry counts among the errors of the preferences
// read at start; each popup shows them when its page is made.
void restoreBankPopups(plist &preferences, const ControlRegistry &controls);

// Stores the names of the popups that were made; the others still hold what the file holds.
void storeBankPopups(plistDict &preferences, const ControlRegistry &controls);

} // namespace qb
