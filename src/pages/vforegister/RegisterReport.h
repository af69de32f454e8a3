#pragma once
// The "VFO Register" page's part of the text report: the band-stacking registers as its table
// shows them, a register the window marks as not read from the radio by the mark alone.

#include <QStringList>

namespace qb {
class ControlRegistry;
}

namespace qb::pages {

void registerReport(QStringList &out, const ControlRegistry &controls);

} // namespace qb::pages
