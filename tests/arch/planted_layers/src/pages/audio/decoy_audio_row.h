#pragma once
// A page folder's own header, using lower layers.
#include "ui/decoy_notifier.h"
