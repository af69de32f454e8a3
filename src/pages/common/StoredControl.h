#pragma once
// A control that a page keeps under a fixed key of the preferences file: its "Save Default" and
// "Load Default" store and read it there, and the settings document ("Save all as...", "Load all
// from...") keeps it under the same key. One row per key; the page's table of them is the only
// place that names the key.

#include <QString>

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

struct StoredControl
{
    const char *key; // the whole key ("TBW.3"); a list box's is its own, as ControlKey gives it
    const char *control;
    int index; // the element of a control array; kNoIndex for a plain control
    SettingKind kind;
    // Text: what a load of an absent key gives; nullptr: the field keeps its text.
    const char *readDefault = "";
    // Text: whether a stored text may go into the field (a call sign, an offset); nullptr:
    // every text.
    bool (*acceptsText)(const QString &text) = nullptr;
    // Text: the form a loaded text takes in the field, the same as a read's or a write's (the
    // contest number's three digits); nullptr: as stored.
    QString (*shownForm)(const QString &text) = nullptr;

    QString keyText() const { return QLatin1String(key); }
    QString controlName() const { return QLatin1String(control); }
};

} // namespace qb
