#pragma once
// The whole window's control table: the window-level controls, the pages' tables in tab order
// (each page's own, beside its handlers under pages/), the pages' controls that are not on their
// tabs (their rows' `windowControls`), then the strip below the tab panel and the non-visual
// members. The builder makes the controls in this order; TabMain is the first control of all.

#include "ui/ControlSpec.h"

namespace qb {

ControlTable windowLayout();

namespace layout {
ControlTable windowControls();      // TabMain, TX, ProgressMem, StaticStatus
ControlTable statusStripControls(); // below the tab panel; timers, IPCRouter
} // namespace layout

} // namespace qb
