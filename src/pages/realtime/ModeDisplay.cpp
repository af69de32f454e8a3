/*
 * Works out what a mode report changes on the display without touching a control. modeDisplay
 * fills one ModeDisplay from the report, the switch flags and the break-in row, and the caller
 * applies it. Some fields are set more than once, so the order of the statements decides which
 * text wins.
 */
#include "pages/realtime/ModeDisplay.h"

#include "pages/realtime/RealTimeItems.h"

namespace qb::realtime {

namespace {

using civ::isCwKind;
using civ::isFmKind;
using civ::isKeyedMode;
using civ::isSsbKind;

// Row 0 and a popup with no row chosen (-1) both give an empty text.
QString breakInText(int row)
{
    switch (row) {
    case 1:
        return QStringLiteral("BK-IN");
    case 2:
        return QStringLiteral("F-BK");
    default:
        return {};
    }
}

// Filter 2 gives "10KHz". A number outside 1 to 3 gives an empty text, which still counts as a
// value and so clears the width shown.
QString fmWidthText(int filter)
{
    switch (filter) {
    case 1:
        return QStringLiteral("15KHz");
    case 2:
        return QStringLiteral("10KHz");
    case 3:
        return QStringLiteral("7KHz");
    default:
        return {};
    }
}

} // namespace

ModeDisplay modeDisplay(const replies::ModeReport &report, bool changed, const FunctionFlags &flags,
                        int breakInRow)
{
    const int m = report.mode;
    ModeDisplay d;
    d.modeText = replies::modeName(m);
    d.filterText = QString::number(report.filter);
    d.clearDuplex = m != civ::kFM;
    // The function lamps show in the modes their rows of the page's items name.
    d.nbLamp = lampShowsIn(civ::Cmd::NoiseBlanker, m) && flags.NB;
    d.anLamp = lampShowsIn(civ::Cmd::AutoNotch, m) && flags.AN;
    // A notch that is off keeps its lamp as it is; the notch's own reply puts it out.
    const auto notchLamp = [m](civ::Cmd notch, bool on) -> std::optional<bool> {
        // A mode without this notch puts the lamp out for certain, whatever the flag says.
        if (!lampShowsIn(notch, m))
            return false;
        return on ? std::optional<bool>(true) : std::nullopt;
    };
    d.mn1Lamp = notchLamp(civ::Cmd::ManualNotch1, flags.MN1);
    d.mn2Lamp = notchLamp(civ::Cmd::ManualNotch2, flags.MN2);
    d.fixedAgc = isFmKind(m);
    if (!isKeyedMode(m) && flags.VOX)
        d.voxText = QStringLiteral("VOX");
    d.vscLamp = lampShowsIn(civ::Cmd::VoiceSquelch, m) && flags.VSC;
    // This comes after the VOX test so that in CW the break-in text has the last word, even when
    // it is empty.
    if (isCwKind(m))
        d.voxText = breakInText(breakInRow);
    // The width is the same whatever filter is reported, so the filter number is hidden.
    if (m == civ::kWFM) {
        d.filterWidthText = QStringLiteral("280KHz");
        d.filterShown = false;
    }
    d.comLamp = isSsbKind(m) && flags.COM;
    d.txBandwidth = isSsbKind(m);
    if (m == civ::kFM) {
        d.tones = true;
        d.filterWidthText = fmWidthText(report.filter);
        d.readTones = true;
    }
    // A repeated report of the same mode, as after a change of filter, asks for no further AGC
    // read.
    d.readAgc = changed && !isFmKind(m);
    return d;
}

} // namespace qb::realtime
