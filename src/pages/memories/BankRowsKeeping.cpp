#include "pages/memories/BankRowsKeeping.h"

#include "pages/channels/MemoryRow.h"
#include "ui/ControlRegistry.h"
#include "ui/ListBox.h"

namespace qb {

void fillBankLists(const ControlRegistry &controls)
{
    for (int bank = 0; bank < kBanks; ++bank) {
        controls.whenMade(QStringLiteral("ListBackUp"), bank, [](QObject *control) {
            auto *list = qobject_cast<ListBox *>(control);
            if (!list)
                return;
            // Each bank starts as the memory table does: 99 empty channels, then the scan edges
            // and call channels, which every bank shares, with their labels only. Kept, loaded
            // and kept again, a bank comes back in this same form, so the first round trip of a
            // document changes nothing.
            QList<QStringList> rows;
            for (const MemoryTableRow &row : initialMemoryTable())
                rows.append(row.cells.mid(0, ColWrite));
            list->addRows(rows);
        });
    }
}

} // namespace qb
