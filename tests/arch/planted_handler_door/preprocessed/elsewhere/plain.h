#pragma once
// A header that opens nothing.
#define QB_TESTING_DOORWAY
