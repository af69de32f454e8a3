#pragma once
// The "Audio" page's items, one binding row each (ItemBinding.h), in the order the page
// reads and writes them: the radio's command, the control that shows it, how the control's value
// travels, its "Reset" value and its stored key.

#include "pages/items/ItemBinding.h"

#include <span>

namespace qb::pages {

std::span<const ItemBinding> audioBindings();

} // namespace qb::pages
