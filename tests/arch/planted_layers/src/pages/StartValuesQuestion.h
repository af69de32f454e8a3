#pragma once
// Directly in pages/, above the page folders.
#include "ui/decoy_notifier.h"
