#pragma once
// Item lists of the "Setup" page's popups, by control and element. A popup's row number is the
// value of its set-mode item as the radio numbers it (row 0 is value 0), so neither the texts nor
// their order may change. An empty last item is a row of its own and can be chosen.

#include <QStringList>

namespace qb::setup {

// The 21 functions a key of the HM-151 microphone can take: "P.AMP/ATT" ... "<METER>".
const QStringList &micFKeyList();

// Rows of the element `index` of each popup array; empty for an index that names no element
// (the elements are those the panels' rows place). Each keeps one entry per element, so an
// element is added with its rows.
QStringList popDisplayItems(int index);
QStringList popSetup1Items(int index);
QStringList popSetup2Items(int index);
QStringList popSetup3Items(int index);

// The sign in front of the split offset: row 0 "+", row 1 "_" (an underscore) for minus.
QStringList popSignItems();

} // namespace qb::setup
