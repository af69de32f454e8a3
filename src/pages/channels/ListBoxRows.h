#pragma once
// Moving memory rows between list boxes and table values.

#include "pages/channels/MemoryRow.h"

namespace qb {

class ListBox;

// The list's rows: cells 0..19 and the check of column 19.
MemoryTable readMemoryTable(const ListBox &list);
MemoryTableRow readMemoryRow(const ListBox &list, int row);

// Writes cells firstColumn..18 and the check of every row of the table into the list's rows of
// the same numbers; the list keeps its row count (rows it lacks are not written).
void writeMemoryTable(ListBox &list, const MemoryTable &table, int firstColumn = 0);
void writeMemoryRow(ListBox &list, int row, const MemoryTableRow &values, int firstColumn = 0);

// Adds empty rows until the list has at least `rows`.
void ensureMemoryRows(ListBox &list, int rows);

// The selected rows, ascending.
QList<int> selectedMemoryRows(const ListBox &list);

} // namespace qb
