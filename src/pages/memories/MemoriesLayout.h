#pragma once
// The layout table of the tab panel's page 1: the memory list and the channel editor; the window's
// table (app/WindowLayout) puts the pages together in tab order.

#include "ui/ControlSpec.h"

namespace qb::layout {

ControlTable memoriesPage();

} // namespace qb::layout
