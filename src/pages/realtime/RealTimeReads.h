#pragma once
// The frames the "Real Time" page asks the radio with, as command bodies in hexadecimal
// ("16 02"): the state read when the page opens or "Reload" is pressed, the periodic refresh,
// the S-meter poll, the extended controls' read and the reads that follow a mode report. The
// Real Time items' reads come from the page's table of items (RealTimeItems.h).

#include "link/TrxFrame.h"

#include <QList>
#include <QStringList>

namespace qb::realtime {

// How the state read starts on the VFO and split: selecting VFO A and split off, or, while
// other programs work the radio through the control port, keeping the VFO the program holds and
// reading the split, so that opening the page undoes no client's choice.
enum class VfoStart { Select, Keep };

// The state read: VFO mode, split off, VFO A (VfoStart::Keep: VFO mode, the split read), bank
// A channel 1, then the reads of the levels, frequency, mode, that memory, the bandwidth choice,
// the front end, the functions, VOX, compressor, break-in, AGC speed, VSC and the two edges of
// the bandwidth choice tbw (a place in civ::kTxBandwidths; none for any other).
// Its one ordered list (RealTimeReads.cpp) names the Real Time items it reads by their command.
QStringList realInitBodies(int tbw, VfoStart start = VfoStart::Select);

// Every 1.5 s while the page is shown: attenuator, preamplifier, antenna tuner, transmit state.
QStringList refreshBodies();
// Every 0.5 s while the page is shown: the S-meter alone.
QString sMeterBody();
// When "Show more Controls" is ticked: the notch widths, power, microphone gain, keyer speed,
// noise reduction level, noise blanker level and width, and the two notch levels last.
QStringList extendedReadBodies();

// After a mode report in FM: the tone, tone squelch and DTCS switches, and split and duplex.
QStringList toneFunctionBodies();
// After a change of mode (not FM or WFM): the AGC speed and time constant.
QStringList agcBodies();
// After every mode report: the filter width.
QString filterWidthBody();

} // namespace qb::realtime
