#pragma once
// The radio's mode reports (answer 04, transceive report 01, echoes of the program's 01 and 06
// frames: command, mode code, filter) and what the "Real Time" display makes of a mode.

#include "civ/Modes.h"

#include <QString>
#include <QStringView>

#include <optional>

namespace qb::live {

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

// A three-field mode frame with a mode the radio has (0..8) and one of its three filters;
// nothing for anything else, so a damaged frame leaves the mode context as it was.
std::optional<ModeReport> modeReport(QStringView hex);

// Mode name of a code ("USB"); empty for a code the radio does not have.
QString modeName(int mode);

// The switch states that decide the mode-dependent lamps.
struct FunctionFlags
{
    bool NB = false;
    bool AN = false;
    bool MN1 = false;
    bool MN2 = false;
    bool VOX = false;
    bool COM = false;
    bool VSC = false;
};

// What a mode report does to the "Real Time" display and which reads follow it. A lamp that is
// nullopt is left as it is.
struct ModeDisplay
{
    QString modeText;         // StaticModeReal
    QString filterText;       // StaticFilter
    bool clearDuplex = false; // StaticDUP emptied (every mode but FM)
    bool nbLamp = false;
    bool anLamp = false;
    std::optional<bool> mn1Lamp;
    std::optional<bool> mn2Lamp;
    bool fixedAgc = false; // FM, WFM: StaticAGCReal "AGC-F", StaticAGCTime empty
    QString voxText;       // StaticVOX
    bool vscLamp = false;
    std::optional<QString> filterWidthText; // StaticFilterWidth, where the mode fixes it
    bool filterShown = true;                // StaticFilter
    bool comLamp = false;
    bool txBandwidth = false; // PopTBWReal enabled, StaticTBW shown
    bool tones = false;       // PopTones enabled, StaticTone2 shown with "Off"
    bool readTones = false;   // 16 42, 16 43, 16 4B follow (when the link can be opened)
    bool readAgc = false;     // 16 12, 1A 04 follow
};

// breakInRow is the row of the CW/RTTY page's break-in popup (0 off, 1 semi, 2 full); changed
// tells whether the mode differs from the one known before this report.
ModeDisplay modeDisplay(const ModeReport &report, bool changed, const FunctionFlags &flags,
                        int breakInRow);

} // namespace qb::live
