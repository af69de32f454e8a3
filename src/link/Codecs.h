#pragma once
// CI-V value codecs: packed BCD, frequencies, operating modes and amateur bands, under the names
// the pages call them by. The facts and the encoders themselves live in civ/. The encoders that
// also tell the user when a value does not fit (Make1BCD, Make2BCD) are ui's (ui/PageEncoders.h).

#include <QByteArray>
#include <QString>
#include <QStringView>

#include <optional>

namespace qb {

// Packed BCD without any message: one byte for 0..99, two bytes (high pair first) for
// 0..9999. Anything else, negative values included, gives no bytes.
std::optional<QByteArray> bcd1(int n);
std::optional<QByteArray> bcd2(int n);

// A frequency in Hz as ten BCD digits in five bytes, least significant pair first.
// Negative or above 9 999 999 999 Hz: no bytes.
std::optional<QByteArray> MakeFrequencyBCD(qint64 hz);
// Back again; five bytes whose every nibble is a decimal digit, else nothing.
std::optional<qint64> frequencyFromBCD(const QByteArray &fiveBytes);

// CI-V mode code 0..8 to its name; any other code gives the empty text.
QString XtoMode(int code);
// Mode name (letter case ignored) to its code; any other text gives -1.
int MakeICOMxMode(QStringView name);

// Frequency in kHz to the amateur band 1..11 (160 m to 2 m), both edges inclusive; -1 outside.
int QRGtoxBand(double kHz);

} // namespace qb
