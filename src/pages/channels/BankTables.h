#pragma once
// What the window's file commands need of the memory table: the table on show and the banks
// kept behind it. The "Memories" page keeps them and answers for them; the document files and
// the window's questions about marked channels reach them through this interface, never the
// page itself, so nothing above the pages knows which page holds the banks.

#include "pages/channels/MemoryRow.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace qb {

class BankTables
{
public:
    // A drop leaves its rows under their old channel numbers and unmarked until the table's
    // renumbering runs. Every command that reads the numbers or the marks takes that
    // renumbering first, when it is still due, so that it acts on the table the user sees.
    virtual void settleRenumbering() = 0;
    // The rows on show (107 rows of 20 cells with their write marks).
    virtual MemoryTable tableOnShow() const = 0;
    // Copies the rows on show into the hidden list of the bank on show (before a document or
    // the report reads every bank), and the scan edges and call channels on show into every
    // bank's list: they are one set for all banks.
    virtual void storeBankOnShow() = 0;
    // Replaces the rows on show by stored rows (one cell list per row, as the bank files hold
    // them): exactly 107 rows, the table keeping its labels, every write mark cleared. Nothing
    // changes when the rows do not fit; the answer is false with the reason in *problem.
    virtual bool loadTableOnShow(const QList<QStringList> &stored, QString *problem = nullptr) = 0;

protected:
    BankTables() = default;
    ~BankTables() = default;
    BankTables(const BankTables &) = default;
    BankTables &operator=(const BankTables &) = default;
};

} // namespace qb
