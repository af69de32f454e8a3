#pragma once
// The window knowing a page by its own folder's header.
#include "pages/audio/decoy_audio_row.h"
