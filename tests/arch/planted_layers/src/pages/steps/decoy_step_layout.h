#pragma once
// A shared folder using another shared folder and lower layers.
#include "pages/items/decoy_item.h"
#include "ui/decoy_notifier.h"
