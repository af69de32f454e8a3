#pragma once
// The property lists may not use the link, though it is of their layer.
#include "../link/decoy_transport.h"
