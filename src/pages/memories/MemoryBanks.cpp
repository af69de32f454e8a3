// The five banks: the bank switch between the table and the hidden bank lists, and taking
// stored rows over into the table.

#include "pages/channels/ChannelCells.h"
#include "pages/channels/ListBoxRows.h"
#include "pages/channels/MarkedChannels.h"
#include "pages/memories/MemoryPage.h"
#include "plist/Plist.h"
#include "plist/PreferencesPaths.h"
#include "ui/ControlRegistry.h"
#include "ui/FileMessages.h"
#include "ui/ListBox.h"
#include "ui/Notifier.h"
#include "ui/PageHost.h"
#include "ui/PlistControls.h"
#include "ui/ReplaceQuestion.h"
#include "ui/UnreadMark.h"
#include "ui/WindowState.h"

#include <QComboBox>
#include <QDir>

namespace qb {

void MemoryPage::PopBank_Change()
{
    // The bank stored away is the one renumbered; the renumbering is not left to fall on the
    // bank that comes on show.
    settleRenumbering();
    QComboBox *bankPopup = registry_.get<QComboBox>(QStringLiteral("PopBank"));
    ListBox *list = listMem();
    if (!bankPopup || !list)
        return;
    const int k = bankPopup->currentIndex();
    if (k < 0)
        return;
    bankPopup->setEnabled(false);

    const int current = host_.state().CurrentBank;
    storeBankOnShow();
    // The special rows are shared by every bank and stay as they are on show, unless the table
    // holds no bank yet.
    const int lastRow = current < 0 ? kMemoryRows - 1 : kLastRegularRow;
    if (const ListBox *source = listBackUp(k)) {
        for (int row = 0; row <= lastRow && row < source->listCount(); ++row) {
            writeMemoryRow(*list, row, readMemoryRow(*source, row), ColName);
            carryRowUnread(*source, row, *list, row);
        }
    }
    host_.state().CurrentBank = bankPopup->currentIndex();
    bankPopup->setEnabled(true);
}

void MemoryPage::storeBankOnShow()
{
    const ListBox *list = listMem();
    const int current = host_.state().CurrentBank;
    ListBox *store = current >= 0 && current < kBanks ? listBackUp(current) : nullptr;
    if (!list || !store)
        return;
    ensureMemoryRows(*store, kMemoryRows);
    // A channel not read stays so in its bank: no write takes its empty row for the radio's.
    for (int row = 0; row <= kLastRegularRow; ++row) {
        writeMemoryRow(*store, row, readMemoryRow(*list, row));
        carryRowUnread(*list, row, *store, row);
    }
    // The scan edges and call channels are one set on the radio, whatever the bank: every
    // bank's list keeps the same copy, the one on show, so that a document holds them alike in
    // each bank and no bank can bring back an older copy.
    for (int bank = 0; bank < kBanks; ++bank) {
        ListBox *shared = listBackUp(bank);
        if (!shared)
            continue;
        ensureMemoryRows(*shared, kMemoryRows);
        for (int row = kFirstScanEdgeRow; row < kMemoryRows; ++row) {
            writeMemoryRow(*shared, row, readMemoryRow(*list, row));
            carryRowUnread(*list, row, *shared, row);
        }
    }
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
    host_.state().startValues.bankTaken(host_.state().CurrentBank);
    return true;
}

QString MemoryPage::bankDefaultFileName(int bank)
{
    return QStringLiteral("Quillbarrow%1.plist").arg(bank);
}

namespace {

// How a box names the bank whose default it speaks of.
QString bankSubject(int bank)
{
    return QStringLiteral("bank ") + civ::bankLetterOfIndex(bank);
}

} // namespace

QString MemoryPage::bankDefaultWords(int bank)
{
    return defaultOf(bankSubject(bank));
}

void MemoryPage::PushSave1_Action()
{
    settleRenumbering();
    ListBox *list = listMem();
    const int bank = host_.state().CurrentBank;
    if (!list || bank < 0 || bank >= kBanks)
        return;
    // Made on the file as it is, so that its other keys survive the save.
    plist document(preferencesFile(bankDefaultFileName(bank)));
    SetListbox(document.root, *list);
    document.Save();
    if (document.error)
        sayNamedFileFailure(bankDefaultWords(bank), document);
}

void MemoryPage::PushLoad1_Action()
{
    // The question counts the renumbering's marks, and no renumbering falls on the loaded rows.
    settleRenumbering();
    const int bank = host_.state().CurrentBank;
    if (!listMem() || bank < 0 || bank >= kBanks)
        return;
    const QString path = preferencesFile(bankDefaultFileName(bank));
    plist document(path);
    // The user knows the bank, not the file it is kept in: the box names the bank, its details
    // the file.
    const QString whose = bankDefaultWords(bank);
    if (document.error) {
        sayDefaultNotLoaded(bankSubject(bank), document);
        return;
    }
    // Read into a list of the table's shape first: the table changes only when the file holds
    // a whole bank.
    ListBox stored;
    stored.setObjectName(QStringLiteral("ListMem"));
    stored.setColumnCount(kMemoryColumns);
    const QString key = ControlKey(stored);
    QString problem;
    if (!document.root.Exists(key)) {
        problem = QStringLiteral("no memory table");
    } else {
        GetListbox(document.root, stored, false);
        if (document.error) {
            sayNamedFileFailure(whose, document);
            return;
        }
        QList<QStringList> rows;
        for (int row = 0; row < stored.listCount(); ++row) {
            QStringList cells;
            for (int column = 0; column < kMemoryColumns; ++column)
                cells.append(stored.cell(row, column));
            rows.append(cells);
        }
        problem = storedCellsProblem(rows, bank);
        if (problem.isEmpty() && memoryTableFromStored(rows, &problem)) {
            // Asked once the file is known to hold a bank: the load replaces every row on show.
            const int marked = markedOnShow(registry_);
            if (!mayReplaceMarked(marked,
                                  replaceQuestion(QStringLiteral("Load the default of bank ") +
                                                      civ::bankLetterOfIndex(bank),
                                                  marked)))
                return;
            if (loadTableOnShow(rows, &problem)) {
                // The row selected when the file was saved is selected again; a file that names
                // none leaves the user's row selected.
                const std::optional<StoredList> kept =
                    document.root.GetStoredList(key, kMemoryColumns, [] { return StoredList(); });
                ListBox *list = listMem();
                const int selected =
                    list ? StoredSelectionRow(*list, kept ? kept->shown : QString()) : -1;
                if (selected >= 0)
                    list->setListIndex(selected);
                return;
            }
        }
    }
    sayNamedFileProblem(whose, path, QStringLiteral(" holds no memory bank: ") + problem);
}

} // namespace qb
