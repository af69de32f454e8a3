/*
 * Tells a page which reads and writes were made under a selection the radio did not take. follow()
 * groups those steps by selection and stores each group in waiting_ under the selection's request
 * id. onEnd(), registered by the constructor, takes the group out when that request ends and calls
 * notTaken unless it was answered.
 */
#include "pages/steps/StepSelections.h"

#include "link/ReplyDispatch.h"
#include "ui/AnswerWords.h"

#include <utility>

namespace qb {

StepSelections::StepSelections(ReplyDispatch &dispatch, const QString &followerName,
                               std::function<void()> allEnded)
    : allEnded_(std::move(allEnded))
{
    dispatch.setEndFollower(followerName, [this](const RequestEnd &end) { return onEnd(end); });
}

void StepSelections::follow(const QList<QueuedStep> &queued, const NotTaken &notTaken)
{
    QHash<qsizetype, Selection> selections;
    for (const QueuedStep &queuedStep : queued) {
        const BatchStep &step = queuedStep.step;
        if (step.role != BatchStep::Role::Read && step.role != BatchStep::Role::Write)
            continue;
        for (const qsizetype select : {step.modeSelect, step.speedSelect}) {
            if (select < 0 || select >= queued.size() || queued.at(select).id == 0 ||
                queued.at(select).step.quiet)
                continue;
            // The first step under a selection creates its entry and later ones join it: two reads
            // with modeSelect 0 share one group.
            Selection &selection = selections[select];
            selection.ofSpeed = queued.at(select).step.role == BatchStep::Role::SelectSpeed;
            selection.under.append(queuedStep);
        }
    }
    for (auto it = selections.begin(); it != selections.end(); ++it) {
        it->notTaken = notTaken;
        waiting_.insert(queued.at(it.key()).id, std::move(*it));
    }
}

bool StepSelections::onEnd(const RequestEnd &end)
{
    const auto found = waiting_.find(end.request.id);
    if (end.request.id == 0 || found == waiting_.end())
        return false;
    // Moved out and erased before the callback runs, so a notTaken that calls follow() cannot
    // disturb this entry, and selections it adds hold back allEnded_ below.
    const Selection selection = std::move(*found);
    waiting_.erase(found);
    if (end.outcome != RequestOutcome::Answered && selection.notTaken) {
        const QString what = selection.ofSpeed ? QStringLiteral("AGC speed not selected")
                                               : QStringLiteral("mode not selected");
        selection.notTaken(selection.under, what + QStringLiteral(", ") +
                                                (end.outcome == RequestOutcome::Refused
                                                     ? QStringLiteral("the TRX refused it")
                                                     : unansweredWhy(end)));
    }
    if (waiting_.isEmpty() && allEnded_)
        allEnded_();
    return true;
}

} // namespace qb
