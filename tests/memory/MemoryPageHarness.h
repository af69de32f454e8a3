#pragma once
// The main window's controls with the memory page on them, for the page's tests: every layout
// table built through the builder, the page's handlers and the shell's editor bindings installed
// before the Open events run, then the memory part of the window's start-up (the hidden bank lists
// filled with empty channels, one title row per bank channel list, bank A on show). The link is
// a fake host that records what is queued; messages, beeps and questions go to the scripted
// notifier.

#include "app/ControlBindings.h"
#include "memory/MemoryPage.h"
#include "support/FakePageHost.h"
#include "support/ScriptedNotifier.h"
#include "ui/ControlBuilder.h"
#include "ui/ControlRegistry.h"
#include "ui/HandlerTable.h"
#include "ui/ListBox.h"
#include "ui/Notifier.h"
#include "ui/WindowLayout.h"

#include <QByteArray>
#include <QComboBox>
#include <QList>
#include <QWidget>

#include <memory>

namespace qb::test {

class MemoryPageHarness
{
public:
    MemoryPageHarness()
        : window_(std::make_unique<QWidget>())
    {
        notes_ = &ScriptedNotifier::install();

        window_->setObjectName(QStringLiteral("WinMain"));
        window_->setFixedSize(kDesignWidth, kDesignHeight);
        ControlBuilder builder(window_.get(), registry_, handlers_);
        builder.build(windowLayout());
        page_ = std::make_unique<MemoryPage>(host_);
        SetupBindings(registry_);
        builder.runOpenEvents();

        // Start-up: empty banks, the bank lists' titles, bank A on show.
        for (int bank = 0; bank < kBanks; ++bank) {
            ListBox *store = backUp(bank);
            for (int row = 0; row < kMemoryRows; ++row) {
                store->addRow(QString::number(row));
                store->setCell(row, 1, QStringLiteral("Blank"));
            }
            QComboBox *channels = registry_.get<QComboBox>(QStringLiteral("PopBankMem"), bank + 1);
            channels->clear();
            channels->addItem(QStringLiteral("Bank ") + QChar(u'A' + bank));
            channels->setCurrentIndex(0);
        }
        host_.bank = 0;
    }

    ~MemoryPageHarness()
    {
        page_.reset();
        window_.reset();
        setNotifier(nullptr);
    }

    MemoryPage &page() { return *page_; }
    FakePageHost &host() { return host_; }
    ScriptedNotifier &notes() { return *notes_; }
    ControlRegistry &registry() { return registry_; }
    HandlerTable &handlers() { return handlers_; }
    QWidget &window() { return *window_; }

    template<class T>
    T *get(const QString &name, int index = kNoIndex) const
    {
        return registry_.get<T>(name, index);
    }
    ListBox *list() const { return get<ListBox>(QStringLiteral("ListMem")); }
    ListBox *backUp(int bank) const { return get<ListBox>(QStringLiteral("ListBackUp"), bank); }
    QComboBox *combo(const QString &name, int index = kNoIndex) const
    {
        return get<QComboBox>(name, index);
    }

private:
    ControlRegistry registry_;
    HandlerTable handlers_;
    FakePageHost host_{registry_, handlers_};
    ScriptedNotifier *notes_ = nullptr;
    std::unique_ptr<QWidget> window_;
    std::unique_ptr<MemoryPage> page_;
};

} // namespace qb::test
