/*
 * Turns the button presses of a step page into batches of frames and follows each batch until its
 * requests have ended. A read or write first asks what selection to return to, builds its bodies
 * around that, and hands both to batches_; the callback given along then passes the queued
 * requests to the followers. When a selection fails, the reads made under it are given up, while
 * the writes are set aside until their own ends tell whether the radio took them. The two lists of
 * such writes are shared by the handlers at the end, which gather them into one message.
 */
#include "pages/steps/StepPage.h"

#include "civ/Commands.h"
#include "link/ReplyDispatch.h"
#include "pages/common/NotWrittenMessage.h"
#include "ui/ControlRegistry.h"
#include "ui/Notifier.h"
#include "ui/Outcomes.h"
#include "ui/PageHost.h"
#include "ui/UnreadMark.h"
#include "ui/WindowState.h"

#include <QComboBox>
#include <QTimer>

#include <utility>

namespace qb {

// The members depend on their order of declaration: only afterApply is moved out of defaults, so
// rows is still good for storedRows_. Several of the callbacks reach virtual methods of the
// derived page, so none of them may run before that page is constructed.
StepPage::StepPage(PageHost &host, Page page, const QString &title, const QString &answersFollower,
                   StepDefaults defaults)
    : host_(host)
    , page_(page)
    , title_(title)
    , defaultsPass_{.keys = pages::DefaultsPass::Keys::AllFirst,
                    .name = title,
                    .controlSignals = defaults.controlSignals,
                    .afterApply = std::move(defaults.afterApply)}
    , storedRows_(defaults.rows)
    , batches_(host, title)
    , refusals_(host.replyDispatch(), answersFollower, RefusedWrites::Names::Values, {}, title)
    , reads_(
          host, answersFollower + QStringLiteral("Reads"), title,
          [this](int key) { return controlsOf(key); },
          [this](const BatchStep &step) { return readName(step); },
          [this](const QList<QByteArray> &bodies) { return queueReadAgain(bodies); })
    , selections_(host.replyDispatch(), answersFollower + QStringLiteral("Selections"),
                  [this] { sayWrittenElsewhere(); })
    , live_(host, host.livePage())
{
    // Set here and not in the initializer list because reads_ is constructed after batches_.
    batches_.setLeft(
        [this](const QList<int> &keys, const QString &why) { reads_.leaveUnread(keys, why); });
    host.replyDispatch().setEndFollower(answersFollower + QStringLiteral("Elsewhere"),
                                        [this](const RequestEnd &end) { return writeEnded(end); });
}

QString StepPage::readName(const BatchStep &step) const
{
    return valueName(step.value, step.element);
}

int StepPage::row(const QString &name, int element) const
{
    const QComboBox *shown = host_.controls().get<QComboBox>(name, element);
    return shown ? shown->currentIndex() : -1;
}

// Element 1 takes rows[0] and element 12 takes rows[11]; an element without a popup is passed
// over.
void StepPage::resetRows(const QString &name, const std::array<int, kSettingsElements> &rows) const
{
    for (int e = 1; e <= kSettingsElements; ++e) {
        if (QComboBox *reset = host_.controls().get<QComboBox>(name, e)) {
            // The row "Reset" gives counts as set, also where it is the one shown already.
            clearUnread(*reset);
            reset->setCurrentIndex(rows[std::size_t(e - 1)]);
        }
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
    // Asked before the batch is queued, since queueing notes the batch for later calls. The same
    // value builds the closing frames and goes to batches_, so what is sent and what is noted
    // agree.
    const ModeSelection restore = selectionToRestore(host_);
    takeStartValues();
    batches_.queue(
        StepBatches::Kind::Read, bodies(restore), restore, [this](const QList<QueuedStep> &queued) {
            // The reads are followed before the selections, whose failure hands some of them back
            // to be given up.
            reads_.follow(queued);
            // What was read under a selection the radio did not take is another
            // element's value: it is given up, and the batch goes on.
            selections_.follow(queued, [this](const QList<QueuedStep> &under, const QString &why) {
                reads_.giveUp(under, why);
            });
        });
}

RequestId StepPage::queueReadAgain(const QList<QByteArray> &bodies)
{
    // Selected as it was, read, and the selection its batch closed with restored: what the
    // batch restores is the closing selection later batches take as theirs.
    ModeSelection restore;
    bool closed = false;
    for (const QByteArray &body : bodies) {
        if (const auto mode = civ::parseReply(civ::Cmd::SetOperatingMode, body)) {
            // This clears the AGC speed too, so a closing speed counts only when it comes after
            // the closing mode.
            restore = {int(mode->number), mode->second, 0};
        } else if (const auto speed = civ::parseReply(civ::Cmd::AgcSpeed, body)) {
            restore.agc = int(speed->number);
        } else {
            closed = true; // the read: what follows closes the batch
            // Drops the selections the read was made under. With mode 3 filter 2, the read, then
            // mode 1 filter 1, the result is {1, 1, 0}; a list that ends with the read leaves all
            // zeros.
            restore = {};
        }
    }
    // Mode 0 with a filter of 1 or more is a selection like any other, so only both at zero stop
    // the read.
    if (!closed || (restore.mode == 0 && restore.filter == 0))
        return 0;
    RequestId read = 0;
    batches_.queue(
        StepBatches::Kind::Read, bodies, restore, [this, &read](const QList<QueuedStep> &queued) {
            for (const QueuedStep &step : queued) {
                if (step.step.role == BatchStep::Role::Read)
                    read = step.id;
            }
            selections_.follow(queued, [this](const QList<QueuedStep> &under, const QString &why) {
                reads_.giveUp(under, why);
            });
        });
    return read;
}

std::optional<ModeSelection> StepPage::writeMayGo() const
{
    if (!host_.openPort())
        return std::nullopt;
    // Reached only with the port open, so a port that fails to open ends the write before the
    // start values matter.
    if (!host_.mayWriteStartValues(page_))
        return std::nullopt;
    return selectionToRestore(host_);
}

void StepPage::queueWrite(const StepWrite &write, const ModeSelection &restore,
                          std::function<void()> queued)
{
    pages::tellNotWritten(title_, write.notSent, write.unread);
    // The answered list is copied into the callback because a held batch runs it later, when
    // `write` may be gone. `queued` is called without a check and must not be empty.
    batches_.queue(StepBatches::Kind::Write, write.bodies, restore,
                   [this, answered = write.answered,
                    queued = std::move(queued)](const QList<QueuedStep> &steps) {
                       refusals_.follow(answered);
                       selections_.follow(
                           steps, [this](const QList<QueuedStep> &under, const QString &why) {
                               writtenElsewhere(under, why);
                           });
                       queued();
                   });
}

void StepPage::writtenElsewhere(const QList<QueuedStep> &under, const QString &why)
{
    for (const QueuedStep &queued : under) {
        if (queued.step.role == BatchStep::Role::Write && queued.id != 0)
            underFailedSelection_.insert(queued.id,
                                         valueName(queued.step.value, queued.step.element) +
                                             QStringLiteral(": ") + why);
    }
}

bool StepPage::writeEnded(const RequestEnd &end)
{
    const auto found = underFailedSelection_.constFind(end.request.id);
    if (end.request.id == 0 || found == underFailedSelection_.cend())
        return false;
    // The line is copied before the erase below, which invalidates the iterator. Any other outcome
    // just drops it.
    if (end.outcome == RequestOutcome::Answered)
        writtenElsewhere_.append(*found);
    // Must come before the call below, which stays silent while this hash holds anything;
    // otherwise the last write to end would block its own message.
    underFailedSelection_.erase(found);
    sayWrittenElsewhere();
    // RefusedWrites names the write if the radio refused it or did not answer.
    return false;
}

// Called when a write ends and also from selections_, as either may be the last to finish. With
// three writes under a failed selection, two answered and one refused, the message comes after the
// third and names two.
void StepPage::sayWrittenElsewhere()
{
    if (writtenElsewhere_.isEmpty() || !underFailedSelection_.isEmpty() ||
        selections_.waiting() > 0)
        return;
    // The radio may have taken them (FB) for the element it was on: that one's answer names
    // nothing wrong.
    const QString text = title_ +
                         QStringLiteral(": not known to be written where meant, the TRX did not "
                                        "select their place first (write them again):\n") +
                         std::exchange(writtenElsewhere_, {}).join(QLatin1Char('\n'));
    tellOutcome(title_, text, &posted_);
}

void StepPage::saveDefaults() const
{
    pages::DefaultsPass::save(storedRows_, host_.controls(), defaultsPass_);
}

void StepPage::loadDefaults() const
{
    // The start values count as taken only when the load reports success.
    if (pages::DefaultsPass::load(storedRows_, host_.controls(), defaultsPass_))
        takeStartValues();
}

} // namespace qb
