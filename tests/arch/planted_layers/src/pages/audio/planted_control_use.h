#pragma once
// A page using the control port, which only the window uses.
#include "control/decoy_port.h"
