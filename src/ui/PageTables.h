#pragma once
// The layout tables of the main window, one function per page or group of window-level
// controls, each in its own file. The builder concatenates them in this order:
// window-level controls first (TabMain is the first control of all), then the pages in tab
// order, then the strip below the tab panel and the non-visual members.

#include "ui/ControlSpec.h"

namespace qb::layout {

ControlTable windowControls();      // TabMain, TX, ProgressMem, StaticStatus, TimerListMem
ControlTable memoriesPage();        // page 1
ControlTable filterWidthPage();     // page 2
ControlTable agcTimePage();         // page 3
ControlTable cwRttyPage();          // page 4
ControlTable vfoRegisterPage();     // page 5
ControlTable audioPage();           // page 6
ControlTable setupPage();           // page 7, with TabPanel2 and its four sub-panels
ControlTable realTimePage();        // page 8
ControlTable statusStripControls(); // below the tab panel; timers, IPCRouter, hidden bank lists

} // namespace qb::layout
