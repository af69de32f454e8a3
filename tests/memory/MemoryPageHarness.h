#pragma once
// The main window's controls with the memory page on them, for the page's tests: every layout
// table built through the builder, the page's handlers and the shell's editor bindings installed
// before the Open events run, then the memory part of the window's start-up (the hidden bank lists
// filled with empty channels, one title row per bank channel list, bank A on show). The link is
// a fake host that records what is queued; messages, beeps and questions go to a recorder.

#include "app/ControlBindings.h"
#include "memory/MemoryPage.h"
#include "support/FakePageHost.h"
#include "ui/ControlBuilder.h"
#include "ui/ControlRegistry.h"
#include "ui/HandlerTable.h"
#include "ui/ListBox.h"
#include "ui/Notifier.h"
#include "ui/WindowLayout.h"

#include <QByteArray>
#include <QComboBox>
#include <QCoreApplication>
#include <QList>
#include <QWidget>

#include <algorithm>
#include <deque>
#include <functional>
#include <memory>

namespace qb::test {

class RecordingNotifier final : public Notifier
{
public:
    QStringList messages;
    QStringList questions;
    int beeps = 0;
    std::deque<Answer> answers; // handed out in order; No when none is left

    // Modal boxes: a real box runs the event loop while it is open, so whatever was posted runs
    // inside it. With modal set, message() does the same, counts how deeply boxes nest (never
    // running the loop deeper than kNestingLimit, so a fault shows as a count, not as a stack
    // overflow) and calls whileOpen inside each box.
    static constexpr int kNestingLimit = 8;
    bool modal = false;
    int openBoxes = 0;
    int deepestNesting = 0;
    std::function<void()> whileOpen;

    void message(const QString &text) override
    {
        messages.append(text);
        if (!modal)
            return;
        ++openBoxes;
        deepestNesting = std::max(deepestNesting, openBoxes);
        if (openBoxes <= kNestingLimit) {
            if (whileOpen)
                whileOpen();
            QCoreApplication::processEvents();
        }
        --openBoxes;
    }
    void beep() override { ++beeps; }
    Answer askYesNo(const QString &text) override
    {
        questions.append(text);
        if (answers.empty())
            return Answer::No;
        const Answer answer = answers.front();
        answers.pop_front();
        return answer;
    }
    Answer askIgnoreAbort(const QString &) override { return Answer::Ignore; }
    QString openFileName(const QString &, const QString &) override { return {}; }
    QString saveFileName(const QString &, const QString &, const QString &) override { return {}; }
};

class MemoryPageHarness
{
public:
    MemoryPageHarness()
        : window_(std::make_unique<QWidget>())
    {
        auto notes = std::make_unique<RecordingNotifier>();
        notes_ = notes.get();
        setNotifier(std::move(notes));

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
    RecordingNotifier &notes() { return *notes_; }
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
    RecordingNotifier *notes_ = nullptr;
    std::unique_ptr<QWidget> window_;
    std::unique_ptr<MemoryPage> page_;
};

} // namespace qb::test
