#pragma once
// The frames of the "Filter Width" page's read and write, built from the page's values: pure
// logic, no widget. Every body is a command of the radio's command table, so a width the radio
// has no code for in that mode (no row selected, the RTTY list's empty last row) is not sent.

#include "pages/steps/StepBatches.h"
#include "pages/steps/StepWrite.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <array>
#include <optional>

namespace qb {

// The page as the write reads it, by element 1..12 (index 0 unused).
struct FilterWidthValues
{
    std::array<int, 13> width{};  // selected row of PopWidth(e); -1 when none is selected
    std::array<bool, 13> sharp{}; // CheckSharp(e) ticked (elements 1..3 and 7..9)
    std::array<bool, 13> shown{}; // CheckSharp(e) on show (the SSB boxes 7..9)
    // Why PopWidth(e), CheckSharp(e) are marked as not read from the radio (ui/UnreadMark.h);
    // empty for a value read.
    std::array<QString, 13> widthUnread{};
    std::array<QString, 13> sharpUnread{};
};

// The width class of a row: narrow up to 500 Hz (civ::isNarrowFilterCode; no row counts as
// narrow).
bool isNarrowWidth(int row);

// 04, then for CW, RTTY, AM and SSB each filter's selection (06 m f) and width read (1A 03),
// with a shape read (1A 07) after each CW width and once after the last SSB width, then the
// selection of `restore`.
QList<QByteArray> filterWidthReadBodies(const ModeSelection &restore);

struct FilterWidthWrite : StepWrite
{
    // The last mode and filter the write selects before its closing selection.
    std::optional<ModeSelection> lastStep;
};
// 04, CI-V transceive on (1A 05 00 92 01), then for CW, RTTY, SSB and AM each filter's selection
// (01 m f), its width (1A 03 w) and, for CW always and for SSB while the box is on show, its
// shape (1A 07 s); then the selection of `restore`. An element whose width cannot be sent is
// left out whole, and named; a width or a shape never read is left out and named, and an
// element with neither to send is not selected.
FilterWidthWrite filterWidthWriteBodies(const FilterWidthValues &values,
                                        const ModeSelection &restore);

} // namespace qb
