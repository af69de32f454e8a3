/*
 * Converts numbers to and from packed BCD, two decimal digits to a byte. encodeBcd() and
 * decodeBcd() do the work for any length from 1 to 8 bytes and either byte order; the named pairs
 * around them fix the length, the order and the largest value of one kind of field. Input that
 * does not fit gives nothing, never a clipped value.
 */
#include "civ/Bcd.h"

#include <cmath>

namespace qb::civ {
namespace {

// One more than the largest value count bytes can hold: 10000 for two. Eight bytes give 10^16,
// which qint64 still holds.
qint64 pairLimit(int count)
{
    qint64 limit = 1;
    for (int i = 0; i < count; ++i)
        limit *= 100;
    return limit;
}

std::optional<int> pairOf(char byte)
{
    // Where char is signed, a byte from 80 hex up would be negative and its shift give a wrong
    // high digit.
    const auto value = static_cast<unsigned char>(byte);
    const int high = value >> 4;
    const int low = value & 0x0F;
    if (high > 9 || low > 9)
        return std::nullopt;
    return high * 10 + low;
}

char byteOf(int pair)
{
    return static_cast<char>((pair / 10) * 16 + pair % 10);
}

std::optional<int> exactly(QByteArrayView bytes, qsizetype size, int maximum)
{
    if (bytes.size() != size)
        return std::nullopt;
    const std::optional<qint64> value = decodeBcd(bytes, PairOrder::HighFirst);
    // A value above maximum is refused before the cast, and maximum is an int, so nothing is cut
    // off below.
    if (!value || *value > maximum)
        return std::nullopt;
    return static_cast<int>(*value);
}

} // namespace

std::optional<QByteArray> encodeBcd(qint64 value, int count, PairOrder order)
{
    // Eight bytes are sixteen digits, more than any field of the radio holds.
    if (count < 1 || count > 8 || value < 0 || value >= pairLimit(count))
        return std::nullopt;
    QByteArray bytes(count, '\0');
    for (int i = 0; i < count; ++i) {
        // The lowest pair is split off first, so LowFirst fills from the front and HighFirst from
        // the back: 14074000 in five bytes LowFirst is 00 40 07 14 00.
        const int at = order == PairOrder::LowFirst ? i : count - 1 - i;
        bytes[at] = byteOf(static_cast<int>(value % 100));
        value /= 100;
    }
    return bytes;
}

std::optional<qint64> decodeBcd(QByteArrayView bytes, PairOrder order)
{
    if (bytes.isEmpty() || bytes.size() > 8)
        return std::nullopt;
    qint64 value = 0;
    const qsizetype count = bytes.size();
    for (qsizetype i = 0; i < count; ++i) {
        const qsizetype at = order == PairOrder::HighFirst ? i : count - 1 - i;
        const std::optional<int> pair = pairOf(bytes[at]);
        if (!pair)
            return std::nullopt;
        value = value * 100 + *pair;
    }
    return value;
}

std::optional<QByteArray> encodeBcd1(int value)
{
    return encodeBcd(value, 1, PairOrder::HighFirst);
}

std::optional<QByteArray> encodeBcd2(int value)
{
    return encodeBcd(value, 2, PairOrder::HighFirst);
}

std::optional<int> decodeBcd1(QByteArrayView bytes)
{
    return exactly(bytes, 1, 99);
}

std::optional<int> decodeBcd2(QByteArrayView bytes)
{
    return exactly(bytes, 2, 9999);
}

std::optional<QByteArray> encodeFrequency(qint64 hz)
{
    return encodeBcd(hz, kFrequencyBytes, PairOrder::LowFirst);
}

std::optional<qint64> decodeFrequency(QByteArrayView bytes)
{
    if (bytes.size() != kFrequencyBytes)
        return std::nullopt;
    return decodeBcd(bytes, PairOrder::LowFirst);
}

std::optional<QByteArray> encodeTone(int tenths)
{
    const std::optional<QByteArray> digits = encodeBcd2(tenths);
    if (!digits)
        return std::nullopt;
    // A tone of 88.5 Hz is 885 tenths and becomes 00 08 85.
    return QByteArray(1, '\0') + *digits;
}

std::optional<int> decodeTone(QByteArrayView bytes)
{
    // The first byte carries no digit of any tone the radio has.
    if (bytes.size() != kToneBytes || bytes[0] != '\0')
        return std::nullopt;
    return decodeBcd2(bytes.sliced(1));
}

std::optional<QByteArray> encodeDtcsCode(int code)
{
    // Only the upper bound is tested here; encodeBcd2() refuses a negative code.
    if (code > 999)
        return std::nullopt;
    return encodeBcd2(code);
}

std::optional<int> decodeDtcsCode(QByteArrayView bytes)
{
    return exactly(bytes, kDtcsCodeBytes, 999);
}

std::optional<QByteArray> encodeLevel(int level)
{
    if (level > kMaxLevel)
        return std::nullopt;
    return encodeBcd2(level);
}

std::optional<int> decodeLevel(QByteArrayView bytes)
{
    return exactly(bytes, 2, kMaxLevel);
}

std::optional<int> levelFromPercent(int percent)
{
    if (percent < 0 || percent > 100)
        return std::nullopt;
    // Rounds up, while percentFromLevel() cuts the fraction off; rounding down in both could bring
    // a percentage back one lower.
    return static_cast<int>(std::ceil(percent * kMaxLevel / 100.0));
}

std::optional<int> percentFromLevel(int level)
{
    if (level < 0 || level > kMaxLevel)
        return std::nullopt;
    return static_cast<int>(level / static_cast<double>(kMaxLevel) * 100.0);
}

} // namespace qb::civ
