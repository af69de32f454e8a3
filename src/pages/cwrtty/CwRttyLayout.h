#pragma once
// The layout table of the tab panel's page 4; the window's table (app/WindowLayout) puts the
// pages together in tab order.

#include "pages/common/PageButtonNames.h"
#include "ui/ControlSpec.h"

namespace qb::pages {

// The buttons the menu commands press on the "CW/RTTY" page, which its layout makes.
inline constexpr PageButtonNames kCwRttyButtons{"PushLoad4", "PushSave4", "PushRead4", "PushWrite4",
                                                "PushDefault4"};

} // namespace qb::pages

namespace qb::layout {

ControlTable cwRttyPage();

} // namespace qb::layout
