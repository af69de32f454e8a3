#pragma once
// The layout table of the tab panel's page 8; the window's table (app/WindowLayout) puts the
// pages together in tab order.

#include "ui/ControlSpec.h"

namespace qb::layout {

ControlTable realTimePage();

} // namespace qb::layout
