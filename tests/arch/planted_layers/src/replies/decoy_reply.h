#pragma once
// The reply parsing, of the lower layers alone.
#include "ui/decoy_notifier.h"
