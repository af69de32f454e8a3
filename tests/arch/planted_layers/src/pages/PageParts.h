#pragma once
// The rows, directly in pages/: they may use every folder of pages/.
#include "pages/audio/decoy_own_folder.h"
#include "pages/memories/decoy_bank.h"
