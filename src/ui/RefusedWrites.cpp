/*
 * Keeps a page's writes in a waiting list until the dispatch reports their ends, then sorts them
 * by outcome into lists that one message names. onEnd() matches an end to a waiting write, tells
 * the page's callback, and calls sayPass() once nothing waits. Answered writes with an id stay in
 * a short list of settled ones, where takeBack() can still find them if their answer is put in
 * doubt later. sayPass() empties the outcome lists as it reads them, so the next pass starts
 * afresh.
 */
#include "ui/RefusedWrites.h"

#include "link/AnswerPacing.h"
#include "link/ReplyDispatch.h"
#include "ui/Counted.h"
#include "ui/Outcomes.h"
#include "ui/PageHost.h"
#include "ui/TakenBackWords.h"

#include <QStringList>
#include <QTimer>

#include <algorithm>
#include <utility>

namespace qb {

namespace {

// Each name once, in the order of the writes.
QStringList namesOf(const QList<NamedWrite> &writes)
{
    // Writes named A, B, A give A, B, and the heading's singular or plural follows this count of
    // 2, not the 3 writes.
    QStringList names;
    for (const NamedWrite &write : writes) {
        if (!names.contains(write.name))
            names.append(write.name);
    }
    return names;
}

// "these values", "this register": what the lines below a heading are, in their number.
QString these(RefusedWrites::Names names, const QList<NamedWrite> &writes)
{
    const qsizetype count = namesOf(writes).size();
    return names == RefusedWrites::Names::Registers
               ? thisOrThese(count, QStringLiteral("register"), QStringLiteral("registers"))
               : thisOrThese(count, QStringLiteral("value"), QStringLiteral("values"));
}

// The heading, then the writes' names a line each.
QString part(const QString &heading, const QList<NamedWrite> &writes)
{
    return heading + QLatin1Char('\n') + namesOf(writes).join(QLatin1Char('\n'));
}

} // namespace

RefusedWrites::RefusedWrites(ReplyDispatch &dispatch, const QString &followerName, Names names,
                             Answered answered, QString page)
    : names_(names)
    , answered_(std::move(answered))
    , page_(std::move(page))
{
    dispatch.setEndFollower(followerName, [this](const RequestEnd &end) { return onEnd(end); });
}

void RefusedWrites::follow(const QList<Write> &writes)
{
    // Id 0 marks a write whose request id is unknown here, so onEnd() has to match it by its body.
    for (const Write &write : writes)
        waiting_.append({write, 0});
}

void RefusedWrites::queue(PageHost &host, const QList<Write> &writes)
{
    for (const Write &write : writes) {
        const RequestId id = host.queue(makeTrxFrame(write.body), {page_, write.name, 0, 0});
        waiting_.append({write, id});
    }
}

bool RefusedWrites::onEnd(const RequestEnd &end)
{
    // Handled first, because a write that can be taken back has already left waiting_ for
    // settled_.
    if (end.outcome == RequestOutcome::TakenBack)
        return takeBack(end);
    qsizetype index = -1;
    for (qsizetype i = 0; i < waiting_.size() && index < 0; ++i) {
        // Without the test for 0, an end without an id would match the first write followed by
        // body, whatever that body is.
        if (end.request.id != 0 && waiting_.at(i).id == end.request.id)
            index = i;
    }
    if (index < 0) {
        const QByteArray body = requestBody(end.frame);
        for (qsizetype i = 0; i < waiting_.size() && index < 0; ++i) {
            // Writes that have an id are passed over, so an equal body cannot end the wrong one.
            // Two followed writes with the same body take two ends, the earlier entry first.
            if (waiting_.at(i).id == 0 && waiting_.at(i).write.body == body)
                index = i;
        }
    }
    if (index < 0)
        return false;
    const Write write = waiting_.takeAt(index).write;
    // takeBack() searches by id alone, so an answered write without one is not kept. The oldest
    // entry makes room once the list holds kMaxInDoubt.
    if (end.outcome == RequestOutcome::Answered && end.request.id != 0) {
        if (settled_.size() >= AnswerPacing::kMaxInDoubt)
            settled_.removeFirst();
        settled_.append({write, end.request.id});
    }
    if (end.outcome == RequestOutcome::Refused)
        refused_.append(write);
    else if (end.outcome == RequestOutcome::NotAnswered) {
        // One stopped write is enough to word the whole group as stopped; sayPass() clears the
        // flag when it words that group.
        notSentStopped_ = notSentStopped_ || end.stopped;
        (end.neverSent      ? notSent_
         : end.cameLate     ? cameLate_
         : end.answeredLate ? answeredLate_
                            : notAnswered_)
            .append(write);
    }
    // Called before the check below: if the callback queues further writes here, waiting_ is not
    // empty and the message waits for their ends too.
    if (answered_)
        answered_(write, end.outcome);
    if (waiting_.isEmpty())
        sayPass();
    return true;
}

bool RefusedWrites::takeBack(const RequestEnd &end)
{
    const auto found =
        std::find_if(settled_.cbegin(), settled_.cend(),
                     [&end](const Waiting &settled) { return settled.id == end.request.id; });
    if (end.request.id == 0 || found == settled_.cend())
        return false;
    // Copied before the erase, which invalidates found.
    const Write write = found->write;
    settled_.erase(found);
    // The refusal that came one too many was this write's own answer: it is named refused.
    (end.refused ? refused_ : takenBack_).append(write);
    if (answered_)
        answered_(write, end.refused ? RequestOutcome::Refused : end.outcome);
    // The writes one answer too many takes back end together: said in one message from the
    // event loop, a refusal among them first, not after a long list of the writes in doubt.
    if (waiting_.isEmpty() && !std::exchange(takenBackPosted_, true))
        QTimer::singleShot(0, &posted_, [this] {
            // Cleared before the message so that a later take-back can post again. If writes have
            // been queued meanwhile, nothing is said here: the last of them to end calls
            // sayPass(), which names these too.
            takenBackPosted_ = false;
            if (waiting_.isEmpty())
                sayPass();
        });
    return true;
}

void RefusedWrites::sayPass()
{
    // Each list is moved out and left empty, so no write is named in two messages.
    const QList<Write> refused = std::exchange(refused_, {});
    const QList<Write> notAnswered = std::exchange(notAnswered_, {});
    const QList<Write> cameLate = std::exchange(cameLate_, {});
    const QList<Write> answeredLate = std::exchange(answeredLate_, {});
    const QList<Write> notSent = std::exchange(notSent_, {});
    const QList<Write> takenBack = std::exchange(takenBack_, {});
    QStringList parts;
    if (!refused.isEmpty())
        parts.append(part(QStringLiteral("Not written, the TRX refused ") + these(names_, refused) +
                              QLatin1Char(':'),
                          refused));
    if (!notAnswered.isEmpty())
        parts.append(part(QStringLiteral("Not known to be written, no answer from the TRX for ") +
                              these(names_, notAnswered) + QLatin1Char(':'),
                          notAnswered));
    if (!cameLate.isEmpty())
        parts.append(part(QStringLiteral("Not known to be written, ") + kCameLateWhy +
                              QStringLiteral(", for ") + these(names_, cameLate) + QLatin1Char(':'),
                          cameLate));
    if (!answeredLate.isEmpty())
        parts.append(part(QStringLiteral("Not known to be written, ") + kAnsweredLateWhy +
                              QStringLiteral(", for ") + these(names_, answeredLate) +
                              QLatin1Char(':'),
                          answeredLate));
    if (!notSent.isEmpty())
        parts.append(
            part((std::exchange(notSentStopped_, false) ? QStringLiteral("Not sent, stopped, ")
                                                        : QStringLiteral("Not sent, ")) +
                     these(names_, notSent) + QLatin1Char(':'),
                 notSent));
    if (!takenBack.isEmpty())
        parts.append(part(kTakenBackWritesHeading, takenBack));
    // A pass whose writes were all taken leaves no parts and says nothing.
    if (parts.isEmpty())
        return;
    tellOutcome(page_, parts.join(QStringLiteral("\n\n")), &posted_);
}

} // namespace qb
