#pragma once
// The encoders the pages build frames with. Out of range they beep and show
// "Number to high in 'Make1BCD'" (or 'Make2BCD') and give no bytes, so the caller builds no
// frame instead of a frame that lacks its value. The quiet forms are link/Codecs.h's bcd1, bcd2.

#include <QByteArray>

#include <optional>

namespace qb {

// Packed BCD: one byte for 0..99, two bytes (high pair first) for 0..9999.
std::optional<QByteArray> Make1BCD(int n);
std::optional<QByteArray> Make2BCD(int n);

} // namespace qb
