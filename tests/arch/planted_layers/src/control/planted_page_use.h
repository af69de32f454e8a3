#pragma once
// The control port reaching into a page.
#include "pages/audio/decoy_audio_row.h"
