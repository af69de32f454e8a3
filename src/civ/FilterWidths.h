#pragma once
// The IC-7000's IF filter widths in hertz, by mode group. The width code of 1A 03 is a width's
// place in its group's list, so the command table's ranges and the "Filter Width" page's lists
// are both read from here.

#include <optional>
#include <span>

namespace qb::civ {

// CW and SSB: 50 to 500 Hz by 50, then 600 to 3600 Hz by 100.
std::span<const int> cwSsbFilterWidths();
// RTTY: the CW and SSB widths up to 2700 Hz, the widest RTTY filter.
std::span<const int> rttyFilterWidths();
// AM: 200 to 10000 Hz by 200.
std::span<const int> amFilterWidths();

// The widths of a mode's group, whose places are the codes of 1A 03 in that mode; none for FM
// and WFM, whose filters are fixed, and for a code the radio does not have.
std::span<const int> filterWidthsOfMode(int mode);

// FM's and WFM's filters are fixed: the width in hertz of filter 1..3 in those modes (FM 15, 10
// and 7 kHz; WFM 280 kHz whichever is chosen). Nothing for another mode or filter.
std::optional<int> fixedFilterWidth(int mode, int filter);

// The narrow class of the CW and SSB filters ends at 500 Hz: the radio gives the SSB filters a
// shape of their own on either side of it. Whether a CW/SSB width code lies in that class; any
// code below the list counts as narrow, as no code above it does.
bool isNarrowFilterCode(int code);

} // namespace qb::civ
