// The rows of the command table. Ranges are the radio's: what it accepts and what it can send.

#include "civ/AgcTimes.h"
#include "civ/Bands.h"
#include "civ/Bcd.h"
#include "civ/CallSign.h"
#include "civ/Commands.h"
#include "civ/ContestNumber.h"
#include "civ/FilterWidths.h"
#include "civ/KeyerText.h"
#include "civ/MemoryRecord.h"
#include "civ/Modes.h"
#include "civ/Tones.h"
#include "civ/TxBandwidths.h"

#include <algorithm>
#include <vector>

namespace qb::civ {
namespace {

using enum DataForm;

bool attenuatorStep(qint64 db)
{
    return db == 0 || db == 12;
}

bool ctcss(qint64 tenths)
{
    return isCtcssTone(static_cast<int>(tenths));
}

bool dtcs(qint64 code)
{
    return isDtcsCode(static_cast<int>(code));
}

// The answer to a read of 0F: split off or on (00, 01), or simplex, DUP- or DUP+ (10, 11, 12).
bool splitOrDuplexState(qint64 code)
{
    return code == 0 || code == 1 || (code >= 10 && code <= 12);
}

bool radioFrequency(qint64 hz)
{
    return isRadioFrequency(hz);
}

// The highest code of a list whose codes are its places.
qint64 lastCode(std::span<const int> list)
{
    return static_cast<qint64>(list.size()) - 1;
}

bool wholeKilohertz(qint64 units)
{
    return units % kOffsetUnitsPerKilohertz == 0;
}

Command row(Cmd id, const char *name, CommandBytes body, DataForm form, qint64 min = 0,
            qint64 max = 0, bool (*test)(qint64) = nullptr)
{
    return {id, 0, name, body, form, min, max, test};
}

// A keyer memory: 1 to 50 characters of the keyer's set (an empty memory is one blank).
Command keyerMemory(Cmd id, const char *name, unsigned char memory)
{
    Command c = row(id, name, bytesOf({0x1A, 0x02, memory}), Text, 1, kKeyerMemoryLength);
    c.acceptsText = isKeyerText;
    return c;
}

Command item(int number, const char *name, DataForm form, qint64 min, qint64 max,
             bool (*test)(qint64) = nullptr)
{
    return {Cmd::SetModeItem, number, name, setModeBytes(number), form, min, max, test};
}

// A transmit bandwidth's edges: a place in the list of lower or of upper edges.
Command lowerEdge(const TxBandwidth &bandwidth, const char *name)
{
    return item(bandwidth.lowerEdgeItem, name, Choice, 0, lastCode(kTxLowerEdgesHz));
}

Command upperEdge(const TxBandwidth &bandwidth, const char *name)
{
    return item(bandwidth.upperEdgeItem, name, Choice, 0, lastCode(kTxUpperEdgesHz));
}

Command onOff(int number, const char *name)
{
    return item(number, name, Choice, 0, 1);
}

Command level(int number, const char *name)
{
    return item(number, name, Level, 0, kMaxLevel);
}

const std::vector<Command> &table()
{
    static const std::vector<Command> rows = [] {
        std::vector<Command> all{
            // Frequency and mode.
            row(Cmd::FrequencyReport, "frequency report", bytesOf({0x00}), Frequency, kLowestHz,
                kHighestHz, radioFrequency),
            row(Cmd::ModeReport, "mode report", bytesOf({0x01}), ModeFilter, kLSB, kRTTYR),
            row(Cmd::ReadFrequency, "operating frequency", bytesOf({0x03}), Frequency, kLowestHz,
                kHighestHz, radioFrequency),
            row(Cmd::ReadMode, "operating mode", bytesOf({0x04}), ModeFilter, kLSB, kRTTYR),
            row(Cmd::SetFrequency, "set frequency", bytesOf({0x05}), Frequency, kLowestHz,
                kHighestHz, radioFrequency),
            row(Cmd::SetOperatingMode, "set mode", bytesOf({0x06}), ModeFilter, kLSB, kRTTYR),
            // VFO and memory selection.
            row(Cmd::VfoMode, "VFO mode", bytesOf({0x07}), None),
            row(Cmd::VfoA, "VFO A", bytesOf({0x07, 0x00}), None),
            row(Cmd::VfoB, "VFO B", bytesOf({0x07, 0x01}), None),
            row(Cmd::VfoEqualize, "VFO A=B", bytesOf({0x07, 0xA0}), None),
            row(Cmd::VfoExchange, "VFO A/B exchange", bytesOf({0x07, 0xB0}), None),
            row(Cmd::MemoryMode, "memory mode", bytesOf({0x08}), None),
            row(Cmd::MemoryChannel, "memory channel", bytesOf({0x08}), Number, 1, kMemoryChannels),
            row(Cmd::MemoryBank, "memory bank", bytesOf({0x08, 0xA0}), Choice, 1, kMemoryBanks),
            row(Cmd::MemoryWrite, "memory write", bytesOf({0x09}), None),
            row(Cmd::MemoryToVfo, "memory to VFO", bytesOf({0x0A}), None),
            row(Cmd::MemoryClear, "memory clear", bytesOf({0x0B}), None),
            // Scans.
            row(Cmd::ScanStop, "scan stop", bytesOf({0x0E, 0x00}), None),
            row(Cmd::ScanStart, "programmed/memory scan", bytesOf({0x0E, 0x01}), None),
            row(Cmd::ProgrammedScan, "programmed scan", bytesOf({0x0E, 0x02}), None),
            row(Cmd::MemoryScan, "memory scan", bytesOf({0x0E, 0x22}), None),
            row(Cmd::SelectMemoryScan, "select memory scan", bytesOf({0x0E, 0x23}), None),
            row(Cmd::ScanSelectOff, "non-select channel", bytesOf({0x0E, 0xB0}), None),
            row(Cmd::ScanSelectOn, "select channel", bytesOf({0x0E, 0xB1}), None),
            // Split and duplex.
            row(Cmd::Split, "split", bytesOf({0x0F}), Choice, 0, 1),
            row(Cmd::DuplexOff, "simplex", bytesOf({0x0F, 0x10}), None),
            row(Cmd::DuplexMinus, "duplex minus", bytesOf({0x0F, 0x11}), None),
            row(Cmd::DuplexPlus, "duplex plus", bytesOf({0x0F, 0x12}), None),
            row(Cmd::SplitDuplex, "split and duplex state", bytesOf({0x0F}), Choice, 0, 12,
                splitOrDuplexState),
            row(Cmd::Attenuator, "attenuator", bytesOf({0x11}), Choice, 0, 12, attenuatorStep),
            // Levels.
            row(Cmd::AfLevel, "AF level", bytesOf({0x14, 0x01}), Level, 0, kMaxLevel),
            row(Cmd::RfLevel, "RF gain", bytesOf({0x14, 0x02}), Level, 0, kMaxLevel),
            row(Cmd::SquelchLevel, "squelch", bytesOf({0x14, 0x03}), Level, 0, kMaxLevel),
            row(Cmd::PowerLevel, "RF power", bytesOf({0x14, 0x0A}), Level, 0, kMaxLevel),
            row(Cmd::MicGainLevel, "microphone gain", bytesOf({0x14, 0x0B}), Level, 0, kMaxLevel),
            row(Cmd::CwSpeedLevel, "keyer speed", bytesOf({0x14, 0x0C}), Level, 0, kMaxLevel),
            row(Cmd::Notch1Level, "manual notch 1", bytesOf({0x14, 0x0D}), Level, 0, kMaxLevel),
            row(Cmd::MonitorLevel, "monitor level", bytesOf({0x14, 0x15}), Level, 0, kMaxLevel),
            row(Cmd::VoxGainLevel, "VOX gain", bytesOf({0x14, 0x16}), Level, 0, kMaxLevel),
            row(Cmd::AntiVoxLevel, "anti-VOX", bytesOf({0x14, 0x17}), Level, 0, kMaxLevel),
            row(Cmd::Notch2Level, "manual notch 2", bytesOf({0x14, 0x1A}), Level, 0, kMaxLevel),
            row(Cmd::SMeter, "S-meter", bytesOf({0x15, 0x02}), Level, 0, kMaxLevel),
            // Functions.
            row(Cmd::Preamp, "preamplifier", bytesOf({0x16, 0x02}), Choice, 0, 1),
            row(Cmd::AgcSpeed, "AGC speed", bytesOf({0x16, 0x12}), Choice, 1, 3),
            row(Cmd::NoiseBlanker, "noise blanker", bytesOf({0x16, 0x22}), Choice, 0, 1),
            row(Cmd::NoiseReduction, "noise reduction", bytesOf({0x16, 0x40}), Choice, 0, 1),
            row(Cmd::AutoNotch, "auto notch", bytesOf({0x16, 0x41}), Choice, 0, 1),
            row(Cmd::ToneSwitch, "repeater tone", bytesOf({0x16, 0x42}), Choice, 0, 1),
            row(Cmd::ToneSquelch, "tone squelch", bytesOf({0x16, 0x43}), Choice, 0, 1),
            row(Cmd::Compressor, "speech compressor", bytesOf({0x16, 0x44}), Choice, 0, 1),
            row(Cmd::Monitor, "monitor", bytesOf({0x16, 0x45}), Choice, 0, 1),
            row(Cmd::Vox, "VOX", bytesOf({0x16, 0x46}), Choice, 0, 1),
            row(Cmd::BreakIn, "break-in", bytesOf({0x16, 0x47}), Choice, 0, 2),
            row(Cmd::ManualNotch1, "manual notch 1 switch", bytesOf({0x16, 0x48}), Choice, 0, 1),
            row(Cmd::DtcsSwitch, "DTCS", bytesOf({0x16, 0x4B}), Choice, 0, 1),
            row(Cmd::VoiceSquelch, "voice squelch control", bytesOf({0x16, 0x4C}), Choice, 0, 1),
            row(Cmd::ManualNotch2, "manual notch 2 switch", bytesOf({0x16, 0x51}), Choice, 0, 1),
            // Records with layouts of their own.
            row(Cmd::MemoryContents, "memory contents", bytesOf({0x1A, 0x00}), DataSet),
            row(Cmd::BandRegister, "band-stacking register", bytesOf({0x1A, 0x01}), DataSet),
            keyerMemory(Cmd::KeyerMemory1, "keyer memory M1", 0x01),
            keyerMemory(Cmd::KeyerMemory2, "keyer memory M2", 0x02),
            keyerMemory(Cmd::KeyerMemory3, "keyer memory M3", 0x03),
            keyerMemory(Cmd::KeyerMemory4, "keyer memory M4", 0x04),
            // Filters, AGC and bandwidth of the present mode.
            row(Cmd::FilterWidth, "filter width", bytesOf({0x1A, 0x03}), Choice, 0,
                std::max({lastCode(cwSsbFilterWidths()), lastCode(rttyFilterWidths()),
                          lastCode(amFilterWidths())})),
            // The width codes of each mode group: a place in its list of widths.
            row(Cmd::FilterWidthCwSsb, "filter width CW, SSB", bytesOf({0x1A, 0x03}), Choice, 0,
                lastCode(cwSsbFilterWidths())),
            row(Cmd::FilterWidthRtty, "filter width RTTY", bytesOf({0x1A, 0x03}), Choice, 0,
                lastCode(rttyFilterWidths())),
            row(Cmd::FilterWidthAm, "filter width AM", bytesOf({0x1A, 0x03}), Choice, 0,
                lastCode(amFilterWidths())),
            // Time-constant codes from 0 (off); the seconds they stand for differ in AM.
            row(Cmd::AgcTime, "AGC time constant", bytesOf({0x1A, 0x04}), Choice, 0,
                lastCode(agcTimeTenths())),
            row(Cmd::TxBandwidth, "transmit bandwidth", bytesOf({0x1A, 0x06}), Choice, 0,
                kTxBandwidthCount - 1),
            // 00 sharp, 01 soft.
            row(Cmd::FilterShape, "filter shape", bytesOf({0x1A, 0x07}), Choice, 0, 1),
            row(Cmd::Notch1Width, "manual notch 1 width", bytesOf({0x1A, 0x08}), Choice, 0, 2),
            row(Cmd::Notch2Width, "manual notch 2 width", bytesOf({0x1A, 0x09}), Choice, 0, 2),
            // Tones.
            row(Cmd::RepeaterTone, "repeater tone frequency", bytesOf({0x1B, 0x00}), Tone, 670,
                2541, ctcss),
            row(Cmd::SquelchTone, "tone-squelch frequency", bytesOf({0x1B, 0x01}), Tone, 670, 2541,
                ctcss),
            row(Cmd::DtcsCode, "DTCS code and polarity", bytesOf({0x1B, 0x02}), Dtcs, 23, 754,
                dtcs),
            // Transmitter.
            row(Cmd::Transmit, "transmit", bytesOf({0x1C, 0x00}), Choice, 0, 1),
            row(Cmd::Tuner, "antenna tuner", bytesOf({0x1C, 0x01}), Choice, 0, 2),
        };
        // Item 1 is not here: the radio leaves it unimplemented and sets and reads the RF
        // power with 14 0A.
        const std::vector<Command> items{
            // The three transmit bandwidths, each a lower and an upper edge.
            lowerEdge(kTxBandwidths[0], "TBW wide, lower edge"),
            upperEdge(kTxBandwidths[0], "TBW wide, upper edge"),
            lowerEdge(kTxBandwidths[1], "TBW middle, lower edge"),
            upperEdge(kTxBandwidths[1], "TBW middle, upper edge"),
            lowerEdge(kTxBandwidths[2], "TBW narrow, lower edge"),
            upperEdge(kTxBandwidths[2], "TBW narrow, upper edge"), onOff(9, "twin peak filter"),
            item(10, "RTTY mark", Choice, 0, 2), item(11, "RTTY shift", Choice, 0, 2),
            item(12, "RTTY keying polarity", Choice, 0, 1),
            item(14, "CW pitch", Number, 0, 120), // 300 Hz + 5 Hz steps
            level(15, "CW side tone level"), onOff(16, "CW side tone level limit"),
            // Display.
            level(17, "LCD contrast"), level(18, "LCD brightness"),
            level(19, "LCD unit brightness"), level(20, "LCD flicker"),
            level(21, "backlight switch"), item(22, "display type", Choice, 0, 2),
            item(23, "display font type", Choice, 0, 1),
            item(24, "display font size", Choice, 0, 1), onOff(25, "meter peak hold"),
            onOff(26, "filter popup (PBT)"), onOff(27, "filter popup (FIL)"),
            onOff(28, "1 Hz mode popup"), onOff(29, "scope centre/fix popup"),
            onOff(30, "TV popup (up/down)"), onOff(31, "TV popup (amp/att)"),
            onOff(32, "voice TX name"), onOff(33, "keyer memory display"),
            onOff(34, "DTMF memory display"), item(35, "external display", Choice, 0, 2),
            onOff(36, "opening message"), item(37, "my call", Text, 1, kCallSignLength),
            onOff(38, "power-on check"),
            // Read with the display items and shown nowhere.
            onOff(39, "display item 39"),
            // Setup 1-20.
            onOff(45, "monitor"), level(46, "monitor level"), onOff(47, "beep confirmation"),
            onOff(48, "beep band edge"), level(49, "beep level"), onOff(50, "beep level limit"),
            item(51, "RF/SQL control", Choice, 0, 2), onOff(52, "quick split"),
            item(53, "split offset", OffsetSign, 0, kLargestOffset, wholeKilohertz),
            onOff(54, "split lock"),
            item(55, "duplex offset HF", Offset, 0, kLargestOffset, wholeKilohertz),
            item(56, "duplex offset 50 MHz", Offset, 0, kLargestOffset, wholeKilohertz),
            item(57, "duplex offset 144 MHz", Offset, 0, kLargestOffset, wholeKilohertz),
            item(58, "duplex offset 430 MHz", Offset, 0, kLargestOffset, wholeKilohertz),
            item(59, "one-touch repeater", Choice, 0, 1), item(60, "auto repeater", Choice, 0, 2),
            onOff(61, "tuner auto start"), onOff(62, "tuner PTT start"),
            item(63, "tuner switch", Choice, 0, 1), item(64, "VSEND select", Choice, 0, 2),
            // Setup 20-41.
            level(65, "speech level"), item(66, "speech language", Choice, 0, 1),
            item(67, "speech speed", Choice, 0, 1), onOff(68, "speech S-level"),
            onOff(69, "speech mode switch"), item(70, "memo pad numbers", Choice, 0, 1),
            item(71, "scan speed", Choice, 0, 1), onOff(72, "scan resume"),
            item(73, "main dial auto TS", Choice, 0, 2), item(74, "HM-151 F-1 key", Choice, 0, 20),
            item(75, "HM-151 F-2 key", Choice, 0, 20),
            item(76, "microphone up/down speed", Choice, 0, 1), onOff(77, "quick RIT/dTX clear"),
            onOff(78, "SSB/CW synchronous tuning"), item(79, "CW normal side", Choice, 0, 1),
            item(80, "voice first menu", Choice, 0, 1), item(81, "keyer first menu", Choice, 0, 1),
            item(82, "DTMF first menu", Choice, 0, 1), onOff(83, "mode select SSB"),
            onOff(84, "mode select CW"), onOff(85, "mode select RTTY"),
            // Setup 42-50.
            onOff(86, "mode select AM"), onOff(87, "mode select FM"), onOff(88, "mode select WFM"),
            onOff(89, "external keypad voice"), onOff(90, "external keypad keyer"),
            item(91, "front keypad type", Choice, 0, 1), onOff(kTransceiveItem, "CI-V transceive"),
            // Audio, CW keyer and Real Time items.
            item(94, "speech compressor level", Choice, 0, 10),
            item(97, "contest number style", Choice, 0, 4),
            item(98, "count-up trigger memory", Choice, 1, kKeyerMemories), // M1 .. M4
            item(kContestNumberItem, "present contest number", Number, kFirstContestNumber,
                 kLastContestNumber),
            item(100, "keyer repeat time", Choice, 1, 60), // seconds
            item(101, "dot/dash ratio", Choice, 28, 45),   // 1:2.8 .. 1:4.5
            item(102, "keyer rise time", Choice, 0, 3),    // 2, 4, 6, 8 ms
            item(103, "paddle polarity", Choice, 0, 1), item(104, "keyer type", Choice, 0, 2),
            onOff(105, "microphone up/down keyer"), onOff(106, "unshift on space"),
            item(107, "RTTY new-line code", Choice, 0, 1), level(112, "noise blanker level"),
            level(113, "noise blanker width"), item(114, "noise reduction level", Choice, 0, 15),
            item(117, "VOX delay", Choice, 0, 20),        // tenths of a second
            item(119, "break-in delay", Number, 20, 130), // tenths of a dot
        };
        all.insert(all.end(), items.begin(), items.end());
        return all;
    }();
    return rows;
}

} // namespace

std::span<const Command> commands()
{
    return table();
}

const Command *filterWidthCommand(int mode)
{
    const Mode *found = findMode(mode);
    if (!found)
        return nullptr;
    switch (found->group) {
    case ModeGroup::Cw:
    case ModeGroup::Ssb:
        return command(Cmd::FilterWidthCwSsb);
    case ModeGroup::Rtty:
        return command(Cmd::FilterWidthRtty);
    case ModeGroup::Am:
        return command(Cmd::FilterWidthAm);
    case ModeGroup::Fm:
        return nullptr;
    }
    return nullptr;
}

const Command *filterShapeCommand(int mode)
{
    const Mode *found = findMode(mode);
    if (!found || (found->group != ModeGroup::Cw && found->group != ModeGroup::Ssb))
        return nullptr;
    return command(Cmd::FilterShape);
}

const Command *agcTimeCommand(int mode)
{
    return findMode(mode) && !isFmKind(mode) ? command(Cmd::AgcTime) : nullptr;
}

const Command *agcSpeedCommand(int mode)
{
    return findMode(mode) && !isFmKind(mode) ? command(Cmd::AgcSpeed) : nullptr;
}

std::span<const Command> setModeCommands()
{
    const std::vector<Command> &all = table();
    const auto first = std::find_if(all.begin(), all.end(),
                                    [](const Command &c) { return c.id == Cmd::SetModeItem; });
    return {first, all.end()};
}

} // namespace qb::civ
