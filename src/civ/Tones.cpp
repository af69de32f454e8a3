/*
 * Keeps the CTCSS tones, DTCS codes and polarities as constant tables and converts between values,
 * indexes, wire bytes and texts. Searches by value, byte or text report an unlisted input as
 * nothing or false. wireByte and polarityText index their table directly and so need a listed
 * enumerator, while toneText and dtcsCodeText format a number without checking that it is listed.
 */
#include "civ/Tones.h"

#include <algorithm>
#include <array>

namespace qb::civ {
namespace {

// Tenths of a hertz, so that tones compare exactly as integers: 885 is 88.5 Hz.
constexpr std::array<int, 50> kTones{670,  693,  719,  744,  770,  797,  825,  854,  885,  915,
                                     948,  974,  1000, 1035, 1072, 1109, 1148, 1188, 1230, 1273,
                                     1318, 1365, 1413, 1462, 1514, 1567, 1598, 1622, 1655, 1679,
                                     1713, 1738, 1773, 1799, 1835, 1862, 1899, 1928, 1966, 1995,
                                     2035, 2065, 2107, 2181, 2257, 2291, 2336, 2418, 2503, 2541};

// Must stay in ascending order for the binary search in isDtcsCode. Codes are decimal integers
// without leading zeros, 23 for 023, because a leading zero would make the literal octal.
constexpr std::array<int, 104> kCodes{
    23,  25,  26,  31,  32,  36,  43,  47,  51,  53,  54,  65,  71,  72,  73,  74,  114, 115,
    116, 122, 125, 131, 132, 134, 143, 145, 152, 155, 156, 162, 165, 172, 174, 205, 212, 223,
    225, 226, 243, 244, 245, 246, 251, 252, 255, 261, 263, 265, 266, 271, 274, 306, 311, 315,
    325, 331, 332, 343, 346, 351, 356, 364, 365, 371, 411, 412, 413, 423, 431, 432, 445, 446,
    452, 454, 455, 462, 464, 465, 466, 503, 506, 516, 523, 526, 532, 546, 565, 606, 612, 624,
    627, 631, 632, 654, 662, 664, 703, 712, 723, 731, 732, 734, 743, 754};

struct PolarityRow
{
    DtcsPolarity polarity;
    unsigned char wire;
    const char *text;
};

// Rows must follow the enumerators' numeric values, because rowOf uses the value as the index.
constexpr std::array<PolarityRow, 4> kPolarities{{
    {DtcsPolarity::NN, 0x00, "NN"},
    {DtcsPolarity::NR, 0x01, "NR"},
    {DtcsPolarity::RN, 0x10, "RN"},
    {DtcsPolarity::RR, 0x11, "RR"},
}};

constexpr std::array<DtcsPolarity, 4> kPolarityOrder{DtcsPolarity::NN, DtcsPolarity::NR,
                                                     DtcsPolarity::RN, DtcsPolarity::RR};

const PolarityRow &rowOf(DtcsPolarity polarity)
{
    return kPolarities[static_cast<std::size_t>(polarity)];
}

} // namespace

std::span<const int> ctcssTones()
{
    return kTones;
}

bool isCtcssTone(int tenths)
{
    return ctcssIndex(tenths).has_value();
}

std::optional<int> ctcssIndex(int tenths)
{
    const auto *found = std::find(kTones.begin(), kTones.end(), tenths);
    if (found == kTones.end())
        return std::nullopt;
    // The position counts from 0: 670 gives 0 and 885 gives 8.
    return static_cast<int>(found - kTones.begin());
}

QString toneText(int tenths)
{
    // Splits off the last digit: 1035 becomes 103 and 5, "103.5".
    return QStringLiteral("%1.%2").arg(tenths / 10).arg(tenths % 10);
}

std::span<const int> dtcsCodes()
{
    return kCodes;
}

bool isDtcsCode(int code)
{
    return std::binary_search(kCodes.begin(), kCodes.end(), code);
}

QString dtcsCodeText(int code)
{
    // Pads to three digits in base 10, so 23 reads "023".
    return QStringLiteral("%1").arg(code, 3, 10, QLatin1Char('0'));
}

std::span<const DtcsPolarity> dtcsPolarities()
{
    return kPolarityOrder;
}

unsigned char wireByte(DtcsPolarity polarity)
{
    return rowOf(polarity).wire;
}

std::optional<DtcsPolarity> polarityFromWire(unsigned char byte)
{
    // Compares the whole byte, so 0x10 gives RN while 0x02 matches no row.
    for (const PolarityRow &row : kPolarities) {
        if (row.wire == byte)
            return row.polarity;
    }
    return std::nullopt;
}

QString polarityText(DtcsPolarity polarity)
{
    return QString::fromLatin1(rowOf(polarity).text);
}

std::optional<DtcsPolarity> polarityFromText(QStringView text)
{
    for (const PolarityRow &row : kPolarities) {
        if (text.compare(QLatin1StringView(row.text), Qt::CaseInsensitive) == 0)
            return row.polarity;
    }
    return std::nullopt;
}

} // namespace qb::civ
