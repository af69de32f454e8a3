#include "link/Codecs.h"

#include "ui/Notifier.h"

#include <array>

namespace qb {
namespace {

char packPair(int twoDigits)
{
    return static_cast<char>((twoDigits / 10) * 16 + twoDigits % 10);
}

std::optional<QByteArray> refuse(const char *encoder)
{
    notifier().beep();
    notifier().message(QStringLiteral("Number to high in '%1'").arg(QLatin1String(encoder)));
    return std::nullopt;
}

constexpr std::array<const char *, 9> kModeNames = {"LSB", "USB", "AM",   "CW",    "RTTY",
                                                    "FM",  "WFM", "CW-R", "RTTY-R"};

struct BandRange
{
    int band;
    double fromKHz;
    double toKHz;
};

constexpr std::array<BandRange, 11> kBands = {{
    {1, 1800, 2000},
    {2, 3500, 4000},
    {3, 7000, 7300},
    {4, 10100, 10150},
    {5, 14000, 14350},
    {6, 18068, 18168},
    {7, 21000, 21450},
    {8, 24890, 24990},
    {9, 28000, 29700},
    {10, 50000, 54000},
    {11, 144000, 146000},
}};

} // namespace

std::optional<QByteArray> bcd1(int n)
{
    if (n < 0 || n > 99)
        return std::nullopt;
    return QByteArray(1, packPair(n));
}

std::optional<QByteArray> bcd2(int n)
{
    if (n < 0 || n > 9999)
        return std::nullopt;
    QByteArray bytes;
    bytes.append(packPair(n / 100));
    bytes.append(packPair(n % 100));
    return bytes;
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
    if (hz < 0 || hz > Q_INT64_C(9999999999))
        return std::nullopt;
    QByteArray bytes;
    for (int i = 0; i < 5; ++i) {
        bytes.append(packPair(static_cast<int>(hz % 100)));
        hz /= 100;
    }
    return bytes;
}

std::optional<qint64> frequencyFromBCD(const QByteArray &fiveBytes)
{
    if (fiveBytes.size() != 5)
        return std::nullopt;
    qint64 hz = 0;
    for (int i = 4; i >= 0; --i) {
        const auto byte = static_cast<unsigned char>(fiveBytes.at(i));
        const int high = byte >> 4;
        const int low = byte & 0x0F;
        if (high > 9 || low > 9)
            return std::nullopt;
        hz = hz * 100 + high * 10 + low;
    }
    return hz;
}

std::optional<int> bcdField(QStringView field)
{
    const auto digit = [](QChar c) { return c >= u'0' && c <= u'9'; };
    if (field.size() != 2 || !digit(field[0]) || !digit(field[1]))
        return std::nullopt;
    return (field[0].unicode() - u'0') * 10 + (field[1].unicode() - u'0');
}

QString XtoMode(int code)
{
    if (code < 0 || code >= static_cast<int>(kModeNames.size()))
        return {};
    return QString::fromLatin1(kModeNames[static_cast<std::size_t>(code)]);
}

int MakeICOMxMode(QStringView name)
{
    for (std::size_t code = 0; code < kModeNames.size(); ++code) {
        if (name.compare(QLatin1String(kModeNames[code]), Qt::CaseInsensitive) == 0)
            return static_cast<int>(code);
    }
    return -1;
}

int QRGtoxBand(double kHz)
{
    for (const BandRange &range : kBands) {
        if (kHz >= range.fromKHz && kHz <= range.toKHz)
            return range.band;
    }
    return -1;
}

} // namespace qb
