#pragma once
// Packed BCD as the radio writes it: one byte holds two decimal digits, the first in the high
// nibble. Multi-byte values come high pair first (levels, tones, codes) or low pair first
// (frequencies, offsets).

#include "Bytes.h"

#include <cstdint>
#include <optional>
#include <span>

namespace qb::sim {

// 0..99 as one BCD byte.
std::uint8_t toBcd(int value);
// The value of one BCD byte; nullopt when a nibble is above 9.
std::optional<int> fromBcd(std::uint8_t byte);

// value as `count` BCD bytes, high digit pair first / low digit pair first.
Bytes bcdHighFirst(std::int64_t value, int count);
Bytes bcdLowFirst(std::int64_t value, int count);

// Reads BCD bytes; nullopt when one is not BCD.
std::optional<std::int64_t> readBcdHighFirst(std::span<const std::uint8_t> bytes);
std::optional<std::int64_t> readBcdLowFirst(std::span<const std::uint8_t> bytes);

// A frequency in Hz as the five bytes of commands 00, 03, 05 and the channel data sets.
inline Bytes frequencyBytes(std::int64_t hz)
{
    return bcdLowFirst(hz, 5);
}

} // namespace qb::sim
