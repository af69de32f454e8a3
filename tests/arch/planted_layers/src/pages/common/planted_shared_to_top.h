#pragma once
// A shared folder using a file directly in pages/.
#include "pages/StartValuesQuestion.h"
