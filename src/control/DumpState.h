#pragma once
// The answer to "\dump_state" as Hamlib's NET rigctl client (model 2) of Hamlib 4.5 reads it when
// it opens the port: the protocol version, the model, the ranges the radio receives and
// transmits on, its tuning steps and filters, the functions, levels and parameters a client may
// name, then the protocol version 1 settings and "done". Every range, mode, step and filter width
// is read from the radio's facts in civ/, and every setting from the command rows that take it
// (RigctlLine.h's RigCommandRow::settings), never written here.

#include "control/RigctlLine.h"

#include <QByteArray>

namespace qb::control {

// Hamlib's number of the IC-7000, which the answer names as the radio behind the port.
inline constexpr int kHamlibIc7000Model = 3060;

QByteArray dumpState();

// The bits of a mask: every setting of the rows that take it under that mask.
quint64 advertisedBits(SettingMask mask);

} // namespace qb::control
