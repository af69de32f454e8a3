#pragma once
// The documents may use the shared folders of pages/ and the files directly in pages/ that do
// not reach a page folder.
#include "pages/StartValuesQuestion.h"
#include "pages/common/decoy_stored.h"
#include "pages/decoy_page.h"
