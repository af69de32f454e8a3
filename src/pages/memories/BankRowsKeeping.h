#pragma once
// The rows the hidden bank lists ListBackUp 0 to 4 start with.

namespace qb {

class ControlRegistry;

// Gives each bank's list, once made, the memory table's starting rows.
void fillBankLists(const ControlRegistry &controls);

} // namespace qb
