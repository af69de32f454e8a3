#pragma once
// The checks the popup-list tests share: a list in a data table with its number of rows and its
// first and last row, and a row a page selects by its number. A row is the value a page exchanges
// with the radio or stores in a file, so neither the texts nor their order may change.

#include <QMetaType>
#include <QStringList>

namespace qb::test {

using ListFn = QStringList (*)();

// The fixed lists are returned by reference, the run-time ones by value; the tables take both.
template<const QStringList &(*F)()>
QStringList copyOf()
{
    return F();
}

// The columns of a shape table, a row of it, and the check of the current row.
void addListShapeColumns();
void addListShape(const char *name, ListFn list, int count, const char *first, const char *last);
void checkListShape();

// The columns of a table of rows selected by number, a row of it, and the check of the current row.
void addListRowColumns();
void addListRow(const char *name, ListFn list, int row, const char *text);
void checkListRow();

} // namespace qb::test

Q_DECLARE_METATYPE(qb::test::ListFn)
