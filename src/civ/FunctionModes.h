#pragma once
// The modes in which a receive function of the radio acts, and so in which the radio's display
// names it while it is on. A function without a row acts in every mode.

#include "civ/Commands.h"

namespace qb::civ {

// True when the function of the command acts in the mode (a code of Modes.h).
bool functionActsIn(Cmd command, int mode);

} // namespace qb::civ
