// planted: the door opened by a header outside src/ while the table is read, and shut after.
#include "elsewhere/door_for_a_while.h"
int shutAfter = 1;
