#pragma once
// What the "Real Time" display makes of a mode report: the mode and filter texts, the lamps that
// depend on the mode, and the reads that follow it.

#include "replies/ModeReply.h"
#include "ui/WindowState.h"

#include <QString>

#include <optional>

namespace qb::realtime {

// The switch states that decide the mode-dependent lamps, as the window keeps them.
using qb::FunctionFlags;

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
ModeDisplay modeDisplay(const replies::ModeReport &report, bool changed, const FunctionFlags &flags,
                        int breakInRow);

} // namespace qb::realtime
