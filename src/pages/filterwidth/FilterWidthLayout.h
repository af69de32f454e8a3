#pragma once
// The layout table of the tab panel's page 2; the window's table (app/WindowLayout) puts the
// pages together in tab order.

#include "pages/common/PageButtonNames.h"
#include "ui/ControlSpec.h"

namespace qb::pages {

// The buttons the menu commands press on the "Filter Width" page, which its layout makes.
inline constexpr PageButtonNames kFilterWidthButtons{"PushLoad2", "PushSave2", "PushRead2",
                                                     "PushWrite2"};

} // namespace qb::pages

namespace qb::layout {

ControlTable filterWidthPage();

} // namespace qb::layout
