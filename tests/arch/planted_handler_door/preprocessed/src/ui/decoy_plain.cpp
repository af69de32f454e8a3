// decoy: no door.
#include "elsewhere/plain.h"
int plain = 1;
