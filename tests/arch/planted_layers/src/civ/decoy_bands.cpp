#include "decoy_modes.h"
#include "civ/decoy_modes.h"
