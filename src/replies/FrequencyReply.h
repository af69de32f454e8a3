#pragma once
// The radio's frequency reports: the answer to the read 03, the transceive report 00 and the
// echo of the program's own set-frequency frame 00, each the command and five BCD bytes, least
// significant pair first. Also the radio's answer "03 FF" for an empty memory channel.

#include <QByteArray>
#include <QString>

#include <optional>

namespace qb::replies {

// What the frequency display shows while the radio is on an empty memory channel.
inline const QString kEmptyChannelText = QStringLiteral(".      .  ");

// The frequency in Hz of a six-byte report; nothing for any other body, for digits that are
// not BCD, and for a frequency outside the radio's ranges (civ's frequency rows).
std::optional<int> frequencyReport(const QByteArray &body);

// The radio's answer to the frequency read on an empty memory channel.
bool isEmptyChannelAnswer(const QByteArray &body);

// "14.074.000": the megahertz without leading zeros ("0" below 1 MHz), then the kilohertz and
// the hertz, three digits each, so that removing the dots gives the frequency back.
QString frequencyText(qint64 hz);

// The antenna tuner does not work from 60 MHz up; its lamp is put out there.
bool tunerLampOffAt(int hz);

} // namespace qb::replies
