#pragma once
// The IC-7000's AGC time constants, in tenths of a second. The time-constant code of 1A 04 is a
// time's place in its list, code 0 is "off"; the seconds a code stands for differ in AM. The
// command table's range and the "AGC Time" page's lists are both read from here.

#include <span>

namespace qb::civ {

// Every mode with an AGC choice but AM: off, then 0.1 to 6.0 s.
std::span<const int> agcTimeTenths();
// AM: off, then 0.3 to 8.0 s.
std::span<const int> agcTimeTenthsAm();

} // namespace qb::civ
