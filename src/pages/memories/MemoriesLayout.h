#pragma once
// The layout table of the tab panel's page 1: the memory list and the channel editor; the window's
// table (app/WindowLayout) puts the pages together in tab order.

#include "pages/common/PageButtonNames.h"
#include "ui/ControlSpec.h"

namespace qb::pages {

// The buttons the menu commands press on the "Memories" page, which its layout makes.
inline constexpr PageButtonNames kMemoriesButtons{"PushLoad1", "PushSave1", "PushRead1",
                                                  "PushWrite1"};

} // namespace qb::pages

namespace qb::layout {

ControlTable memoriesPage();

// TimerListMem, the memory table's renumbering after a drop (MemoryPage::TimerListMem_Action):
// off until a drop starts it once, 1000 ms. A control of the window, not of the tab's page, so
// the window's own table (app/WindowControlsLayout) places it among its controls.
ControlSpec renumberTimer();

} // namespace qb::layout
