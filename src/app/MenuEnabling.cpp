#include "app/MenuEnabling.h"

#include "app/MenuBar1.h"
#include "pages/PageParts.h"

#include <QAction>
#include <QItemSelectionModel>
#include <QSet>
#include <QTableWidget>

namespace qb {

QStringList memoryItemsToEnable(const MemoryMenuInputs &inputs)
{
    QStringList items;
    const pages::PageParts *shown = pages::partsAt(inputs.tab);
    if (!shown || !shown->offersMemoryMenu)
        return items;
    if (inputs.selCount == 1)
        items << QStringLiteral("MemoryInsertBlank");
    if (inputs.selCount > 0) {
        items << QStringLiteral("MemoryCopy") << QStringLiteral("MemoryCut");
        if (!inputs.clipboardEmpty)
            items << QStringLiteral("MemoryInsertfromClipboard") << QStringLiteral("MemoryPaste");
    }
    items << QStringLiteral("MemoryEraseallandwriteTRX") << QStringLiteral("MemoryLoadBank")
          << QStringLiteral("MemorySaveBankas") << QStringLiteral("MemoryCSVImport");
    return items;
}

void Event_EnableMenuItems(MenuBar1 &bar, const MemoryMenuInputs &inputs)
{
    for (const QString &name : memoryItemsToEnable(inputs)) {
        if (QAction *action = bar.item(name))
            action->setEnabled(true);
    }
}

int selectedRowCount(const QTableWidget &table)
{
    const QItemSelectionModel *selection = table.selectionModel();
    if (!selection)
        return 0;
    QSet<int> rows;
    for (const QModelIndex &index : selection->selectedIndexes())
        rows.insert(index.row());
    return static_cast<int>(rows.size());
}

} // namespace qb
