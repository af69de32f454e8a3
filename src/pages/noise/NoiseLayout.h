#pragma once
// The layout table of the tab panel's page 8.

#include "pages/common/PageButtonNames.h"
#include "ui/ControlSpec.h"

namespace qb::pages {

inline constexpr PageButtonNames kNoiseButtons{"PushLoad8", "PushSave8", "PushRead8", "PushWrite8",
                                               "PushDefault8"};

} // namespace qb::pages

namespace qb::layout {

ControlTable noisePage();

} // namespace qb::layout
