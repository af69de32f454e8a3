#pragma once
// The "AGC Time" page's part of the text report: the three AGC speeds' times of each mode group.

#include <QStringList>

namespace qb {
class ControlRegistry;
}

namespace qb::pages {

void agcTimeReport(QStringList &out, const ControlRegistry &controls);

} // namespace qb::pages
