#pragma once
// The part the "Filter Width" and "AGC Time" pages have in common: both read and write in step
// batches (StepBatches.h) that walk the radio through the page's mode rows and select
// again what the user had, both follow their reads (StepReads.h), their selections
// (StepSelections.h) and their writes to their ends, and both keep twelve popups whose "Reset"
// rows and stored keys are theirs. What sets a page apart stays in the page: its controls and
// their rules, its bodies, what its write leaves the window's selection at, and its defaults.

#include "pages/common/DefaultsPass.h"
#include "pages/common/StoredControl.h"
#include "pages/steps/StepBatches.h"
#include "pages/steps/StepReads.h"
#include "pages/steps/StepSelections.h"
#include "pages/steps/StepWrite.h"
#include "replies/LiveContext.h"
#include "ui/PageTabs.h"
#include "ui/RefusedWrites.h"
#include "ui/Subsystem.h"

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>

#include <array>
#include <functional>
#include <optional>
#include <span>

class QComboBox;
class QWidget;

namespace qb {

class PageHost;

// "Save Default" and "Load Default" of a step page: its stored rows, every key of which a load
// reads and checks before any control changes (DefaultsPass::Keys::AllFirst).
struct StepDefaults
{
    std::span<const StoredControl> rows;
    // Whether the controls raise their change signals as a load sets them, and the page's rules
    // between controls, run once they all are.
    pages::DefaultsPass::Signals controlSignals = pages::DefaultsPass::Signals::Raised;
    std::function<void()> afterApply{};
};

class StepPage : public Subsystem
{
protected:
    // title: the page's name in its requests and messages; answersFollower: the follower of the
    // writes' ends in the reply dispatch; defaults: what "Save Default" and "Load Default" keep.
    // The page then registers its handlers and, after them, its decoders (which work with
    // live()).
    StepPage(PageHost &host, Page page, const QString &title, const QString &answersFollower,
             StepDefaults defaults);

    PageHost &host() const { return host_; }
    const replies::LiveContext &live() const { return live_; }
    // What the page's decoders take the answers to its reads through.
    StepReads &reads() { return reads_; }

    // The controls that show a key's value; none for a key the page has no control of.
    virtual QList<QWidget *> controlsOf(int key) const = 0;
    // How the page's message names a read: by its value (valueName) unless the page says more.
    virtual QString readName(const BatchStep &step) const;

    // The row element `element` of the popup array `name` shows (-1: none, or no popup).
    int row(const QString &name, int element) const;
    // "Reset" of the page's popups: element e takes rows[e - 1], also one left unread.
    void resetRows(const QString &name, const std::array<int, kSettingsElements> &rows) const;
    // The page's values are the user's from then on.
    void takeStartValues() const;

    // "Read from TRX": when the port opens, the read's bodies for the selection to restore.
    void queueRead(const std::function<QList<QByteArray>(const ModeSelection &restore)> &bodies);
    // The selection a "Write to TRX" restores at its end; nothing when the port does not open or
    // the user keeps the start values from the radio.
    std::optional<ModeSelection> writeMayGo() const;
    // Names the values left out (those the radio cannot take, and those never read from it),
    // queues the write's bodies and, once they are queued, follows the answered ones and the
    // selections they are made under to their ends and runs `queued`.
    void queueWrite(const StepWrite &write, const ModeSelection &restore,
                    std::function<void()> queued);

    // "Save Default" and "Load Default" of the page's stored rows.
    void saveDefaults() const;
    void loadDefaults() const;

private:
    // Queues a read not answered in time again, with the selections it was read under (bodies,
    // the read last), as a batch that restores the selection in force; answers the read's
    // request, 0 when the selection to restore is not known.
    RequestId queueReadAgain(const QList<QByteArray> &bodies);
    // The writes made under a selection the radio did not take: those it then took (FB) went to
    // another element, and are named once the batches' selections and those writes have all
    // ended. The refused and the unanswered are named as such (RefusedWrites).
    void writtenElsewhere(const QList<QueuedStep> &under, const QString &why);
    bool writeEnded(const RequestEnd &end);
    void sayWrittenElsewhere();

    PageHost &host_;
    Page page_;
    QString title_;
    pages::DefaultsPass::Page defaultsPass_;
    std::span<const StoredControl> storedRows_;
    StepBatches batches_;
    RefusedWrites refusals_;
    StepReads reads_;
    StepSelections selections_;
    replies::LiveContext live_;
    // The writes made under a selection the radio did not take, not ended yet: their lines.
    QHash<RequestId, QString> underFailedSelection_;
    QStringList writtenElsewhere_;
    // Messages waiting for the event loop go with the page.
    QObject posted_;
};

} // namespace qb
