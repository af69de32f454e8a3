#pragma once
// The command bodies the "Real Time" page's tuning, VFO, memory and scan controls send, taken
// from the radio's command table, and the reads that follow them.

#include "civ/Commands.h"

#include <QByteArray>
#include <QList>

#include <optional>

namespace qb::realtime {

// 1A 00, the bank and the channel: the read of a memory's contents; nothing for a bank outside
// 1..5 or a channel outside 1..107.
std::optional<QByteArray> memoryReadBody(int bank, int channel);

// What a change of VFO or memory may have changed: frequency, mode, attenuator, preamplifier.
QList<QByteArray> frequencyModeAmplifierReadBodies();
// Frequency and mode alone.
QList<QByteArray> frequencyModeReadBodies();
// The attenuator and preamplifier reads that follow a frequency typed or clicked in.
QList<QByteArray> amplifierReadBodies();

} // namespace qb::realtime
