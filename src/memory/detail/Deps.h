#pragma once
// What the memory code takes from the link (BCD, frequency and mode codecs, frames) and from the
// shared item lists, reached through one name so that the memory code does not care where they
// live. Until those land on the main line they are implemented here; afterwards this file
// becomes a list of using-declarations.

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QStringView>

#include "ui/Vocabulary.h"

#include <optional>

namespace qb::memdeps {

// Packed BCD: two bytes, high digit pair first, for 0..9999; nothing otherwise.
std::optional<QByteArray> bcd2(int n);
// A frequency in Hz as ten BCD digits in five bytes, least significant pair first.
std::optional<QByteArray> MakeFrequencyBCD(qint64 hz);
// CI-V mode code 0..8 to its name; any other code gives the empty text.
QString XtoMode(int code);
// Mode name (letter case ignored) to its code; any other text gives -1.
int MakeICOMxMode(QStringView name);
// FE FE 70 00, the body, FD.
QByteArray makeTrxFrame(const QByteArray &body);

// The shared item lists.
using vocab::dtcsCodeList;
using vocab::toneList;

} // namespace qb::memdeps
