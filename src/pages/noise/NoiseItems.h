#pragma once
// The "Noise" page's items, one binding row each.

#include "pages/items/ItemBinding.h"
#include "ui/Subsystem.h"

#include <memory>
#include <span>

namespace qb::pages {

std::span<const ItemBinding> noiseBindings();

std::unique_ptr<Subsystem> installNoisePage(PageHost &host);

} // namespace qb::pages
