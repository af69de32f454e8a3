#pragma once
// A page folder using the rows above it.
#include "pages/PageParts.h"
