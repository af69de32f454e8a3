#pragma once
// The layout table of the tab panel's page 6; the window's table (app/WindowLayout) puts the
// pages together in tab order.

#include "pages/common/PageButtonNames.h"
#include "ui/ControlSpec.h"

namespace qb::pages {

// The buttons the menu commands press on the "Audio" page, which its layout makes.
inline constexpr PageButtonNames kAudioButtons{"PushLoad7", "PushSave7", "PushRead7", "PushWrite7",
                                               "PushDefault7"};

} // namespace qb::pages

namespace qb::layout {

ControlTable audioPage();

} // namespace qb::layout
