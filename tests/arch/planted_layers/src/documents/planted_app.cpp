// The window, a layer above, reached through a header of its own.
#include "app/decoy_window.h"
