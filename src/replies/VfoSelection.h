#pragma once
// Which VFO a frame the radio acknowledged put the radio on: the selection of VFO A or B (07 00,
// 07 01). The IC-7000 has no read of the VFO it is on, so what the program knows of it is the
// last selection the radio took; the control port keeps it and the "Real Time" page shows it.

#include <QByteArray>
#include <QString>

#include <optional>

namespace qb::replies {

inline const QString kVfoA = QStringLiteral("A");
inline const QString kVfoB = QStringLiteral("B");

// "A" or "B" for the body of a VFO selection; nothing for any other body (the VFO mode 07, the
// exchange 07 B0 and A=B 07 A0 choose no VFO by name).
std::optional<QString> vfoSelectedBy(const QByteArray &body);

// The item (RequestPurpose::item) of the requests that work on the transmit VFO of a split,
// selected only for them and left again after (the control port's transmit frequency and mode):
// the frequency and mode the radio answers them are the transmit side's, and their VFO
// selections change no VFO received on.
inline const QString kTransmitVfoItem = QStringLiteral("transmit VFO");
// The same for the VFO a client's connect probe reads while the radio is on the other one: no
// VFO received or transmitted on.
inline const QString kOtherVfoItem = QStringLiteral("other VFO");

// "VFO A", "VFO B": StaticVFO's text for the VFO the window holds.
QString vfoCaption(const QString &vfo);

} // namespace qb::replies
