#pragma once
// The frames of the "AGC Time" page's read and write, built from the page's values: pure logic,
// no widget. Every body is a command of the radio's command table, so a time constant the
// radio has no code for (no row selected, the lists' empty last row) is not sent.

#include "pages/steps/StepBatches.h"
#include "pages/steps/StepWrite.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <array>
#include <optional>

namespace qb {

// The filter every AGC batch selects with the row's mode.
inline constexpr int kAgcBatchFilter = 2;

// 04 and 16 12, then for CW, RTTY, SSB (USB) and AM the mode's selection (06 m 02) and for each
// AGC speed its selection (16 12 0a) and the time-constant read (1A 04); then the selection of
// `restore` (mode and filter, then the AGC speed).
QList<QByteArray> agcTimeReadBodies(const ModeSelection &restore);

struct AgcTimeWrite : StepWrite
{
    // The last mode the write selects before its closing selection.
    std::optional<int> lastMode;
};
// The same walk with 01 m 02 for the mode and 1A 04 d for each time constant; rows[e] is the
// selected row of PopAGC(e), e = 1..12 (index 0 unused). A speed whose time constant cannot be
// sent, or was not read (unread[e] says why; empty for one read), is left out with its selection,
// and named.
AgcTimeWrite agcTimeWriteBodies(const std::array<int, 13> &rows, const ModeSelection &restore,
                                const std::array<QString, 13> &unread = {});

} // namespace qb
