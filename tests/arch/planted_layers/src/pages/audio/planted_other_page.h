#pragma once
// A page folder using another page's folder.
#include "pages/memories/decoy_bank.h"
