#include "civ/MovingWrites.h"

#include "civ/Commands.h"

#include <QByteArray>

#include <algorithm>
#include <array>

namespace qb::civ {

bool keepsFrequencyAndMode(QByteArrayView body)
{
    if (body.isEmpty())
        return true;
    // Whole commands whose writes touch neither: split 0F, attenuator 11, levels 14, meters 15,
    // functions 16, tones 1B, key and tuner 1C.
    static constexpr std::array<unsigned char, 7> kKeeping{0x0F, 0x11, 0x14, 0x15,
                                                           0x16, 0x1B, 0x1C};
    const auto first = static_cast<unsigned char>(body.front());
    if (std::find(kKeeping.begin(), kKeeping.end(), first) != kKeeping.end())
        return true;
    // The set-mode items (1A 05): settings, never the operating frequency or mode.
    static const QByteArray kItems = bytesOf({0x1A, 0x05}).toByteArray();
    return body.startsWith(kItems);
}

bool keepsMode(QByteArrayView body)
{
    return keepsFrequencyAndMode(body) || body.startsWith(readBody(Cmd::SetFrequency));
}

namespace {

// A frame that moves what the radio transmits on: its command bytes, and how many bytes of data
// follow them at least (a read of the same command carries none and moves nothing).
struct MovingRow
{
    Cmd command;
    qsizetype dataAtLeast;
};

// The reads of these commands are the command's bytes alone; their writes carry data.
constexpr std::array kMovingRows{
    MovingRow{Cmd::FrequencyReport, 1},  // 00: a frequency, unanswered
    MovingRow{Cmd::ModeReport, 1},       // 01: a mode and filter, unanswered
    MovingRow{Cmd::SetFrequency, 1},     // 05
    MovingRow{Cmd::SetOperatingMode, 1}, // 06: a step batch's selection before its widths too
    MovingRow{Cmd::VfoMode, 0},          // 07: VFO mode, A or B, A=B, A/B
    MovingRow{Cmd::MemoryMode, 0},       // 08: memory mode, a bank or channel
    MovingRow{Cmd::MemoryToVfo, 0},      // 0A
    MovingRow{Cmd::MemoryClear, 0},      // 0B: in memory mode, the channel worked on
    MovingRow{Cmd::ScanStart, 0},        // 0E 01, 02, 22, 23: a scan tunes by itself
    MovingRow{Cmd::ProgrammedScan, 0},
    MovingRow{Cmd::MemoryScan, 0},
    MovingRow{Cmd::SelectMemoryScan, 0},
    MovingRow{Cmd::SplitDuplex, 1}, // 0F: split and duplex move the transmit side
    // A channel written or cleared (bank, channel and at least FF): in memory mode on that
    // channel, the radio works on what it now holds.
    MovingRow{Cmd::MemoryContents, 4},
    // A band register written (band, register and data): register 1 of the band in use is the
    // one the radio works on.
    MovingRow{Cmd::BandRegister, 3},
};

} // namespace

bool movesOperating(QByteArrayView body)
{
    return std::any_of(kMovingRows.begin(), kMovingRows.end(), [body](const MovingRow &row) {
        const QByteArray bytes = readBody(row.command);
        return !bytes.isEmpty() && body.startsWith(bytes) &&
               body.size() >= bytes.size() + row.dataAtLeast;
    });
}

} // namespace qb::civ
