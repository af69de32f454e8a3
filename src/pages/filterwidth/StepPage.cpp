/*
 * Shared base of the step pages: finds popups by name and element, and carries reads, writes and
 * defaults through one sequence. A read or write first needs an open port, then takes the mode
 * selection to restore and passes it with its bodies to batches_. A write calls writeMayGo first
 * and hands the selection it returns to queueWrite. Reads and successful loads mark the start
 * values as taken.
 */
#include "pages/filterwidth/StepPage.h"

#include "pages/NotWrittenMessage.h"
#include "pages/StartValuesQuestion.h"
#include "ui/ControlRegistry.h"
#include "ui/PageHost.h"
#include "ui/WindowState.h"

#include <QComboBox>

namespace qb {

StepPage::StepPage(PageHost &host, Page page, const QString &title, const QString &answersFollower)
    : host_(host)
    , page_(page)
    , title_(title)
    , batches_(host, title)
    , refusals_(host.replyDispatch(), answersFollower, RefusedWrites::Names::Values, {}, title)
    , live_(host)
{}

QComboBox *StepPage::popup(const QString &name, int element) const
{
    return host_.controls().get<QComboBox>(name, element);
}

// Gives -1 both for a missing popup and for one with no row selected.
int StepPage::row(const QString &name, int element) const
{
    const QComboBox *shown = popup(name, element);
    return shown ? shown->currentIndex() : -1;
}

void StepPage::resetRows(const QString &name, const std::array<int, kSettingsElements> &rows) const
{
    // Elements count from 1 and the array from 0: element 1 takes rows[0]. Missing popups are
    // skipped.
    for (int e = 1; e <= kSettingsElements; ++e) {
        if (QComboBox *reset = popup(name, e))
            reset->setCurrentIndex(rows[std::size_t(e - 1)]);
    }
}

void StepPage::takeStartValues() const
{
    host_.state().startValues.taken(page_);
}

void StepPage::queueRead(
    const std::function<QList<QByteArray>(const ModeSelection &restore)> &bodies)
{
    if (!host_.openPort())
        return;
    // The selection is fetched before the bodies are built, because bodies takes it as its
    // argument.
    const ModeSelection restore = selectionToRestore(host_);
    takeStartValues();
    batches_.queue(StepBatches::Kind::Read, bodies(restore), restore);
}

std::optional<ModeSelection> StepPage::writeMayGo() const
{
    if (!host_.openPort())
        return std::nullopt;
    // Asked only once the port is open; a refusal ends the write before anything is queued.
    if (!mayWriteStartValues(host_, page_))
        return std::nullopt;
    return selectionToRestore(host_);
}

void StepPage::queueWrite(const QList<QByteArray> &bodies, const QList<NamedWrite> &answered,
                          const QStringList &notSent, const ModeSelection &restore,
                          std::function<void()> queued)
{
    pages::tellNotWritten(title_, notSent);
    // The callback owns copies of answered and queued, and follows the answers before it runs
    // queued.
    batches_.queue(StepBatches::Kind::Write, bodies, restore,
                   [this, answered, queued = std::move(queued)] {
                       refusals_.follow(answered);
                       queued();
                   });
}

void StepPage::saveDefaults(std::span<const StoredControl> rows,
                            const pages::DefaultsPass::Page &pass) const
{
    pages::DefaultsPass::save(rows, host_.controls(), pass);
}

void StepPage::loadDefaults(std::span<const StoredControl> rows,
                            const pages::DefaultsPass::Page &pass) const
{
    // A load that reports failure leaves the start values' state unchanged.
    if (pages::DefaultsPass::load(rows, host_.controls(), pass))
        takeStartValues();
}

} // namespace qb
