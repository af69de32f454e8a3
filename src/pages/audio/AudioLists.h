#pragma once
// Item lists of the "Audio" page: the transmit bandwidths. A popup's row number is the value the
// page exchanges with the radio or stores in a file, so neither the texts nor their order may
// change.

#include <QStringList>

namespace qb::audio {

const QStringList &tbwLowList();  // 4: "100 Hz", "200 Hz", "300 Hz", "500 Hz"
const QStringList &tbwHighList(); // 4: "2500 Hz", "2700 Hz", "2800 Hz", "2900 Hz"
const QStringList &tbwList();     // 3: "Wide", "Middle", "Narrow"; row n is civ::kTxBandwidths[n]

} // namespace qb::audio
