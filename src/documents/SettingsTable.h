#pragma once
// The page values of the settings document: every control the pages keep under a fixed key, in
// the order in which "Save all as..." writes them and "Load all from..." restores them: the pages
// in tab order, each page's own stored rows in the page's order. The keys, types and element
// ranges are those of the pages' own "Save Default" (the band-stacking table's key that of its
// defaults file), read from the same rows, so one document carries what "Save all Default"
// spreads over several files.

#include "pages/StoredControl.h"

#include <vector>

namespace qb {

const std::vector<StoredControl> &settingRows();

// The marker of a settings document under the key "Application".
inline constexpr const char *kSettingsMarker = "Quillbarrow";

} // namespace qb
