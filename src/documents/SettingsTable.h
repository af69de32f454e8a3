#pragma once
// The page values of the settings document: every control the pages keep under a fixed key, in
// the order in which "Save all as..." writes them and "Load all from..." restores them: the pages
// in tab order, each page's own stored rows in the page's order. The keys, types and element
// ranges are those of the pages' own "Save Default" (the band-stacking table's key that of its
// defaults file), read from the same rows, so one document carries what "Save all Default"
// spreads over several files.

#include "pages/common/StoredControl.h"

#include <QString>

#include <memory>
#include <vector>

class QValidator;

namespace qb {

const std::vector<StoredControl> &settingRows();

// The rules a page's own Load Default applies to a stored text of one of its rows, for a reader
// that checks a text without the page: whether the item takes it (pages::acceptsText: a call
// sign, an offset, the contest number; every text for a row without a rule of its own), and the
// validator the page gives the row's field, from the same rule (a keyer memory's also turns
// letters into capitals; nullptr for a row without a text rule).
bool acceptsSettingText(const StoredControl &row, const QString &text);
std::unique_ptr<QValidator> settingTextValidator(const StoredControl &row);

// The marker of a settings document under the key "Application".
inline constexpr const char *kSettingsMarker = "Quillbarrow";

} // namespace qb
