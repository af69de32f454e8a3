#pragma once
// One CI-V command on the wire: FE FE, the radio's address, ours, the command bytes, FD.
// Frames are byte strings; every QByteArray element is one byte 0..255.

#include <QByteArray>
#include <QString>

#include <initializer_list>
#include <optional>

namespace qb {

using TrxFrame = QByteArray;

inline constexpr char kPreamble = '\xFE';
inline constexpr char kEndOfFrame = '\xFD';
inline constexpr char kJam = '\xFC';
// The IC-7000 answers at 70h; the program speaks as controller 00h. Both are fixed.
inline constexpr char kTransceiverAddress = '\x70';
inline constexpr char kControllerAddress = '\x00';

// FE FE 70 00, the body (command, sub-command, data), FD.
TrxFrame makeTrxFrame(const QByteArray &body);

// The same from parts that may have failed to encode: no frame when any part is missing, so a
// value the encoders refused never yields a shortened frame.
std::optional<TrxFrame> makeTrxFrame(std::initializer_list<std::optional<QByteArray>> parts);

// Bytes from blank-separated hexadecimal pairs ("1A 05 00 92"). Pairs that are not hexadecimal
// give no bytes at all (an empty result), so a typo cannot become a wrong command.
QByteArray hexBytes(QStringView pairs);

} // namespace qb
