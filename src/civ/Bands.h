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

// The band keys' ranges, in Hz, both edges included: the radio keeps a frequency in the
// registers of the band whose range holds it, and any other frequency it tunes in general
// coverage (band 13). They are wider than the amateur bands above, and 70 cm has one.
struct BandKeyRange
{
    int band; // 1..12
    qint64 lowHz;
    qint64 highHz;
};

std::span<const BandKeyRange> bandKeyRanges();
// The band (1..13) whose registers the radio uses at a frequency; -1 for a frequency it does not
// tune.
int bandKeyOfHz(qint64 hz);

// The call channels, CI-V memory channels 0106 and 0107, take one band each.
//
// The program's checks of C2 come from two places that do not agree, and each keeps its own:
// - the memory editor's "Use" takes 430000 to 460000 kHz (lowKHz, highKHz), edges included;
// - the memory CSV import takes 440000 to 460000 kHz (importLowKHz, highKHz): the file format's
//   own, narrower rule, not a second opinion on the radio.
// The radio keeps a call channel within its band and answers a write outside it with FA (the
// simulated radio of the tests takes 430 to 450 MHz for C2). The program does not copy that
// edge: a C2 channel the editor took above it comes back refused from "Write to TRX", marked
// for writing again and named, as any channel the radio refuses.
// C1 is 144000 to 148000 kHz everywhere.
struct CallChannel
{
    int channel;           // 106, 107
    const char *label;     // "C1", "C2"
    const char *bandLabel; // "2m", "70cm": how the Real Time page names the channel
    int lowKHz;            // both edges included
    int highKHz;
    int importLowKHz; // the memory CSV import's lower edge, up to highKHz
};

std::span<const CallChannel> callChannels();
const CallChannel *findCallChannel(int channel);
// Whether the call channel may hold the frequency; every frequency fits any other channel.
bool callChannelTakes(int channel, double kHz);
// The same by the memory CSV import's edges.
bool callChannelImportTakes(int channel, double kHz);

// The ranges the radio tunes, in Hz, both edges included.
struct FrequencyRange
{
    qint64 lowHz;
    qint64 highHz;
};

// The antenna tuner serves the HF and 50 MHz bands only: from this frequency up, in kilohertz,
// the radio has no tuner in use.
inline constexpr qint64 kTunerLimitKhz = 60000;

// The transmitter's output power in milliwatts on a band it transmits on, for every mode but AM
// (from lowMw to highMw) and for AM's carrier (from lowMw to amHighMw): 100 W on HF and 50 MHz,
// 50 W on 144 MHz, 35 W on 430 MHz.
struct TransmitPower
{
    int lowMw;
    int highMw;
    int amHighMw;
};
TransmitPower transmitPowerAtHz(qint64 hz);

inline constexpr qint64 kLowestHz = 30000;
inline constexpr qint64 kHighestHz = 470000000;

std::span<const FrequencyRange> frequencyRanges();
bool isRadioFrequency(qint64 hz);

} // namespace qb::civ
