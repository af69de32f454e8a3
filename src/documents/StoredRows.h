#pragma once
// Rows read from a file, brought into the shape the program's lists hold before they reach a
// list: a memory bank is 107 rows of 20 cells with the table's own labels ("1".."99", "1A" ..
// "3B", "C1", "C2"), a band-stacking table 39 rows of 10 cells labelled "160m/1" .. "Gene/3".
// A file with fewer rows gets empty ones (a blank channel, an empty register), one with more
// loses the rest; cells beyond a row's width are dropped. A bank's cells are checked as the
// memory editor and the CSV import check them: a name is cut to nine characters (as the import
// cuts it), and any cell no channel can hold, a name with a character other than printable ASCII
// among them (ChannelCells.h: badChannelColumns), refuses the whole table, the reason naming
// every such cell.
// The rows that load hold their channels as a read of them shows them
// (MemoryCodec.h: channelCellsAsRead).

#include "pages/channels/MemoryRow.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace qb {

// The bank's rows, each with cells 0..18 filled and cell 19 (the write mark's column) empty;
// nothing, with the reason, when a cell holds what no channel can (storedCellsProblem, naming
// the bank 0..4, or none for -1; a name beyond printable ASCII is such a cell).
std::optional<QList<QStringList>> normalisedBankRows(const QList<QStringList> &stored,
                                                     QString *problem = nullptr, int bank = -1);
// The same, with every such cell's line (storedCellLines), uncut, for a refusal that names the
// faults of several parts of a file together.
std::optional<QList<QStringList>> normalisedBankRows(const QList<QStringList> &stored, int bank,
                                                     QStringList *faults);

// A bank file of the sibling kind taken over into the table on show: its rows 0..98 as the
// channels (mode cells losing a "-D" suffix, letter case ignored), the eight special rows from
// the table on show. Normalised as above; only the file's channels are checked cell by cell.
std::optional<QList<QStringList>> convertedSiblingRows(const QList<QStringList> &stored,
                                                       const MemoryTable &onShow,
                                                       QString *problem = nullptr, int bank = -1);

// The band-stacking table's rows: 39 rows of 10 cells, cell 0 the register's label.
inline constexpr int kRegisterRows = 39;
inline constexpr int kRegisterColumns = 10;
QList<QStringList> normalisedRegisterRows(const QList<QStringList> &stored,
                                          const QStringList &labels);

} // namespace qb
