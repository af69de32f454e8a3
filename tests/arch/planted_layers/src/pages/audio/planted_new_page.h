#pragma once
// A page folder using another page's folder, one that no list names: every folder of pages/ but
// the shared ones is a page's.
#include "pages/newpage/decoy_new_page.h"
