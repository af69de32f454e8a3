// The five banks: the bank switch between the table and the hidden bank lists, and taking
// stored rows over into the table.

#include "memory/ListBoxRows.h"
#include "memory/MemoryHost.h"
#include "memory/MemoryPage.h"
#include "ui/ListBox.h"

#include <QComboBox>

namespace qb {

void MemoryPage::PopBank_Change()
{
    QComboBox *bankPopup = popup(QStringLiteral("PopBank"));
    ListBox *list = listMem();
    if (!bankPopup || !list)
        return;
    const int k = bankPopup->currentIndex();
    if (k < 0)
        return;
    bankPopup->setEnabled(false);

    const int current = host_.CurrentBank();
    storeBankOnShow();
    // The special rows are shared by every bank and stay as they are on show, unless the table
    // holds no bank yet.
    const int lastRow = current < 0 ? kMemoryRows - 1 : kLastRegularRow;
    if (const ListBox *source = listBackUp(k)) {
        for (int row = 0; row <= lastRow && row < source->listCount(); ++row)
            writeMemoryRow(*list, row, readMemoryRow(*source, row), ColName);
    }
    host_.setCurrentBank(bankPopup->currentIndex());
    bankPopup->setEnabled(true);
}

void MemoryPage::storeBankOnShow()
{
    const ListBox *list = listMem();
    const int current = host_.CurrentBank();
    ListBox *store = current >= 0 ? listBackUp(current) : nullptr;
    if (!list || !store)
        return;
    ensureMemoryRows(*store, kMemoryRows);
    for (int row = 0; row < kMemoryRows; ++row)
        writeMemoryRow(*store, row, readMemoryRow(*list, row));
}

bool MemoryPage::loadTableOnShow(const QList<QStringList> &stored, QString *problem)
{
    ListBox *list = listMem();
    if (!list) {
        if (problem)
            *problem = QStringLiteral("no memory table");
        return false;
    }
    const auto table = memoryTableFromStored(stored, problem);
    if (!table)
        return false;
    ensureMemoryRows(*list, kMemoryRows);
    while (list->listCount() > kMemoryRows)
        list->removeRowAt(list->listCount() - 1);
    writeMemoryTable(*list, *table);
    return true;
}

QString MemoryPage::bankDefaultFileName(int bank)
{
    return QStringLiteral("Quillbarrow%1.plist").arg(bank);
}

void MemoryPage::PushSave1_Action() {}

void MemoryPage::PushLoad1_Action() {}

} // namespace qb
