#pragma once
// A document using a page folder's header.
#include "pages/memories/decoy_bank.h"
