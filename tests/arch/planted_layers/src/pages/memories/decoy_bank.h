#pragma once
// A page folder using shared folders of pages/.
#include "pages/common/decoy_stored.h"
#include "pages/items/decoy_item.h"
