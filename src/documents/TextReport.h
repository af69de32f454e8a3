#pragma once
// The printable report of "Save all as text file...": a header with the date and time, then each
// page's part as its row's `report` says (pages/PageParts.h), in row order: the scan edges and
// call channels and the five banks, the settings pages as their controls show them, in
// fixed-width lines. A value or register the window marks as not read from the radio
// (ui/UnreadMark.h) is followed by "(not read from the TRX)". Built as lines; the command writes
// them.

#include "pages/channels/MemoryRow.h"

#include <QDateTime>
#include <QLocale>
#include <QStringList>

#include <array>

namespace qb {

class ControlRegistry;

// A channel line. Scan edges and call channels: the label, ":" and two blanks, the name as it
// stands; bank listings: the bank letter and the label with its colon in four characters, the
// name without blanks around it. The transmit side follows only while the row's split is "On".
QString reportChannelLine(const MemoryRow &cells, const QString &bankLetter = QString());

// The whole report. onShow: the memory table on show (rows 99..106 are listed); banks: the
// hidden lists of banks A..E (rows 0..98 of each but the empty channels, isBlankChannel).
QStringList textReportLines(const ControlRegistry &controls, const MemoryTable &onShow,
                            const std::array<MemoryTable, kBanks> &banks, const QDateTime &when,
                            const QLocale &locale);

} // namespace qb
