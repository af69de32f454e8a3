#pragma once
// A page folder using a folder of pages/ that is neither a page's nor shared.
#include "pages/stray/decoy_stray.h"
