#pragma once
// The store of banks A to E: hidden lists that keep each bank's channels while another bank is
// in the memory table. The window's strip below the tabs (app/StatusStripLayout) places them.

#include "ui/ControlSpec.h"

namespace qb::layout {

// The hidden list ListBackUp of one bank, 0 to 4.
ControlSpec bankList(int bank);

} // namespace qb::layout
