#include "link/TransceiverLink.h"

#include "civ/Commands.h"

#include <utility>

// What holds the window's next frame back though the line is free: a line not known clear after
// the radio's silence (a probe goes first), and a keyed radio its frame would move.

namespace qb {

bool TransceiverLink::probeLine(Turn turn)
{
    // Only when something is to go: a line nobody uses need not be clear. An unkey goes first
    // all the same; should it get an answer owed, it is in doubt and asked again as any other.
    if (toSend_.isEmpty() || toSend_.held() || toSend_.firstWaiting() > 0)
        return false;
    if (pacing_.lineKnownClear())
        return false;
    // The window's frame goes after it, at once.
    tickOwed_ = tickOwed_ || turn != Turn::LineFree;
    const std::optional<TrxFrame> probe = silence_.probe(
        [this](const TrxFrame &read, bool lost) { return pacing_.probes(read, lost); });
    // Every read the radio answers could be an answer still owed: nothing goes until one is owed
    // no longer.
    if (!probe)
        return true;
    batchGoesOn();
    write(*probe, SilenceWatch::probeRequest(), false);
    return true;
}

bool TransceiverLink::waitsForUnkey(Turn turn)
{
    KeyedHold::Verdict verdict = keyedHold_.verdict(toSend_);
    if (verdict == KeyedHold::Verdict::PutsBackFirst) {
        // Caught with the radio moved: what it would still do under the move is left out, and
        // the radio put back at once.
        for (const SendQueue::Queued &queued :
             toSend_.takeWindowFront(keyedHold_.beforePutBack(toSend_)))
            endUnsent(queued, Unsent::Keyed);
        showWaitingCount();
        verdict = keyedHold_.verdict(toSend_);
    }
    const bool waits = verdict == KeyedHold::Verdict::Waits;
    const CommandId waiting = waits ? toSend_.requests().first().command : 0;
    if (std::exchange(waitingForUnkey_, waiting) != waiting)
        showProgress();
    // A key seen only by the transmit-state read ends without a word on the line: the state is
    // read again, as the link's own request, while the window waits on it.
    if (waits && turn != Turn::LineFree && !toSend_.untimedWaiting() &&
        keyedHold_.askDue(nowMs_())) {
        write(makeTrxFrame(civ::readBody(civ::Cmd::Transmit)), Request{KeyedHold::kAskId, {}, 0},
              false);
    }
    return waits;
}

} // namespace qb
