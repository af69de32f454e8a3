#pragma once
// The layout table of the tab panel's page 7, with TabPanel2 and its four sub-panels; the window's
// table (app/WindowLayout) puts the pages together in tab order.

#include "pages/common/PageButtonNames.h"
#include "ui/ControlSpec.h"

namespace qb::pages {

// The buttons the menu commands press on the "Setup" page, which its layout makes.
inline constexpr PageButtonNames kSetupButtons{"PushLoad6", "PushSave6", "PushRead6", "PushWrite6",
                                               "PushDefault"};

} // namespace qb::pages

namespace qb::layout {

ControlTable setupPage();

} // namespace qb::layout
