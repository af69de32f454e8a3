#pragma once
// The "CW/RTTY" page's items, one binding row each (ItemBinding.h), in the order the page
// reads and writes them: keyer memories M1 to M4, then pitch, break-in, sync, side, number
// style, count-up trigger, contest number, break-in delay, repeat time, ratio, rise time, paddle
// polarity, keyer type, up/down keying, USOS, new line, twin peak, mark, shift, RTTY keying.
// Each row carries the label messages name it by, its "Reset" value and its stored key; the
// stored keys keep an order of their own (storedRows gives it).

#include "pages/items/ItemBinding.h"

#include <span>

namespace qb::pages {

std::span<const ItemBinding> cwRttyBindings();

} // namespace qb::pages
