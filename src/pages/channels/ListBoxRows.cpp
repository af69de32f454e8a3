/*
 * Copies memory rows cell by cell between a list box and plain table values. The write mark's
 * column is treated apart in both directions: it travels as a check and not as text. Writing adds
 * no rows, so a caller that needs them runs ensureMemoryRows first.
 */
#include "pages/channels/ListBoxRows.h"

#include "ui/ListBox.h"

#include <QItemSelectionModel>

#include <algorithm>

namespace qb {

MemoryTableRow readMemoryRow(const ListBox &list, int row)
{
    MemoryTableRow values;
    values.cells.reserve(kMemoryColumns);
    // The mark's column gets an empty cell, so that the column numbers still index the cells
    // directly.
    for (int column = 0; column < kMemoryColumns; ++column)
        values.cells.append(column == ColWrite ? QString() : list.cell(row, column));
    values.writeMark = list.cellCheck(row, ColWrite);
    return values;
}

MemoryTable readMemoryTable(const ListBox &list)
{
    MemoryTable table;
    table.reserve(list.listCount());
    for (int row = 0; row < list.listCount(); ++row)
        table.append(readMemoryRow(list, row));
    return table;
}

void writeMemoryRow(ListBox &list, int row, const MemoryTableRow &values, int firstColumn)
{
    if (row < 0 || row >= list.listCount())
        return;
    for (int column = firstColumn; column < ColWrite; ++column)
        list.setCell(row, column, memoryCell(values.cells, column));
    list.setCellCheck(row, ColWrite, values.writeMark);
}

void writeMemoryTable(ListBox &list, const MemoryTable &table, int firstColumn)
{
    for (int row = 0; row < table.size(); ++row)
        writeMemoryRow(list, row, table[row], firstColumn);
}

void ensureMemoryRows(ListBox &list, int rows)
{
    while (list.listCount() < rows)
        list.addRow();
}

QList<int> selectedMemoryRows(const ListBox &list)
{
    QList<int> rows;
    for (const QModelIndex &index : list.selectionModel()->selectedRows())
        rows.append(index.row());
    // The selection model's order need not be that of the rows, so they are sorted here.
    std::sort(rows.begin(), rows.end());
    return rows;
}

} // namespace qb
