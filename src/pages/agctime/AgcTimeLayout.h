#pragma once
// The layout table of the tab panel's page 3; the window's table (app/WindowLayout) puts the
// pages together in tab order.

#include "pages/common/PageButtonNames.h"
#include "ui/ControlSpec.h"

namespace qb::pages {

// The buttons the menu commands press on the "AGC Time" page, which its layout makes.
// Its save button is spelled Pushsave3.
inline constexpr PageButtonNames kAgcTimeButtons{"PushLoad3", "Pushsave3", "PushRead3",
                                                 "PushWrite3"};

} // namespace qb::pages

namespace qb::layout {

ControlTable agcTimePage();

} // namespace qb::layout
