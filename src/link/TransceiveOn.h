#pragma once
// The radio's CI-V transceive switched on (set-mode item 92 set to 1), so that it reports the
// changes made at its own panel. The link sends it whenever a line to the radio is made (the
// serial port opened, a router connection set up); the "Filter Width" write sends it too, ahead
// of its widths.

#include <QByteArray>

#include <optional>

namespace qb {

// 1A 05 00 92 01; nothing where civ's table has no row for the item.
std::optional<QByteArray> transceiveOnBody();

} // namespace qb
