#include "memory/detail/Deps.h"

#include <array>

namespace qb::memdeps {
namespace {

char packPair(int twoDigits)
{
    return static_cast<char>((twoDigits / 10) * 16 + twoDigits % 10);
}

constexpr std::array<const char *, 9> kModeNames = {"LSB", "USB", "AM",   "CW",    "RTTY",
                                                    "FM",  "WFM", "CW-R", "RTTY-R"};

} // namespace

std::optional<QByteArray> bcd2(int n)
{
    if (n < 0 || n > 9999)
        return std::nullopt;
    QByteArray bytes;
    bytes.append(packPair(n / 100));
    bytes.append(packPair(n % 100));
    return bytes;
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

QString XtoMode(int code)
{
    if (code < 0 || code >= static_cast<int>(kModeNames.size()))
        return {};
    return QString::fromLatin1(kModeNames[static_cast<std::size_t>(code)]);
}

int MakeICOMxMode(QStringView name)
{
    for (std::size_t i = 0; i < kModeNames.size(); ++i) {
        if (name.compare(QLatin1String(kModeNames[i]), Qt::CaseInsensitive) == 0)
            return static_cast<int>(i);
    }
    return -1;
}

QByteArray makeTrxFrame(const QByteArray &body)
{
    QByteArray frame("\xFE\xFE\x70\x00", 4);
    frame.append(body);
    frame.append('\xFD');
    return frame;
}

} // namespace qb::memdeps
