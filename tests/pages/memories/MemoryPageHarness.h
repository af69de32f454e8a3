#pragma once
// The main window's controls with the memory page on them, for the page's tests: every layout
// table built through the builder, the page's handlers and the shell's editor bindings installed
// before the Open events run, then the memory part of the window's start-up (the hidden bank lists
// filled with empty channels, one title row per bank channel list, bank A on show). The link is
// a fake host that records what is queued; messages, beeps and questions go to the scripted
// notifier.

#include "pages/memories/MemoryEditorBindings.h"
#include "pages/memories/MemoryPage.h"
#include "support/PageWindowHarness.h"
#include "ui/ListBox.h"

#include <QByteArray>
#include <QComboBox>
#include <QList>

#include <memory>

namespace qb::test {

class MemoryPageHarness : public PageWindowHarness
{
public:
    MemoryPageHarness()
    {
        page_ = std::make_unique<MemoryPage>(host());
        SetupBindings(registry());
        runOpenEvents();

        // Start-up: empty banks, the bank lists' titles, bank A on show.
        for (int bank = 0; bank < kBanks; ++bank) {
            ListBox *store = backUp(bank);
            for (int row = 0; row < kMemoryRows; ++row) {
                store->addRow(QString::number(row));
                store->setCell(row, 1, QStringLiteral("Blank"));
            }
            QComboBox *channels = registry().get<QComboBox>(QStringLiteral("PopBankMem"), bank + 1);
            channels->clear();
            channels->addItem(QStringLiteral("Bank ") + QChar(u'A' + bank));
            channels->setCurrentIndex(0);
        }
        host().bank = 0;
    }

    MemoryPage &page() { return *page_; }
    ListBox *list() const { return get<ListBox>(QStringLiteral("ListMem")); }
    ListBox *backUp(int bank) const { return get<ListBox>(QStringLiteral("ListBackUp"), bank); }
    QComboBox *combo(const QString &name, int index = kNoIndex) const
    {
        return get<QComboBox>(name, index);
    }

private:
    std::unique_ptr<MemoryPage> page_;
};

} // namespace qb::test
