#pragma once
// An include of the layer above, its name kept in a macro.
#define H "ui/decoy_notifier.h"
#include H
