/*
 * Holds the rules and tables behind the simulated radio's memory: which values it accepts, how a
 * channel is laid out in bytes, where a channel is stored and what a reset leaves. Decoding checks
 * a data set against the same range and tone tables that callers can query, while encoding and the
 * channel builders take values as given. factoryState() fills a fresh state from the tables here
 * and from the set-mode items; the lookups of RadioState then hand out references and pointers
 * into that state, not copies.
 */
#include "RadioState.h"

#include "Bcd.h"
#include "SetModeItems.h"

#include <algorithm>
#include <utility>

namespace qb::sim {

// WFM and any code not listed end up in Wfm, so the result is a valid index into the six-row
// tables even for an unknown mode.
ModeGroup modeGroup(int mode)
{
    switch (mode) {
    case LSB:
    case USB:
        return ModeGroup::Ssb;
    case CW:
    case CWR:
        return ModeGroup::Cw;
    case RTTY:
    case RTTYR:
        return ModeGroup::Rtty;
    case AM:
        return ModeGroup::Am;
    case FM:
        return ModeGroup::Fm;
    default:
        return ModeGroup::Wfm;
    }
}

// Layout by offset: 0 to 4 frequency, 5 mode, 6 filter, 7 duplex and tone kind, 8 to 10 repeater
// tone, 11 to 13 squelch tone, 14 polarity, 15 and 16 DTCS code. Nothing is checked here;
// decodeChannelData() refuses a set with values out of range.
Bytes encodeChannelData(const ChannelData &data)
{
    Bytes bytes = frequencyBytes(data.frequency);
    bytes.push_back(toBcd(data.mode));
    bytes.push_back(toBcd(data.filter));
    // Duplex in the high digit, tone kind in the low one: duplex 2 with tone kind 3 gives 2 * 16 +
    // 3 = 0x23.
    bytes.push_back(static_cast<std::uint8_t>(data.duplex * 16 + data.toneKind));
    // A tone takes three bytes with a leading zero: 885 becomes 00 08 85.
    bytes.push_back(0x00);
    append(bytes, bcdHighFirst(data.repeaterTone, 2));
    bytes.push_back(0x00);
    append(bytes, bcdHighFirst(data.squelchTone, 2));
    bytes.push_back(data.dtcsPolarity);
    append(bytes, bcdHighFirst(data.dtcsCode, 2));
    return bytes;
}

// All fields are read first, then checked together, and copied only when every one is good, so a
// caller gets a complete set or none.
std::optional<ChannelData> decodeChannelData(std::span<const std::uint8_t> bytes)
{
    // The exact size is what makes the fixed offsets below valid.
    if (bytes.size() != kChannelDataSize)
        return std::nullopt;
    ChannelData data;
    // Lowest digits first: 00 00 50 45 01 is 145500000 Hz.
    const auto frequency = readBcdLowFirst(bytes.subspan(0, 5));
    const auto mode = fromBcd(bytes[5]);
    const auto filter = fromBcd(bytes[6]);
    const int duplex = bytes[7] >> 4;
    const int toneKind = bytes[7] & 0x0F;
    const auto repeater = readBcdHighFirst(bytes.subspan(8, 3));
    const auto squelch = readBcdHighFirst(bytes.subspan(11, 3));
    const std::uint8_t polarity = bytes[14];
    const auto code = readBcdHighFirst(bytes.subspan(15, 2));
    // The order matters: each value is tested for presence before it is used. Both tones and the
    // DTCS code must be in their tables even when the tone kind is 0 and none of them is in use.
    if (!frequency || !frequencyInRange(*frequency) || !mode || *mode > RTTYR || !filter ||
        *filter < 1 || *filter > 3 || duplex > 2 || toneKind > 3 || !repeater ||
        !isCtcssTone(static_cast<int>(*repeater)) || !squelch ||
        !isCtcssTone(static_cast<int>(*squelch)) ||
        (polarity != 0x00 && polarity != 0x01 && polarity != 0x10 && polarity != 0x11) || !code ||
        !isDtcsCode(static_cast<int>(*code)))
        return std::nullopt;
    data.frequency = *frequency;
    data.mode = *mode;
    data.filter = *filter;
    data.duplex = duplex;
    data.toneKind = toneKind;
    data.repeaterTone = static_cast<int>(*repeater);
    data.squelchTone = static_cast<int>(*squelch);
    data.dtcsPolarity = polarity;
    data.dtcsCode = static_cast<int>(*code);
    return data;
}

bool frequencyInRange(std::int64_t hz)
{
    // Both ends of each range are included: 199999999 passes, 200000000 does not.
    return (hz >= 30000 && hz <= 199999999) || (hz >= 400000000 && hz <= 470000000);
}

namespace {

// Both limits belong to the band.
struct BandRange
{
    std::int64_t low;
    std::int64_t high;
};

// Bands 1 to 12 of the band-stacking registers; band 13 takes every other frequency.
constexpr std::array<BandRange, 12> kBandRanges{{
    {1800000, 1999999},
    {3400000, 4099999},
    {6900000, 7499999},
    {9900000, 10499999},
    {13900000, 14499999},
    {17900000, 18499999},
    {20900000, 21499999},
    {24400000, 25099999},
    {28000000, 29999999},
    {50000000, 54000000},
    {144000000, 148000000},
    {430000000, 450000000},
}};

// In tenths of a hertz, so 885 is 88.5 Hz. The array size must equal the number of entries: a
// larger one would be filled up with zeros, and 0 would then pass as a tone.
constexpr std::array<int, 50> kCtcss{670,  693,  719,  744,  770,  797,  825,  854,  885,  915,
                                     948,  974,  1000, 1035, 1072, 1109, 1148, 1188, 1230, 1273,
                                     1318, 1365, 1413, 1462, 1514, 1567, 1598, 1622, 1655, 1679,
                                     1713, 1738, 1773, 1799, 1835, 1862, 1899, 1928, 1966, 1995,
                                     2035, 2065, 2107, 2181, 2257, 2291, 2336, 2418, 2503, 2541};

// The code's digits read as a decimal number, so 023 stands here as 23; written with its leading
// zero, C++ would take it as octal.
constexpr std::array<int, 104> kDtcs{
    23,  25,  26,  31,  32,  36,  43,  47,  51,  53,  54,  65,  71,  72,  73,  74,  114, 115,
    116, 122, 125, 131, 132, 134, 143, 145, 152, 155, 156, 162, 165, 172, 174, 205, 212, 223,
    225, 226, 243, 244, 245, 246, 251, 252, 255, 261, 263, 265, 266, 271, 274, 306, 311, 315,
    325, 331, 332, 343, 346, 351, 356, 364, 365, 371, 411, 412, 413, 423, 431, 432, 445, 446,
    452, 454, 455, 462, 464, 465, 466, 503, 506, 516, 523, 526, 532, 546, 565, 606, 612, 624,
    627, 631, 632, 654, 662, 664, 703, 712, 723, 731, 732, 734, 743, 754};

} // namespace

// Band 13 accepts whatever the radio can receive, including frequencies inside another band:
// 14200000 fits both band 5 and band 13.
bool frequencyFitsBand(int band, std::int64_t hz)
{
    if (band < 1 || band > kBandStackBands || !frequencyInRange(hz))
        return false;
    if (band == kBandStackBands)
        return true;
    // Bands count from 1 and rows from 0; the check above keeps the index within the 12 rows.
    const BandRange &range = kBandRanges[static_cast<std::size_t>(band - 1)];
    return hz >= range.low && hz <= range.high;
}

// The span points at a static table, so it stays valid for the whole run; the same goes for
// dtcsCodes().
std::span<const int> ctcssTones()
{
    return kCtcss;
}

std::span<const int> dtcsCodes()
{
    return kDtcs;
}

bool isCtcssTone(int tenths)
{
    return std::find(kCtcss.begin(), kCtcss.end(), tenths) != kCtcss.end();
}

bool isDtcsCode(int code)
{
    return std::find(kDtcs.begin(), kDtcs.end(), code) != kDtcs.end();
}

// What is not passed in keeps the defaults of ChannelData. The transmit side is filled too, so the
// channel equals one read back with both sides the same.
MemoryChannel simplexChannel(std::int64_t hz, int mode, int filter, std::string name)
{
    MemoryChannel channel;
    channel.rx.frequency = hz;
    channel.rx.mode = mode;
    channel.rx.filter = filter;
    channel.tx = channel.rx;
    channel.name = std::move(name);
    return channel;
}

MemoryChannel simplexChannel(const ChannelData &sides, std::string name)
{
    MemoryChannel channel;
    channel.rx = sides;
    channel.tx = sides;
    channel.name = std::move(name);
    return channel;
}

MemoryChannel splitChannel(const ChannelData &rx, const ChannelData &tx, std::string name)
{
    MemoryChannel channel;
    channel.split = true;
    channel.rx = rx;
    channel.tx = tx;
    channel.name = std::move(name);
    return channel;
}

// Channel 105 is special[5] whatever the bank; bank 2, channel 7 is banks[1][6]. Numbers outside
// the ranges, such as channel 0 or 108, make at() throw std::out_of_range. An empty optional is a
// blank channel, and the reference lets the caller fill or clear it.
std::optional<MemoryChannel> &RadioState::memory(int bankNumber, int channelNumber)
{
    if (channelNumber >= kFirstSpecial)
        return special.at(static_cast<std::size_t>(channelNumber - kFirstSpecial));
    return banks.at(static_cast<std::size_t>(bankNumber - 1))
        .at(static_cast<std::size_t>(channelNumber - 1));
}

const std::optional<MemoryChannel> &RadioState::memory(int bankNumber, int channelNumber) const
{
    // Casting const away is harmless here because the other overload just looks up the slot and
    // changes nothing.
    return const_cast<RadioState *>(this)->memory(bankNumber, channelNumber);
}

// The pointer leads into this state, so changes through it take effect directly. It must not be
// kept once memoryWork is cleared. activeVfo has to be 0 or 1, as the index is not checked.
ChannelData *RadioState::operating()
{
    if (!memoryMode)
        return &vfo[static_cast<std::size_t>(activeVfo)];
    return memoryWork ? &*memoryWork : nullptr;
}

const ChannelData *RadioState::operating() const
{
    return const_cast<RadioState *>(this)->operating();
}

// A missing item, one without data or any first byte other than 1 counts as off.
bool RadioState::transceive() const
{
    const auto it = setMode.find(92);
    return it != setMode.end() && !it->second.empty() && it->second[0] == 0x01;
}

namespace {

ChannelData channel(std::int64_t hz, int mode, int filter = 1)
{
    ChannelData data;
    data.frequency = hz;
    data.mode = mode;
    data.filter = filter;
    return data;
}

MemoryChannel memoryOf(const ChannelData &data)
{
    MemoryChannel m;
    m.rx = data;
    m.tx = data;
    return m;
}

// Carries no filter: factoryState() gives each register filter 1.
struct RegisterDefaults
{
    std::int64_t hz;
    int mode;
};

// One row per band in band order, so row 0 is band 1 and the last row is band 13, with three
// registers each.
constexpr std::array<std::array<RegisterDefaults, 3>, kBandStackBands> kBandStackDefaults{{
    {{{1810000, CW}, {1840000, LSB}, {1900000, LSB}}},
    {{{3510000, CW}, {3700000, LSB}, {3573000, USB}}},
    {{{7010000, CW}, {7074000, USB}, {7100000, LSB}}},
    {{{10110000, CW}, {10136000, USB}, {10140000, RTTY}}},
    {{{14025000, CW}, {14074000, USB}, {14200000, USB}}},
    {{{18080000, CW}, {18100000, USB}, {18130000, USB}}},
    {{{21030000, CW}, {21074000, USB}, {21200000, USB}}},
    {{{24900000, CW}, {24915000, USB}, {24950000, USB}}},
    {{{28050000, CW}, {28500000, USB}, {29600000, FM}}},
    {{{50100000, USB}, {50313000, USB}, {51000000, FM}}},
    {{{144300000, USB}, {145500000, FM}, {145600000, FM}}},
    {{{432100000, USB}, {433500000, FM}, {438000000, FM}}},
    {{{15000000, AM}, {9500000, AM}, {88100000, WFM}}},
}};

} // namespace

std::span<const FunctionSwitch> functionSwitches()
{
    // Static, because the returned span refers to the array after the function has ended.
    static constexpr FunctionSwitch kSwitches[] = {
        {0x02, 1}, // preamplifier
        {0x22, 1}, // noise blanker
        {0x40, 1}, // noise reduction
        {0x41, 1}, // auto notch
        {0x44, 1}, // speech compressor
        {0x45, 1}, // monitor
        {0x46, 1}, // VOX
        {0x47, 2}, // break-in: off, semi, full
        {0x48, 1}, // manual notch 1
        {0x4C, 1}, // voice squelch
        {0x50, 1}, // dial lock
        {0x51, 1}, // manual notch 2
    };
    return kSwitches;
}

// Regular memory channels stay empty and the radio starts on VFO A; whatever is not set here keeps
// the default of its member.
RadioState factoryState()
{
    RadioState s;
    s.vfo[0] = channel(14195000, USB);
    s.vfo[1] = channel(145500000, FM);

    // In channel order from 100: three pairs of scan edges, then call channels 106 and 107, so
    // special[6] is channel 106.
    const std::array<ChannelData, 8> specials{
        channel(14000000, USB), channel(14350000, USB), channel(7000000, LSB),
        channel(7300000, LSB),  channel(144000000, FM), channel(146000000, FM),
        channel(145000000, FM), channel(433000000, FM),
    };
    for (std::size_t i = 0; i < specials.size(); ++i)
        s.special[i] = memoryOf(specials[i]);

    for (std::size_t b = 0; b < kBandStackDefaults.size(); ++b)
        for (std::size_t r = 0; r < 3; ++r)
            s.bandStack[b][r] = channel(kBandStackDefaults[b][r].hz, kBandStackDefaults[b][r].mode);
    // Index 10 is band 11 and index 2 its third register, 145.6 MHz FM; duplex 1 is DUP-.
    s.bandStack[10][2].duplex = 1; // a repeater on 2 m
    s.bandStack[10][2].toneKind = 1;

    s.keyer = {"CQ TEST DE", "UR 5NN", "TU", "QRZ?"};

    const auto group = [](ModeGroup g) { return static_cast<std::size_t>(g); };
    // Outside AM, widths from 500 Hz up fit (index - 4) * 100 Hz: 28 gives 2.4 kHz. The AM ones
    // fit (index + 1) * 200 Hz: 29 gives 6 kHz. FM and WFM stay at 0.
    s.filterWidth[group(ModeGroup::Ssb)] = {34, 28, 22}; // 3.0, 2.4, 1.8 kHz
    s.filterWidth[group(ModeGroup::Cw)] = {16, 9, 4};    // 1.2 kHz, 500, 250 Hz
    s.filterWidth[group(ModeGroup::Rtty)] = {28, 9, 4};  // 2.4 kHz, 500, 250 Hz
    s.filterWidth[group(ModeGroup::Am)] = {44, 29, 14};  // 9, 6, 3 kHz
    s.filterShape[group(ModeGroup::Cw)] = {1, 0, 0};
    s.agcTime[group(ModeGroup::Ssb)] = {3, 8, 13}; // 0.3, 2.0, 6.0 s
    s.agcTime[group(ModeGroup::Cw)] = {1, 4, 6};   // 0.1, 0.5, 1.2 s
    s.agcTime[group(ModeGroup::Rtty)] = {1, 4, 6};
    // AM reads the index on a scale of its own: 8 is 3.0 s here but 2.0 s for SSB.
    s.agcTime[group(ModeGroup::Am)] = {8, 10, 12}; // 3.0, 5.0, 7.0 s
    // In ModeGroup order: SSB starts at mid, AM at slow and the others at fast.
    s.agcSpeed = {2, 1, 1, 3, 1, 1};
    s.lastFilter.fill(1);

    // The levels (14 xx) and meters (15 xx) the radio answers, with their values after a reset:
    // a level or meter the radio knows is one entry here.
    s.levels = {{0x01, 128}, {0x02, 255}, {0x03, 0},   {0x06, 128}, {0x07, 128}, {0x08, 128},
                {0x09, 128}, {0x0A, 255}, {0x0B, 128}, {0x0C, 66},  {0x0D, 128}, {0x0E, 128},
                {0x0F, 128}, {0x12, 128}, {0x15, 128}, {0x16, 128}, {0x17, 128}, {0x1A, 128}};
    s.meters = {{0x01, 0}, {0x02, 120}, {0x11, 0}, {0x12, 0}, {0x13, 0}, {0x14, 0}};
    // Every switch gets an entry from the table, so adding a row there is enough to have it here.
    for (const FunctionSwitch &function : functionSwitches())
        s.functions[function.code] = 0;

    // Item 92 of this map is the one transceive() reads.
    for (const SetModeItem &item : setModeItems())
        s.setMode[item.number] = item.factory;
    return s;
}

} // namespace qb::sim
