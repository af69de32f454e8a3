#pragma once
// Which of the program's frames may move the radio's operating frequency, mode or filter width:
// the radio reports no change a command made, so what the program holds of them is in doubt
// after such a frame.

#include <QByteArrayView>

namespace qb::civ {

// Whether a write leaves the radio's operating frequency, mode and filter width as they were: a
// level, a function, a tone, the attenuator, the split, the key or tuner, or a setting item. Any
// other write (a frequency, mode, width, VFO, memory or band register) may move them.
bool keepsFrequencyAndMode(QByteArrayView body);

// Whether a write leaves the mode and filter width as they were: those above, and a frequency
// set (05), which tunes within the mode.
bool keepsMode(QByteArrayView body);

// Whether a frame of the program may move the radio's operating frequency, mode, filter, VFO,
// memory mode or split as it is taken (its rows are in MovingWrites.cpp): a keyed transmitter
// would go on the air where the station did not put it. Reads and the settings move nothing.
bool movesOperating(QByteArrayView body);

} // namespace qb::civ
