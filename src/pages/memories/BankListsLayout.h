#pragma once
// The "Memories" page's controls that are not on its tab, which the window makes after every
// page's table (its row's `windowControls`): the memory table's renumbering timer, and the store
// of banks A to E, hidden lists that keep each bank's channels while another bank is in the
// memory table.

#include "ui/ControlSpec.h"

namespace qb::layout {

// The hidden list ListBackUp of one bank, 0 to 4.
ControlSpec bankList(int bank);

// TimerListMem, the memory table's renumbering after a drop (MemoryPage::TimerListMem_Action):
// off until a drop starts it once, 1000 ms; then ListBackUp(0..4).
ControlTable memoriesWindowControls();

} // namespace qb::layout
