/*
 * Hands each call straight to its civ counterpart and keeps no state; only the mode name lookup
 * adapts the result it gets back.
 */
#include "link/Codecs.h"

#include "civ/Bands.h"
#include "civ/Bcd.h"
#include "civ/Modes.h"

namespace qb {

std::optional<QByteArray> bcd1(int n)
{
    return civ::encodeBcd1(n);
}

std::optional<QByteArray> bcd2(int n)
{
    return civ::encodeBcd2(n);
}

std::optional<QByteArray> MakeFrequencyBCD(qint64 hz)
{
    return civ::encodeFrequency(hz);
}

std::optional<qint64> frequencyFromBCD(const QByteArray &fiveBytes)
{
    return civ::decodeFrequency(fiveBytes);
}

QString XtoMode(int code)
{
    return civ::modeName(code);
}

int MakeICOMxMode(QStringView name)
{
    // No mode code is negative, so -1 can't be mistaken for a real one.
    return civ::modeCode(name).value_or(-1);
}

int QRGtoxBand(double kHz)
{
    return civ::bandOfKHz(kHz);
}

} // namespace qb
