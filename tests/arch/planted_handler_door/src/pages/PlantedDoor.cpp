// A page opening the tests' door for itself, planted for tests/arch/handler_rows_only.
#define QB_TESTING_DOOR 1 // planted
#include "ui/HandlerTable.h"
#ifdef QB_TESTING_DOOR // planted
#endif
#define QB_TESTING_DOORWAY // decoy
// The tests have a door of their own; this page does not use it. // decoy
