#include "civ/decoy_modes.h"
#include "decoy_modes.h"
