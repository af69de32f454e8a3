/*
 * Arranges the bank lists' starting rows and sets the bank index later switches store under.
 */
#include "pages/memories/MemoriesStart.h"

#include "pages/memories/BankRowsKeeping.h"
#include "ui/WindowState.h"

namespace qb {

void memoriesAtStart(WindowState &state, const ControlRegistry &controls)
{
    fillBankLists(controls);
    state.CurrentBank = 0;
}

} // namespace qb
