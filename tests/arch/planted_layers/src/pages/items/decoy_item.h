#pragma once
// A shared folder using lower layers.
#include "ui/decoy_notifier.h"
