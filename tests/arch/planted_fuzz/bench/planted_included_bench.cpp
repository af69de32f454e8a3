// The harness's header included outside fuzz/: this object defines the entry too.
#include "../fuzz/SharedEntry.h"
