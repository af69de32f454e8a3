/*
 * Counts the write marks in the lists as they stand, with no count kept beside them. For the bank
 * on show the table is asked in place of the hidden list, and the table alone is asked for the
 * shared rows, so a sum over the banks has them once.
 */
#include "pages/channels/MarkedChannels.h"

#include "pages/channels/MemoryRow.h"
#include "ui/ControlRegistry.h"
#include "ui/ListBox.h"

namespace qb {
namespace {

// last is included, and a list with fewer rows ends the count early. A null object, or one that is
// no ListBox, gives a null list and so 0.
int marks(const QObject *object, int first, int last)
{
    const auto *list = qobject_cast<const ListBox *>(object);
    int marked = 0;
    for (int row = first; list && row <= last && row < list->listCount(); ++row)
        marked += list->cellCheck(row, ColWrite) ? 1 : 0;
    return marked;
}

} // namespace

int markedOnShow(const ControlRegistry &controls)
{
    return marks(controls.findMade(QStringLiteral("ListMem")), 0, kMemoryRows - 1);
}

int markedInBank(const ControlRegistry &controls, int bank, int bankOnShow)
{
    return bank == bankOnShow
               ? marks(controls.findMade(QStringLiteral("ListMem")), 0, kLastRegularRow)
               : marks(controls.findMade(QStringLiteral("ListBackUp"), bank), 0, kLastRegularRow);
}

int markedShared(const ControlRegistry &controls)
{
    return marks(controls.findMade(QStringLiteral("ListMem")), kFirstScanEdgeRow, kMemoryRows - 1);
}

int markedInEveryBank(const ControlRegistry &controls, int bankOnShow)
{
    int marked = markedShared(controls);
    for (int bank = 0; bank < kBanks; ++bank)
        marked += markedInBank(controls, bank, bankOnShow);
    return marked;
}

bool mayReplaceMarked(int marked, const QString &question)
{
    return mayReplaceMarkedAsking(marked, markedChannelsText(marked), question);
}

void clearMarksOnShow(ControlRegistry &controls)
{
    auto *list = qobject_cast<ListBox *>(controls.findMade(QStringLiteral("ListMem")));
    for (int row = 0; list && row < list->listCount(); ++row) {
        // Rows without a mark are left untouched.
        if (list->cellCheck(row, ColWrite))
            list->setCellCheck(row, ColWrite, false);
    }
}

} // namespace qb
