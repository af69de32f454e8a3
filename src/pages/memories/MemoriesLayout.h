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

} // namespace qb::layout
