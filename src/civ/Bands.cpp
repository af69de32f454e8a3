/*
 * Answers questions about frequencies from fixed tables: which band holds one, whether a call
 * channel may carry it, whether the radio tunes it and how much power it sends there. Units differ
 * between the tables: band edges and call channels are in kHz, key ranges, tuning ranges and the
 * power function in Hz.
 */
#include "civ/Bands.h"

#include "civ/MemoryRecord.h"

#include <array>

namespace qb::civ {
namespace {

// findBand() takes number - 1 as the index, so rows must stay in order without gaps.
constexpr std::array<Band, kBandCount> kBands{{
    {1, "160m", "160m", 1800, 2000},
    {2, "80m", "80m", 3500, 4000},
    {3, "40m", "40m", 7000, 7300},
    {4, "30m", "30m", 10100, 10150},
    {5, "20m", "20m", 14000, 14350},
    {6, "17m", "17m", 18068, 18168},
    {7, "15m", "15m", 21000, 21450},
    {8, "12m", "12m", 24890, 24990},
    {9, "10m", "10m", 28000, 29700},
    {10, "6m", "6m", 50000, 54000},
    {11, "2m", "2m", 144000, 146000},
    {12, "70cm", "70cm", 0, 0},
    {13, "GEN", "Gene", 0, 0},
}};

constexpr std::array<BandKeyRange, 12> kBandKeyRanges{{
    {1, 1800000, 1999999},
    {2, 3400000, 4099999},
    {3, 6900000, 7499999},
    {4, 9900000, 10499999},
    {5, 13900000, 14499999},
    {6, 17900000, 18499999},
    {7, 20900000, 21499999},
    {8, 24400000, 25099999},
    {9, 28000000, 29999999},
    {10, 50000000, 54000000},
    {11, 144000000, 148000000},
    {12, 430000000, 450000000},
}};

constexpr int kGeneralCoverageBand = 13;

// The channels' numbers are the memory record's (MemoryRecord.h).
constexpr std::array<CallChannel, kCallChannels> kCallChannelRows{{
    {kFirstCallChannel, "C1", "2m", 144000, 148000, 144000},
    {kFirstCallChannel + 1, "C2", "70cm", 430000, 460000, 440000},
}};

// The gap from 200 MHz up to 400 MHz is not tuned at all.
constexpr std::array<FrequencyRange, 2> kRanges{{
    {kLowestHz, 199999999},
    {400000000, kHighestHz},
}};

} // namespace

std::span<const Band> bands()
{
    return kBands;
}

const Band *findBand(int number)
{
    if (number < 1 || number > kBandCount)
        return nullptr;
    return &kBands[static_cast<std::size_t>(number - 1)];
}

bool hasEdges(const Band &band)
{
    return band.highKHz > 0;
}

int bandOfKHz(double kHz)
{
    for (const Band &band : kBands) {
        // Without the hasEdges() test a frequency of 0 kHz would match the 0 to 0 edges of band
        // 12.
        if (hasEdges(band) && kHz >= band.lowKHz && kHz <= band.highKHz)
            return band.number;
    }
    return -1;
}

std::span<const BandKeyRange> bandKeyRanges()
{
    return kBandKeyRanges;
}

int bandKeyOfHz(qint64 hz)
{
    // Comes first so that falling through the ranges means general coverage: 5 MHz gives 13, as
    // does 2000000 Hz, one past band 1's end, while 250 MHz gives -1.
    if (!isRadioFrequency(hz))
        return -1;
    for (const BandKeyRange &range : kBandKeyRanges) {
        if (hz >= range.lowHz && hz <= range.highHz)
            return range.band;
    }
    return kGeneralCoverageBand;
}

std::span<const CallChannel> callChannels()
{
    return kCallChannelRows;
}

const CallChannel *findCallChannel(int channel)
{
    for (const CallChannel &call : kCallChannelRows) {
        if (call.channel == channel)
            return &call;
    }
    return nullptr;
}

bool callChannelTakes(int channel, double kHz)
{
    const CallChannel *call = findCallChannel(channel);
    return !call || (kHz >= call->lowKHz && kHz <= call->highKHz);
}

bool callChannelImportTakes(int channel, double kHz)
{
    const CallChannel *call = findCallChannel(channel);
    // 435000 kHz on C2 passes callChannelTakes(), whose lower edge is 430000, but fails here
    // against 440000.
    return !call || (kHz >= call->importLowKHz && kHz <= call->highKHz);
}

std::span<const FrequencyRange> frequencyRanges()
{
    return kRanges;
}

bool isRadioFrequency(qint64 hz)
{
    for (const FrequencyRange &range : kRanges) {
        if (hz >= range.lowHz && hz <= range.highHz)
            return true;
    }
    return false;
}

TransmitPower transmitPowerAtHz(qint64 hz)
{
    constexpr qint64 k2mLowHz = 100000000;
    constexpr qint64 k70cmLowHz = 300000000;
    // Highest limit first, as 430 MHz is also above k2mLowHz. The frequency is not checked against
    // the tuning ranges.
    if (hz >= k70cmLowHz)
        return {2000, 35000, 14000};
    if (hz >= k2mLowHz)
        return {2000, 50000, 20000};
    return {2000, 100000, 40000};
}

} // namespace qb::civ
