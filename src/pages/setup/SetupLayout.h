#pragma once
// The layout table of the tab panel's page 7, with TabPanel2 and its four sub-panels; the window's
// table (app/WindowLayout) puts the pages together in tab order.

#include "ui/ControlSpec.h"

namespace qb::layout {

ControlTable setupPage();

} // namespace qb::layout
