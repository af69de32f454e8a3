#pragma once
// A file outside src/.
#include "../../tests/decoy_fake.h"
