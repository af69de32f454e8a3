#pragma once
// The pages' own tables beside their rows of ui/PageTabs.h, one row per page in tab order: the
// layout table, the binding rows of a settings page and the keys it keeps. The window puts its
// controls together from these layouts, and the settings document takes each kept page's keys
// from here, so a page's row is the one place that joins it to them.

#include "pages/ItemBinding.h"
#include "pages/StoredControl.h"
#include "ui/ControlSpec.h"
#include "ui/PageTabs.h"

#include <span>
#include <vector>

namespace qb::pages {

struct PageParts
{
    Page page;
    ControlTable (*layout)();
    // The binding rows of "CW/RTTY", "Audio" and "Setup"; empty for the other pages.
    std::span<const ItemBinding> (*bindings)();
    // The keys a page without binding rows keeps; empty for the others.
    std::span<const StoredControl> (*stored)();
};

// Every page's parts, in tab order.
std::span<const PageParts> pageParts();

const PageParts &partsOf(Page page);

// The keys the page keeps under: its binding rows' keys, then its own stored rows.
std::vector<StoredControl> keptControls(const PageParts &parts);

} // namespace qb::pages
