#pragma once
// The "Filter Width" page's part of the text report: the three filters' widths of each mode
// group, with the shape where the group has one and the page shows its box.

#include <QStringList>

namespace qb {
class ControlRegistry;
}

namespace qb::pages {

void filterWidthReport(QStringList &out, const ControlRegistry &controls);

} // namespace qb::pages
