// decoy: a test, whose door is open.
#include "elsewhere/door.h"
int test = 1;
