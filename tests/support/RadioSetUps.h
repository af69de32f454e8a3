#pragma once
// Where the end-to-end tests find the simulated IC-7000 tuned before the program starts: VFO A
// on 20 m, where the station's digital-mode programs find the radio, and VFO B on 40 m. What a
// test sets beyond that (levels, switches, channels) it sets itself.
//
//     WindowFixture f(mode);
//     qb::test::tuneVfoA(*f.radio().state());

#include "support/sim/RadioState.h"

namespace qb::test {

// VFO A on 14.074 MHz USB with `filter`, the rest of it as the radio starts.
inline void tuneVfoA(sim::RadioState &radio, int filter = 1)
{
    radio.vfo[0] = {.frequency = 14074000, .mode = sim::USB, .filter = filter};
}

// VFO A so, and VFO B on 7.050 MHz LSB, the rest of it as the radio starts.
inline void tuneVfoAAndB(sim::RadioState &radio)
{
    tuneVfoA(radio);
    radio.vfo[1] = {.frequency = 7050000, .mode = sim::LSB};
}

} // namespace qb::test
