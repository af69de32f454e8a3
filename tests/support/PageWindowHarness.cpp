#include "support/PageWindowHarness.h"

#include "app/WindowLayout.h"
#include "pages/channels/MemoryRow.h"
#include "ui/ListBox.h"
#include "ui/Notifier.h"

#include <cstdlib>

namespace qb::test {

PageWindowHarness::PageWindowHarness()
    : notes_(&ScriptedNotifier::install())
    , window_(std::make_unique<QWidget>())
{
    window_->setObjectName(QStringLiteral("WinMain"));
    window_->setFixedSize(kDesignWidth, kDesignHeight);
    builder_ = std::make_unique<ControlBuilder>(window_.get(), registry_, handlers_);
    builder_->build(windowLayout());
}

PageWindowHarness::~PageWindowHarness()
{
    // The controls may raise events while they are taken down; no handler runs by then.
    handlers_.clear();
    window_.reset();
    setNotifier(nullptr);
}

void PageWindowHarness::runOpenEvents()
{
    builder_->runOpenEvents();
}

void PageWindowHarness::freshNotes()
{
    notes_ = &ScriptedNotifier::install();
}

void PageWindowHarness::fillBankStores()
{
    QList<QStringList> rows;
    for (const MemoryTableRow &row : initialMemoryTable())
        rows.append(row.cells.mid(0, ColWrite));
    for (int bank = 0; bank < kBanks; ++bank) {
        ListBox *store = get<ListBox>(QStringLiteral("ListBackUp"), bank);
        // Every layout has the five bank lists: a harness without them tests no window.
        if (store == nullptr)
            std::abort();
        store->addRows(rows);
    }
}

QStringList PageWindowHarness::takeSent()
{
    QStringList frames;
    for (const QByteArray &frame : host_.sent)
        frames.append(QString::fromLatin1(frame.toHex(' ').toUpper()));
    host_.sent.clear();
    return frames;
}

} // namespace qb::test
