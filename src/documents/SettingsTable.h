#pragma once
// The page values of the settings document: one row per key or key family, in the order in
// which "Save all as..." writes them and "Load all from..." restores them. The keys, types and
// element ranges are those of the pages' own "Save Default" (the band-stacking table's key that
// of its defaults file), so one document carries what "Save all Default" spreads over several
// files.

#include <span>

namespace qb {

enum class SettingKind {
    Popup,   // integer: the selected row, -1 for none
    ListRow, // integer: a row of the popup's list, stored as an integer and never -1 (the
             // "Filter Width" and "AGC Time" pages' own load takes nothing else)
    Slider,  // integer: the value
    Check,   // boolean
    Text,    // string: an edit field's text
    List,    // a list box, under its own key (name, ".", index)
};

struct SettingRow
{
    // A family's prefix ends in "." and the element index follows it; a key without a family
    // is used as it stands (for a list box the control's own key is used).
    const char *key;
    const char *control;
    SettingKind kind;
    // The elements of a family (the control array's indexes); first < 0: no family.
    int first = -1;
    int last = -1;
    // A text read when the key is missing; nullptr: the field keeps its own text.
    const char *readDefault = "";

    bool isFamily() const { return first >= 0; }
};

std::span<const SettingRow> settingRows();

// The marker of a settings document under the key "Application".
inline constexpr const char *kSettingsMarker = "Quillbarrow";

} // namespace qb
