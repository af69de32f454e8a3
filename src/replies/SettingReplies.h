#pragma once
// Replies that do not name their place: the filter width (1A 03), the filter shape (1A 07) and
// the AGC time constant (1A 04) of the radio's current mode, filter and AGC speed, and the AGC
// speed itself (16 12). The mode and filter (or speed) that the echo of the selection frame
// set just before decide which element of the settings pages' arrays the value lands on.
//
// Element numbers: row offset + filter or speed (1..3), rows 0 CW, 3 RTTY, 6 SSB, 9 AM.

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <optional>

namespace qb::replies {

// The value byte of a three-byte reply, as its decimal number; nothing for the two-byte echo
// of a read and for a byte that is not BCD.
std::optional<int> settingValue(const QByteArray &body);

// Where a reply lands.
struct Placement
{
    enum Kind {
        Nowhere,    // the mode has no element for it; the reply is fine
        Element,    // element `element` of the array
        BadContext, // the filter or speed known names no element: the reply cannot be placed
    };
    Kind kind = Nowhere;
    int element = 0;

    bool operator==(const Placement &) const = default;
};

// PopWidth: CW and CW-R on the CW row, RTTY and RTTY-R on the RTTY row, LSB and USB on the SSB
// row, AM on the AM row; FM and WFM have fixed widths.
Placement widthPlacement(int mode, int filter);
// CheckSharp: CW and USB only (the rows the page reads the shape in).
Placement shapePlacement(int mode, int filter);
// PopAGC: CW, RTTY, USB and AM (the modes the page reads the time constants in).
Placement agcTimePlacement(int mode, int speed);

// Shape byte 00 is sharp (box ticked), 01 soft; the radio has no other.
std::optional<bool> sharpFromShape(int value);

// Which list the "Real Time" AGC time read-out takes its text from.
enum class AgcTimeList {
    None, // FM and WFM: the read-out is emptied
    AM,   // the AM list (PopAGC element 10)
    Main, // every other mode (PopAGC element 1)
};
AgcTimeList agcTimeReadoutList(int mode);

// "AGC-F", "AGC-M", "AGC-S" for the speeds 1..3; nothing for another value.
std::optional<QString> agcSpeedText(int speed);

// A row that names a real entry of a popup's list (not past its end, not its empty last item).
bool isListEntry(const QStringList &items, int row);

} // namespace qb::replies
