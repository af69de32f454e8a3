/*
 * Converts between decimal numbers and packed BCD one digit pair at a time. The multi-byte writers
 * peel pairs off with % 100 and / 100, and the readers fold them back with * 100, giving up at the
 * first byte that is not BCD.
 */
#include "Bcd.h"

namespace qb::sim {

// Digits above the tens are dropped: 42 gives 0x42, 142 gives 0x42 too.
std::uint8_t toBcd(int value)
{
    return static_cast<std::uint8_t>((value / 10 % 10) * 16 + value % 10);
}

std::optional<int> fromBcd(std::uint8_t byte)
{
    const int high = byte >> 4;
    const int low = byte & 0x0F;
    if (high > 9 || low > 9)
        return std::nullopt;
    return high * 10 + low;
}

Bytes bcdHighFirst(std::int64_t value, int count)
{
    // Filled from the back because the lowest pair comes off first: 1234 in two bytes is 12 34.
    // Pairs that do not fit are lost.
    Bytes bytes(static_cast<std::size_t>(count));
    for (int i = count - 1; i >= 0; --i) {
        bytes[static_cast<std::size_t>(i)] = toBcd(static_cast<int>(value % 100));
        value /= 100;
    }
    return bytes;
}

Bytes bcdLowFirst(std::int64_t value, int count)
{
    // 145000000 in five bytes is 00 00 00 45 01.
    Bytes bytes(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        bytes[static_cast<std::size_t>(i)] = toBcd(static_cast<int>(value % 100));
        value /= 100;
    }
    return bytes;
}

std::optional<std::int64_t> readBcdHighFirst(std::span<const std::uint8_t> bytes)
{
    // No bytes read as 0, not as nullopt, so callers check the length themselves.
    std::int64_t value = 0;
    for (const std::uint8_t b : bytes) {
        const auto pair = fromBcd(b);
        if (!pair)
            return std::nullopt;
        value = value * 100 + *pair;
    }
    return value;
}

std::optional<std::int64_t> readBcdLowFirst(std::span<const std::uint8_t> bytes)
{
    std::int64_t value = 0;
    for (auto it = bytes.rbegin(); it != bytes.rend(); ++it) {
        const auto pair = fromBcd(*it);
        if (!pair)
            return std::nullopt;
        value = value * 100 + *pair;
    }
    return value;
}

} // namespace qb::sim
