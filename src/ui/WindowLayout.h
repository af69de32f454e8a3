#pragma once
// The whole window's control table: the page tables of PageTables.h concatenated in creation
// order (window-level controls, the pages in tab order, the strip and non-visual members).

#include "ui/ControlSpec.h"

namespace qb {

ControlTable windowLayout();

} // namespace qb
