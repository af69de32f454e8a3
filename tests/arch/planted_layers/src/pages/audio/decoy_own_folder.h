#pragma once
// A page folder using its own folder and a shared folder of pages/.
#include "pages/audio/decoy_audio_row.h"
#include "pages/steps/decoy_step_layout.h"
