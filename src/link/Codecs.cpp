#include "link/Codecs.h"

#include "civ/Bands.h"
#include "civ/Bcd.h"
#include "civ/Modes.h"
#include "ui/Notifier.h"

namespace qb {
namespace {

std::optional<QByteArray> refuse(const char *encoder)
{
    notifier().beep();
    notifier().message(QStringLiteral("Number to high in '%1'").arg(QLatin1String(encoder)));
    return std::nullopt;
}

} // namespace

std::optional<QByteArray> bcd1(int n)
{
    return civ::encodeBcd1(n);
}

std::optional<QByteArray> bcd2(int n)
{
    return civ::encodeBcd2(n);
}

std::optional<QByteArray> Make1BCD(int n)
{
    if (auto bytes = bcd1(n))
        return bytes;
    return refuse("Make1BCD");
}

std::optional<QByteArray> Make2BCD(int n)
{
    if (auto bytes = bcd2(n))
        return bytes;
    return refuse("Make2BCD");
}

std::optional<QByteArray> MakeFrequencyBCD(qint64 hz)
{
    return civ::encodeFrequency(hz);
}

std::optional<qint64> frequencyFromBCD(const QByteArray &fiveBytes)
{
    return civ::decodeFrequency(fiveBytes);
}

std::optional<int> bcdField(QStringView field)
{
    return civ::bcdField(field);
}

QString XtoMode(int code)
{
    return civ::modeName(code);
}

int MakeICOMxMode(QStringView name)
{
    return civ::modeCode(name).value_or(-1);
}

int QRGtoxBand(double kHz)
{
    return civ::bandOfKHz(kHz);
}

} // namespace qb
