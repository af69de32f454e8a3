#pragma once
// The door opened while the table's header is read, then shut again: at the end of the source
// it is not defined.
#define QB_TESTING_DOOR
#include "elsewhere/plain.h"
#undef QB_TESTING_DOOR
