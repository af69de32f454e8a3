#pragma once
// The layout table of the tab panel's page 5; the window's table (app/WindowLayout) puts the
// pages together in tab order.

#include "pages/common/PageButtonNames.h"
#include "ui/ControlSpec.h"

namespace qb::pages {

// The buttons the menu commands press on the "VFO Register" page, which its layout makes.
inline constexpr PageButtonNames kVfoRegisterButtons{"PushLoad5", "PushSave5", "PushRead5",
                                                     "PushWrite5"};

} // namespace qb::pages

namespace qb::layout {

ControlTable vfoRegisterPage();

} // namespace qb::layout
