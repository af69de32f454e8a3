/*
 * Ties the marks on a page's controls to what became of the reads behind them. follow() hands each
 * keyed read to reads_ and keeps in askWith_ the bodies needed to ask it again; the end follower
 * drops those bodies for ends other than silence. leave() records the reason in why_ and marks the
 * key's controls, and show() clears them, then uses why_ to restore marks that set() took off
 * others.
 */
#include "pages/steps/StepReads.h"

#include "link/ReplyDispatch.h"
#include "ui/AnswerWords.h"
#include "ui/PageHost.h"
#include "ui/UnreadMark.h"

#include <QComboBox>
#include <QPointer>
#include <QWidget>

#include <utility>

namespace qb {

StepReads::StepReads(PageHost &host, const QString &followerName, const QString &page,
                     Controls controls, Name name, AskAgain askAgain)
    : controls_(std::move(controls))
    , name_(std::move(name))
    , askAgain_(std::move(askAgain))
    , reads_(
          host, followerName, page, [this](int key, const QString &why) { leave(key, why); },
          [this](const RequestEnd &given) -> RequestId {
              // take() removes the entry, so one request id yields its bodies only once; with none
              // left, as after giveUp(), the result is 0 and nothing is queued here.
              const QList<QByteArray> bodies = askWith_.take(given.request.id);
              return bodies.isEmpty() || !askAgain_ ? 0 : askAgain_(bodies);
          })
{
    host.replyDispatch().setEndFollower(followerName + QStringLiteral("GivenUp"),
                                        [this](const RequestEnd &end) {
                                            // Only a read the radio let pass in silence is asked
                                            // again: not one it answered otherwise (its bytes
                                            // without a value), refused, or that never went.
                                            if (end.outcome != RequestOutcome::NotAnswered ||
                                                end.neverSent || !end.cameInstead.isEmpty())
                                                askWith_.remove(end.request.id);
                                            return givenUp_.remove(end.request.id);
                                        });
}

void StepReads::follow(const QList<QueuedStep> &queued)
{
    // The batch's closing selection, which a read asked again restores too.
    QList<QByteArray> closing;
    // Walks back over the trailing selections and stops at the first other step: of mode, speed,
    // read, mode, speed it collects the last two, and prepending keeps their queued order.
    for (qsizetype i = queued.size() - 1; i >= 0; --i) {
        const BatchStep::Role role = queued.at(i).step.role;
        if (role != BatchStep::Role::SelectMode && role != BatchStep::Role::SelectSpeed)
            break;
        closing.prepend(queued.at(i).body);
    }
    for (const QueuedStep &queuedStep : queued) {
        const BatchStep &step = queuedStep.step;
        if (step.role != BatchStep::Role::Read || step.key() < 0 || queuedStep.id == 0)
            continue;
        QList<QByteArray> bodies;
        // Both are indexes into queued, and one outside it, such as a negative one, adds no body.
        // The mode goes before the speed, then the read.
        for (const qsizetype select : {step.modeSelect, step.speedSelect}) {
            if (select >= 0 && select < queued.size())
                bodies.append(queued.at(select).body);
        }
        bodies.append(queuedStep.body);
        askWith_.insert(queuedStep.id, bodies + closing);
        reads_.follow(queuedStep.id, step.key(), name_(step), true);
    }
}

void StepReads::giveUp(const QList<QueuedStep> &steps, const QString &why)
{
    QList<RequestId> ids;
    for (const QueuedStep &queuedStep : steps) {
        if (queuedStep.step.role == BatchStep::Role::Read && queuedStep.id != 0)
            ids.append(queuedStep.id);
    }
    // Without its bodies a given-up read cannot be asked again: the callback handed to reads_
    // finds none and returns 0.
    for (const RequestId id : ids)
        askWith_.remove(id);
    if (reads_.giveUp(ids, why) > 0)
        givenUp_.unite(QSet<RequestId>(ids.cbegin(), ids.cend()));
}

void StepReads::leaveUnread(const QList<int> &keys, const QString &why)
{
    for (const int key : keys)
        leave(key, why);
}

void StepReads::notTaken(int key, const QByteArray &body)
{
    // A value's answer is the command's two bytes and the value's one, which names the value a
    // popup of the value has no row for.
    constexpr qsizetype kCommandBytes = 2;
    constexpr qsizetype kValueBytes = 1;
    // Only a body of 2 + 1 = 3 bytes passes; one of 5 is described as 3 value bytes where 1 is
    // expected. Past this check, slicing off the command leaves exactly the value's byte.
    if (body.size() != kCommandBytes + kValueBytes) {
        reads_.notTaken(key, answerLengthWhy(body.size() - kCommandBytes, kValueBytes));
        return;
    }
    QStringList rows;
    for (QWidget *control : controls_(key)) {
        if (const auto *popup = qobject_cast<QComboBox *>(control); popup && rows.isEmpty()) {
            for (int i = 0; i < popup->count(); ++i)
                rows.append(popup->itemText(i));
        }
    }
    reads_.notTaken(key, noRowWhy(QByteArrayView(body).sliced(kCommandBytes), rows));
}

void StepReads::show(int key, const std::function<void()> &set)
{
    // set() may change controls of other keys, so their marks and reasons are noted before it
    // runs. A QPointer turns null if its control is destroyed meanwhile, and the last loop then
    // skips it.
    QList<std::pair<QPointer<QWidget>, QString>> keep;
    for (auto it = why_.begin(); it != why_.end();) {
        bool marked = false;
        for (QWidget *control : controls_(it.key())) {
            if (!isUnread(control))
                continue;
            marked = true;
            if (it.key() != key)
                keep.append({control, it.value()});
        }
        // A mark the user, a file or "Reset" took off is gone for good.
        it = marked ? std::next(it) : why_.erase(it);
    }
    why_.remove(key);
    for (QWidget *control : controls_(key)) {
        if (control)
            clearUnread(*control);
    }
    set();
    for (const auto &[control, why] : keep) {
        if (control && !isUnread(control))
            markUnread(*control, why);
    }
}

void StepReads::leave(int key, const QString &why)
{
    // insert() replaces an earlier reason for the same key, so a later re-marking uses the newest
    // one.
    why_.insert(key, why);
    for (QWidget *control : controls_(key)) {
        if (control)
            markUnread(*control, why);
    }
}

} // namespace qb
