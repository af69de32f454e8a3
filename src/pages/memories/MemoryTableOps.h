#pragma once
// What the Memory menu's clipboard commands, the renumbering after a drag and the loading of a
// stored table do to the rows of the bank on show. Every operation keeps 99 regular rows
// followed by the eight special rows, which none of them moves.
//
// A "Write" mark says that the radio's channel is to get something it does not hold: an
// operation marks a channel only when what a write would give it changes, or when its row was
// marked already (the radio never got what the row held). A blank channel that stays blank under
// its number is left unmarked; one that takes the place of a channel is marked, to be written
// blank.

#include "pages/channels/MemoryRow.h"

#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>

#include <optional>

namespace qb {

// The internal memory clipboard: one entry per copied row, each the row's cells 1..18 as a list,
// so that no text inside a cell can shift the fields.
using MemoryClipEntry = QStringList;
using MemoryClip = QList<MemoryClipEntry>;

MemoryClipEntry memoryClipEntry(const MemoryRow &row);
// Cells 1..18 of the row from the entry (missing fields empty).
void applyMemoryClipEntry(MemoryRow &row, const MemoryClipEntry &entry);

// Whether a write gives a channel the same from either row: both empty channels (the blank
// write), or the same cells 1..18.
bool sameChannelContent(const MemoryRow &a, const MemoryRow &b);

// Marks each regular row of `after` whose row of the same number in `before` was marked, or
// whose channel a write would now give something else; the other rows keep the marks they
// carry. The special rows are left as they are.
void markChangedChannels(const MemoryTable &before, MemoryTable &after);

// After a drag the moved rows still carry the numbers of the channels they stood for. Relabels
// rows from - 1 .. 98 (from 1 when from is 0 or less) "from".."99" and marks each whose channel
// now gets other cells than the row that carried its number held, or whose number's row was
// marked; a number no row or more than one row carried is marked too (what the channel held is
// not known).
void renumberMovedRows(MemoryTable &table, int from);

// Copy: one entry per selected row, the special rows included, in row order.
MemoryClip copyMemoryRows(const MemoryTable &table, const QSet<int> &selected);

// Cut: the selected regular rows go into the clipboard and out of the bank, which gains a blank
// channel at its end for each; rows from the first cut one on are renumbered and those whose
// channel changes marked. Selected special rows are neither copied nor removed.
MemoryClip cutMemoryRows(MemoryTable &table, const QSet<int> &selected);

// Paste: the entries in order over the selected regular rows, those whose channel changes
// marked; surplus entries are ignored and selected rows beyond them keep their content. Answers
// the rows written, in order.
QList<int> pasteMemoryRows(MemoryTable &table, const QSet<int> &selected, const MemoryClip &clip);

// Insert Blank: an empty channel at the selected regular row; the bank's last channel drops
// out; the rows whose channel changes are marked. Answers false (and changes nothing) for a
// selected row outside 0..98.
bool insertBlankMemoryRow(MemoryTable &table, int selectedRow);

// The regular rows that inserting `count` rows pushes out at the bank's end (its last `count`
// channels) and that hold a channel or carry the write mark: what such an insert would lose.
QList<int> heldRowsPushedOut(const MemoryTable &table, int count);
// How many entries Insert from Clipboard puts in at the selected row: none at a row outside
// 0..98, else as many as fit above the special rows.
int entriesInserted(int selectedRow, qsizetype entries);

// Insert from Clipboard: the entries in order at the selected regular row, each pushing the
// bank's last channel out; entries that would land beyond row 98 are skipped (entriesInserted
// says how many go in: the command asks first). The rows whose channel changes are marked.
// Answers the rows the entries went into, in order.
QList<int> insertMemoryRowsFromClip(MemoryTable &table, int selectedRow, const MemoryClip &clip);

// A stored table (one list of cell texts per row, as the bank files hold it) taken over into
// a table: exactly 107 rows, each at most 20 cells, or nothing with the reason. The rows carry
// the table's own labels ("1".."99", "1A".."C2") whatever the file says; cells 1..18 come from
// the file as a read of the channel would show them (channelCellsAsRead); no row carries a write
// mark.
std::optional<MemoryTable> memoryTableFromStored(const QList<QStringList> &stored,
                                                 QString *problem = nullptr);

} // namespace qb
