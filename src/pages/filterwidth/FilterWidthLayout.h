#pragma once
// The layout table of the tab panel's page 2; the window's table (app/WindowLayout) puts the
// pages together in tab order.

#include "ui/ControlSpec.h"

namespace qb::layout {

ControlTable filterWidthPage();

} // namespace qb::layout
