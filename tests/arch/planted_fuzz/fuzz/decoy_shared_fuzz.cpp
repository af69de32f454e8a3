// A harness whose entry comes from a header it includes.
#include "SharedEntry.h"
