#include "link/AnswerPacing.h"

#include "link/FrameParts.h"
#include "link/Request.h"

#include <algorithm>
#include <utility>

// AnswerPacing's part for a radio fallen silent on a line still there: what it was asked stays
// owed until a probe's own answer shows the line clear (lineKnownClear). It works on the pacing's
// own lists (the requests awaited, the answers owed and lost) in the order the radio answers, and
// has no state beside them but the flag lineUnclear_: it is the pacing's, in a file of its own.

namespace qb {

void AnswerPacing::giveUpSilent(Millis now)
{
    // Every request ends now, as when the line goes; but the radio may only be busy, and answers
    // what it was asked when it is back, in order: each answer owed is kept until the line is
    // known clear, nobody's (no end waits on it, none is said to have come late).
    for (const Awaited &awaited : std::exchange(awaited_, {})) {
        if (!awaited.wantsAnswer) {
            end(awaited, RequestOutcome::Answered);
            continue;
        }
        ++unanswered_;
        end(awaited, RequestOutcome::NotAnswered, awaited.inDoubt || awaited.again);
        oweUntilClear(awaited, now);
    }
    for (const Again &again : std::exchange(again_, {})) {
        ++unanswered_;
        ends_.append({again.request, again.frame, RequestOutcome::NotAnswered, {}, true});
    }
    for (Owed &owed : owed_) {
        owed.id = 0;
        owed.doubtOver = 0;
        owed.measurable = false;
        owed.untilClear = true;
        owed.until = std::max(owed.until, now + kSilenceMs + kLateAnswerMs);
    }
    lineUnclear_ = lineUnclear_ || !owed_.isEmpty();
    cameLate_.clear();
    lost_.hearNoMore();
    pace_.forget();
}

void AnswerPacing::oweUntilClear(const Awaited &awaited, Millis now)
{
    if (owed_.size() >= kMaxOwed)
        lose(owed_.takeFirst());
    // A radio back from its silence answers within its silence bound of the next ask, or is
    // silent again; its answer then times nothing.
    Owed owed{awaited.frame, awaited.read, now + kSilenceMs + kLateAnswerMs, awaited.sentAt,
              awaited.baud};
    owed.untilClear = true;
    owed_.append(owed);
}

bool AnswerPacing::probes(const QByteArray &frame, bool lost) const
{
    if (!isFrame(frame) || !isReadRequest(frame))
        return false;
    // Its answer is the read's body and data: whatever owes an answer beginning with that body,
    // or whose own body begins its answer, could take it.
    const QByteArrayView body = bodyOf(frame);
    const auto clashes = [&body](const QByteArray &other) {
        const QByteArrayView asked = bodyOf(other);
        return asked.startsWith(body) || body.startsWith(asked);
    };
    return std::none_of(owed_.cbegin(), owed_.cend(),
                        [&clashes](const Owed &owed) { return clashes(owed.frame); }) &&
           std::none_of(awaited_.cbegin(), awaited_.cend(),
                        [&clashes](const Awaited &awaited) { return clashes(awaited.frame); }) &&
           (!lost || std::none_of(lost_.cbegin(), lost_.cend(),
                                  [&clashes](const Lost &entry) { return clashes(entry.frame); }));
}

void AnswerPacing::sentProbe(const QByteArray &frame, int baud, Millis now, const Request &request)
{
    const qsizetype before = awaited_.size();
    sent(frame, baud, now, request);
    if (awaited_.size() > before)
        awaited_.last().probe = true;
}

} // namespace qb
