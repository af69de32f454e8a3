// planted: a header outside src/ that makes every private member public.
#include "elsewhere/access.h"
int everyonesSet = 1;
