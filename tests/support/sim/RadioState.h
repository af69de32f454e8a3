#pragma once
// Everything the simulated IC-7000 remembers. Plain data: tests read and change it directly, the
// command handlers of CivRadio work on it.

#include "Bytes.h"

#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <utility>

namespace qb::sim {

// CI-V operating-mode codes.
enum Mode : int { LSB = 0, USB = 1, AM = 2, CW = 3, RTTY = 4, FM = 5, WFM = 6, CWR = 7, RTTYR = 8 };

// Modes that share filter widths, shapes and AGC settings.
enum class ModeGroup : int { Ssb = 0, Cw, Rtty, Am, Fm, Wfm };
ModeGroup modeGroup(int mode);

// Frequency, mode and the FM repeater settings of a VFO, a memory side or a band register: the
// 17-byte channel data set.
struct ChannelData
{
    std::int64_t frequency = 14195000; // Hz
    int mode = USB;
    int filter = 1;                // 1..3
    int duplex = 0;                // 0 simplex, 1 DUP-, 2 DUP+
    int toneKind = 0;              // 0 none, 1 repeater tone, 2 tone squelch, 3 DTCS
    int repeaterTone = 885;        // tenths of a hertz
    int squelchTone = 885;         // tenths of a hertz
    std::uint8_t dtcsPolarity = 0; // 00 NN, 01 NR, 10 RN, 11 RR
    int dtcsCode = 23;             // 023 .. 754

    bool operator==(const ChannelData &) const = default;
};

inline constexpr std::size_t kChannelDataSize = 17;
Bytes encodeChannelData(const ChannelData &data);
// nullopt when the 17 bytes are not a data set the radio accepts.
std::optional<ChannelData> decodeChannelData(std::span<const std::uint8_t> bytes);

// One memory channel: receive side, transmit side (used with split), flags and name.
struct MemoryChannel
{
    bool split = false;
    bool select = false; // select channel of the select memory scan
    ChannelData rx;
    ChannelData tx;
    std::string name; // up to 9 characters, kept without padding

    bool operator==(const MemoryChannel &) const = default;
};

// A used channel without split (both sides the same), as tests put into the radio.
MemoryChannel simplexChannel(std::int64_t hz, int mode, int filter = 1, std::string name = {});
// The same, its sides as written field by field: a repeater's shift and tone, a DTCS code,
//     simplexChannel({.frequency = 145500000, .mode = FM, .duplex = 1, .toneKind = 1}, "RPT")
MemoryChannel simplexChannel(const ChannelData &sides, std::string name);
// A used channel with split: received as rx, transmitted as tx.
MemoryChannel splitChannel(const ChannelData &rx, const ChannelData &tx, std::string name);

inline constexpr int kBanks = 5;
inline constexpr int kRegularChannels = 99;
inline constexpr int kChannels = 107; // 100..105 scan edges 1A..3B, 106 C1, 107 C2
inline constexpr int kFirstSpecial = 100;
inline constexpr int kCallChannel1 = 106; // 2 m
inline constexpr int kCallChannel2 = 107; // 70 cm
inline constexpr int kBandStackBands = 13;
inline constexpr int kBandStackRegisters = 3;

// The radio's receive range: 30 kHz to 199.999999 MHz and 400 to 470 MHz.
bool frequencyInRange(std::int64_t hz);
// The band-stacking band (1..13) a frequency may be stored in.
bool frequencyFitsBand(int band, std::int64_t hz);
// CTCSS tones in tenths of a hertz and DTCS codes the radio knows.
std::span<const int> ctcssTones();
std::span<const int> dtcsCodes();
bool isCtcssTone(int tenths);
bool isDtcsCode(int code);

struct RadioState
{
    // VFO A and B; activeVfo 0 = A.
    std::array<ChannelData, 2> vfo;
    int activeVfo = 0;
    bool memoryMode = false;
    int bank = 1;    // 1..5
    int channel = 1; // 1..107
    // What the radio works with in memory mode: a copy of the selected channel that 05/06 may
    // change without storing it; empty on a blank channel.
    std::optional<ChannelData> memoryWork;
    bool split = false;

    std::array<std::array<std::optional<MemoryChannel>, kRegularChannels>, kBanks> banks;
    // Scan edges and call channels, shared by all banks.
    std::array<std::optional<MemoryChannel>, kChannels - kRegularChannels> special;

    // Channels whose record the radio answers with these bytes after bank and channel, as they
    // stand, whatever `banks` or `special` holds: a record no channel can hold, which a damaged
    // memory or another firmware may give. Keyed by (bank, channel); bank 1 for channels 100..107.
    std::map<std::pair<int, int>, Bytes> rawMemory;

    std::array<std::array<ChannelData, kBandStackRegisters>, kBandStackBands> bandStack;
    std::array<std::string, 4> keyer;

    // Per mode group (index ModeGroup) and filter 1..3 (index 0..2).
    std::array<std::array<int, 3>, 6> filterWidth{};
    std::array<std::array<int, 3>, 6> filterShape{}; // 0 sharp, 1 soft
    // Per mode group and AGC speed 1..3 (index 0..2): the time-constant index 0..13.
    std::array<std::array<int, 3>, 6> agcTime{};
    std::array<int, 6> agcSpeed{}; // 1 fast, 2 mid, 3 slow
    // The filter a mode selection without filter byte falls back to, per mode code.
    std::array<int, 9> lastFilter{};

    std::map<int, int> levels;    // 14 xx: 0..255
    std::map<int, int> meters;    // 15 xx
    std::map<int, int> functions; // 16 xx, except those kept elsewhere (12, 42, 43, 4B)
    bool attenuator = false;
    int tuningStep = 0;
    int txBandwidth = 0;             // 1A 06: 0 wide, 1 middle, 2 narrow
    std::array<int, 2> notchWidth{}; // 1A 08, 1A 09: 0 wide .. 2 narrow
    bool transmitting = false;       // 1C 00
    int tuner = 0;                   // 1C 01: 0 off, 1 on, 2 tuning
    int scan = 0;                    // 0E: 0 stopped, else the scan sub-command
    bool scanResume = true;
    std::map<int, Bytes> setMode; // 1A 05: item number -> data bytes
    bool poweredOn = true;

    // The memory slot of (bank, channel); channels 100..107 ignore the bank.
    std::optional<MemoryChannel> &memory(int bankNumber, int channelNumber);
    const std::optional<MemoryChannel> &memory(int bankNumber, int channelNumber) const;

    // The data the radio operates on: the active VFO, or the memory work copy (nullptr on a
    // blank channel).
    ChannelData *operating();
    const ChannelData *operating() const;

    // Set-mode item 92: CI-V transceive.
    bool transceive() const;
};

// The function switches (16 xx) the radio keeps in RadioState::functions, off after a reset, with
// their highest value: a switch the radio knows is one row here.
struct FunctionSwitch
{
    int code;
    int max;
};
std::span<const FunctionSwitch> functionSwitches();

// The state of a radio fresh from a reset.
RadioState factoryState();

} // namespace qb::sim
