#pragma once
// The IC-7000's sub tones and DTCS: the 50 CTCSS tones, the 104 DTCS codes and the DTCS polarity.
// Tones are kept in tenths of a hertz (88.5 Hz is 885), codes as the number their three digits
// spell (023 is 23).

#include <QString>
#include <QStringView>

#include <optional>
#include <span>

namespace qb::civ {

// The 50 tones in ascending order, as the radio numbers them.
std::span<const int> ctcssTones();
bool isCtcssTone(int tenths);
// The tone's place in ctcssTones(); nothing for another value.
std::optional<int> ctcssIndex(int tenths);
// "88.5", "100.0": the hertz with one decimal.
QString toneText(int tenths);

// The 104 codes in ascending order.
std::span<const int> dtcsCodes();
bool isDtcsCode(int code);
// "023": always three digits.
QString dtcsCodeText(int code);

// Transmit and receive polarity of DTCS: N normal, R reversed, the transmit letter first.
enum class DtcsPolarity { NN, NR, RN, RR };

// The four polarities in this order.
std::span<const DtcsPolarity> dtcsPolarities();
// On the wire (the 1B 02 command and the channel data set) the polarity is one byte whose two
// digits are the transmit and the receive letter, 0 for N and 1 for R: 00, 01, 10, 11 (as plain
// numbers 0, 1, 16 and 17).
unsigned char wireByte(DtcsPolarity polarity);
std::optional<DtcsPolarity> polarityFromWire(unsigned char byte);
// "NN" .. "RR", and back with letter case ignored.
QString polarityText(DtcsPolarity polarity);
std::optional<DtcsPolarity> polarityFromText(QStringView text);

} // namespace qb::civ
