#pragma once
// The radio's mode reports (answer 04, transceive report 01, echoes of the program's 01 and 06
// frames: command, mode code, filter) and the mode, filter and filter per mode the window keeps
// of them.

#include "civ/Modes.h"
#include "ui/WindowState.h"

#include <QByteArray>
#include <QString>

#include <optional>

namespace qb::replies {

// CI-V mode codes of the IC-7000.
using civ::kAM;
using civ::kCW;
using civ::kCWR;
using civ::kFM;
using civ::kLSB;
using civ::kRTTY;
using civ::kRTTYR;
using civ::kUSB;
using civ::kWFM;

struct ModeReport
{
    int mode = 0;   // 0..8
    int filter = 1; // 1..3

    bool operator==(const ModeReport &) const = default;
};

// A three-byte mode frame with a mode the radio has (0..8) and one of its three filters;
// nothing for anything else, so a damaged frame leaves the mode context as it was.
std::optional<ModeReport> modeReport(const QByteArray &body);

// The radio's answer to the mode read on an empty memory channel: no mode, no filter.
bool isEmptyChannelModeAnswer(const QByteArray &body);

// Mode name of a code ("USB"); empty for a code the radio does not have.
QString modeName(int mode);

// Keeps a report as the window's mode context (modex, filterx, Filter of the mode); true when the
// mode differs from the one known before.
bool takeMode(WindowState &state, const ModeReport &report);

} // namespace qb::replies
