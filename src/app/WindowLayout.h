#pragma once
// The whole window's control table: the window-level controls, the pages' tables in tab order
// (each page's own, beside its handlers under pages/), the pages' controls that are not on their
// tabs (their rows' `windowControls`), then the strip below the tab panel and the non-visual
// members. The builder makes the controls in this order; TabMain is the first control of all.

#include "ui/ControlClashes.h"
#include "ui/ControlSpec.h"

#include <vector>

namespace qb {

ControlTable windowLayout();
// The same tables one by one, each named for a message: the window's own controls, each page's
// layout, each page's controls off its tab, the strip below the tab panel.
std::vector<ControlTablePart> windowLayoutParts();
// The parts' tables one after the other, as windowLayout() gives them.
ControlTable joinedLayout(std::vector<ControlTablePart> parts);

namespace layout {
ControlTable windowControls();      // TabMain, TX, ProgressMem, StaticStatus
ControlTable statusStripControls(); // below the tab panel; timers, IPCRouter
} // namespace layout

} // namespace qb
