#pragma once
// Page subsystems that serve each other, joined once every page's are made: the window hands
// over what it made and knows no page by its type.

#include "ui/Subsystem.h"

#include <span>

namespace qb::pages {

// Joins the pages' subsystems among those made (the window keeps them).
void joinPages(std::span<Subsystem *const> made);

} // namespace qb::pages
