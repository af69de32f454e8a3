#pragma once
// The IC-7000's bands: the 13 bands of its band-stacking registers and band keys, the amateur
// band edges the program checks frequencies against, the two call channels and the frequency
// ranges the radio tunes.

#include <QtGlobal>

#include <span>

namespace qb::civ {

inline constexpr int kBandCount = 13;
inline constexpr int kRegistersPerBand = 3;

struct Band
{
    int number;                // 1..13: the CI-V band code of command 1A 01 and the band key
    const char *label;         // the band key's caption: "160m" .. "70cm", "GEN"
    const char *registerLabel; // the register table's name: as the label, band 13 "Gene"
    // The amateur band in kHz, both edges included. The program knows no edges for 70 cm and
    // general coverage (both 0): no frequency counts as lying in them.
    int lowKHz;
    int highKHz;
};

// Bands 1 to 13 in order: bands()[n - 1].number == n.
std::span<const Band> bands();
const Band *findBand(int number);
bool hasEdges(const Band &band);
// The band whose edges hold the frequency; -1 for none.
int bandOfKHz(double kHz);

// The call channels, CI-V memory channels 0106 and 0107, take one band each.
struct CallChannel
{
    int channel;           // 106, 107
    const char *label;     // "C1", "C2"
    const char *bandLabel; // "2m", "70cm": how the Real Time page names the channel
    int lowKHz;            // both edges included
    int highKHz;
};

std::span<const CallChannel> callChannels();
const CallChannel *findCallChannel(int channel);
// Whether the call channel may hold the frequency; every frequency fits any other channel.
bool callChannelTakes(int channel, double kHz);

// The ranges the radio tunes, in Hz, both edges included.
struct FrequencyRange
{
    qint64 lowHz;
    qint64 highHz;
};

inline constexpr qint64 kLowestHz = 30000;
inline constexpr qint64 kHighestHz = 470000000;

std::span<const FrequencyRange> frequencyRanges();
bool isRadioFrequency(qint64 hz);

} // namespace qb::civ
