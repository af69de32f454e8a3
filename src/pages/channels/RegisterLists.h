#pragma once
// The "VFO Register" page's rows: the band-stacking registers' labels. A row's place is the
// register it stands for, so neither the texts nor their order may change.

#include "civ/Bands.h"

#include <QString>
#include <QStringList>

namespace qb::regtable {

// Band-stacking registers: 13 bands of 3 registers. Band 13 is "Gene" in the register table
// (its band button reads "GEN").
inline constexpr int kRegisterBands = civ::kBandCount;
inline constexpr int kRegistersPerBand = civ::kRegistersPerBand;
const QStringList &registerBandLabels(); // 13: "160m" ... "70cm", "Gene"
// "160m/1" for band 1, register 1; empty outside bands 1 to 13 and registers 1 to 3.
QString registerLabel(int band, int reg);
const QStringList &registerList(); // 39: "160m/1" ... "Gene/3"; row (band - 1) * 3 + reg - 1

} // namespace qb::regtable
