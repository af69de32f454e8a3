// planted: the door opened by a header outside src/ that it includes.
#include "elsewhere/door.h"
int included = 1;
