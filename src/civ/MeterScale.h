#pragma once
// The S-meter's reading (15 02, a level 0..255) as the radio's manual scales it: 0 is S0, 120 is
// S9 and 241 is S9+60 dB, the reading linear between the marks and an S unit 6 dB.

namespace qb::civ {

inline constexpr int kS0Level = 0;
inline constexpr int kS9Level = 120;
inline constexpr int kS9Plus60Level = 241;
inline constexpr int kDbPerSUnit = 6;
inline constexpr int kS0Db = -9 * kDbPerSUnit; // relative to S9
inline constexpr int kTopDb = 60;

// Decibels relative to S9 of a reading, rounded to the nearest; a reading past S9+60 dB counts as
// S9+60 dB, one below 0 as S0.
int sMeterDb(int level);

} // namespace qb::civ
