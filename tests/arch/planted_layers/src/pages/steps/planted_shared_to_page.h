#pragma once
// A shared folder using a page's folder.
#include "pages/audio/decoy_audio_row.h"
