#include "link/SendGates.h"

#include "civ/Commands.h"

#include <algorithm>
#include <utility>

namespace qb {

bool SendGates::probeDue() const
{
    // Only when something is to go: a line nobody uses need not be clear. An unkey goes first
    // all the same; should it get an answer owed, it is in doubt and asked again as any other.
    if (toSend_.isEmpty() || toSend_.held() || toSend_.firstWaiting() > 0)
        return false;
    return !pacing_.lineKnownClear();
}

void SendGates::probe()
{
    const std::optional<TrxFrame> probe = silence_.probe(
        [this](const TrxFrame &read, bool lost) { return pacing_.probes(read, lost); });
    // Every read the radio answers could be an answer still owed: nothing goes until one is owed
    // no longer.
    if (!probe)
        return;
    link_.batchGoesOn();
    link_.sendOwn(*probe, SilenceWatch::probeRequest());
}

bool SendGates::turnBeforeAsking()
{
    // Nothing goes between a frame of the window and the one it leads.
    if (!pacing_.asksAgainFirst() || toSend_.windowLed()) {
        roundBeforeAsking_.reset();
        return false;
    }
    const QList<SendQueue::Queued> &turns = toSend_.turnsWaiting();
    if (!roundBeforeAsking_)
        roundBeforeAsking_ = turns.isEmpty() ? 0 : turns.last().request.id;
    const RequestId last = *roundBeforeAsking_;
    // A client's frame its last one led (a width read under the mode read) is part of its turn.
    const bool waits =
        !turns.isEmpty() &&
        (turns.first().request.purpose.followsLead ||
         std::any_of(turns.cbegin(), turns.cend(), [last](const SendQueue::Queued &turn) {
             return last != 0 && turn.request.id == last;
         }));
    // The asking goes now: the next one looks at the turns waiting then.
    if (!waits)
        roundBeforeAsking_.reset();
    return waits;
}

bool SendGates::waitsForUnkey(bool ticked)
{
    KeyedHold::Verdict verdict = keyedHold_.verdict(toSend_);
    if (verdict == KeyedHold::Verdict::PutsBackFirst) {
        // Caught with the radio moved: what it would still do under the move is left out, and
        // the radio put back at once.
        for (const SendQueue::Queued &queued :
             toSend_.takeWindowFront(keyedHold_.beforePutBack(toSend_)))
            link_.endKeyed(queued);
        link_.showWaitingCount();
        verdict = keyedHold_.verdict(toSend_);
    }
    const bool waits = verdict == KeyedHold::Verdict::Waits;
    const CommandId waiting = waits ? toSend_.requests().first().command : 0;
    if (std::exchange(waitingForUnkey_, waiting) != waiting)
        link_.showProgress();
    // A key seen only by the transmit-state read ends without a word on the line: the state is
    // read again, as the link's own request, while the window waits on it.
    if (waits && ticked && !toSend_.untimedWaiting() && keyedHold_.askDue(nowMs_())) {
        link_.sendOwn(makeTrxFrame(civ::readBody(civ::Cmd::Transmit)),
                      Request{KeyedHold::kAskId, {}, 0});
    }
    return waits;
}

} // namespace qb
