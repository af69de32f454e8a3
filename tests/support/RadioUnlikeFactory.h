#pragma once
// The simulated IC-7000 set unlike its factory state, for the tests that compare what the pages
// show with what the radio holds: a value left at the factory's would pass unread.

#include "support/sim/RadioState.h"

#include <string>

namespace qb::test {

// The widths, shapes and AGC time constants of the four mode groups the pages show. Chosen for
// what the interlock of the shape boxes can show: CW filters 1 and 2 wide and sharp, 3 narrow
// and soft; the SSB filters all wide and sharp.
void setWidthsAndTimesUnlikeFactory(sim::RadioState &radio);

// Every part a page shows: a CW channel in every bank, named channelNames and the bank's number
// (bank A's is channel 6), a DTCS channel (A 40), the widths, shapes and time constants above,
// keyer memories and CW items, the 2 m band register 1 (DTCS, DUP+), audio levels and switches,
// set-mode items of the "Audio" and "Setup" pages. The radio works on 40 m, register 1 of 40 m
// being the live one.
void setRadioUnlikeFactory(sim::RadioState &radio, const std::string &channelNames);

} // namespace qb::test
