#pragma once
// The answer to "\dump_state" as Hamlib's NET rigctl client (model 2) of Hamlib 4.5 reads it when
// it opens the port: the protocol version, the model, the ranges the radio receives and
// transmits on, its tuning steps and filters, the levels it reads and sets, then the protocol
// version 1 settings and "done". Every range, mode, step and filter width is read from the
// radio's facts in civ/, never written here.

#include <QByteArray>

namespace qb::control {

// Hamlib's number of the IC-7000, which the answer names as the radio behind the port.
inline constexpr int kHamlibIc7000Model = 3060;

QByteArray dumpState();

} // namespace qb::control
