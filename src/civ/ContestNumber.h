#pragma once
// The keyer's present contest (QSO) number, set-mode item 99: the radio counts from 1 to 9999
// and never holds 0. Its civ row (CommandTable.cpp) carries that range; the page's field, its
// write and its loads read it from there.

namespace qb::civ {

inline constexpr int kContestNumberItem = 99;
inline constexpr int kFirstContestNumber = 1;
inline constexpr int kLastContestNumber = 9999;

} // namespace qb::civ
