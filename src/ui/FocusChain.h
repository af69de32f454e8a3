#pragma once
// Tab and Shift+Tab take the window's controls in reading order (ui/ReadingOrder.h), whatever
// order the layout tables made them in. A group box, a rectangle drawn round controls and each
// page of a tab panel are read as one piece, where they stand among their neighbours; a tab
// panel's tab bar comes before its pages. Pages made later (ui/DeferredPages.h) join the chain
// when it is made again.

class QWidget;

namespace qb {

// Chains every control below root that takes the focus by Tab, in reading order.
void chainInReadingOrder(QWidget *root);

} // namespace qb
