#pragma once
// What the window does with the "Memories" page at start: each hidden bank list ListBackUp 0 to 4
// takes the memory table's starting rows once made (BankRowsKeeping.h), and bank A is the bank
// on show. The page keeps nothing at close: the banks have files of their own.

namespace qb {

class ControlRegistry;
struct WindowState;

void memoriesAtStart(WindowState &state, const ControlRegistry &controls);

} // namespace qb
