#pragma once
// Packed BCD as the IC-7000 writes it: one byte holds two decimal digits, the first in the high
// nibble. Every encoder refuses a value its form cannot carry and every decoder refuses a byte
// whose nibble is not a decimal digit, so nothing here ever yields a neighbouring number.

#include <QByteArray>
#include <QByteArrayView>

#include <optional>

namespace qb::civ {

// Whether multi-byte values start with their most or their least significant digit pair.
// Levels, numbers, tones and codes come high pair first; frequencies and offsets low pair first.
enum class PairOrder { HighFirst, LowFirst };

// value (0 .. 100^count - 1) as `count` BCD bytes.
std::optional<QByteArray> encodeBcd(qint64 value, int count, PairOrder order);
// The number the bytes spell; nothing for an empty run or a nibble above 9.
std::optional<qint64> decodeBcd(QByteArrayView bytes, PairOrder order);

// One byte for 0..99; two bytes, high pair first, for 0..9999.
std::optional<QByteArray> encodeBcd1(int value);
std::optional<QByteArray> encodeBcd2(int value);
// Exactly one byte / two bytes, high pair first.
std::optional<int> decodeBcd1(QByteArrayView bytes);
std::optional<int> decodeBcd2(QByteArrayView bytes);

// A frequency in Hz as ten digits in five bytes, least significant pair first
// (14.074 MHz is 00 40 07 14 00); 0 .. 9 999 999 999 Hz.
inline constexpr int kFrequencyBytes = 5;
std::optional<QByteArray> encodeFrequency(qint64 hz);
std::optional<qint64> decodeFrequency(QByteArrayView bytes);

// A sub tone in tenths of a hertz as 00 and four digits (88.5 Hz is 00 08 85); 0 .. 9999.
inline constexpr int kToneBytes = 3;
std::optional<QByteArray> encodeTone(int tenths);
std::optional<int> decodeTone(QByteArrayView bytes);

// A DTCS code, three octal-looking decimal digits after a leading zero (023 is 00 23); 0 .. 999.
inline constexpr int kDtcsCodeBytes = 2;
std::optional<QByteArray> encodeDtcsCode(int code);
std::optional<int> decodeDtcsCode(QByteArrayView bytes);

// A level 0 .. 255 as four digits in two bytes (128 is 01 28).
inline constexpr int kMaxLevel = 255;
std::optional<QByteArray> encodeLevel(int level);
std::optional<int> decodeLevel(QByteArrayView bytes);

// The level a percentage (0..100) travels as: the product divided and rounded up, so that every
// percentage comes back unchanged through percentFromLevel (50 gives 128, 1 gives 3).
std::optional<int> levelFromPercent(int percent);
// A level read as a percentage, the fraction dropped (128 gives 50).
std::optional<int> percentFromLevel(int level);

} // namespace qb::civ
