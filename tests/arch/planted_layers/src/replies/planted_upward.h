#pragma once
// replies uses no page.
#include "pages/decoy_page.h"
