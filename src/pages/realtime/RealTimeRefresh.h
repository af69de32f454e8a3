#pragma once
// The "Real Time" page's own reads: the whole state when the page is chosen or "Reload" is
// pressed (RealInit), the refresh of the attenuator, preamplifier, tuner and transmit state
// every 1.5 s, and the S-meter poll every 0.5 s.
//
// The periodic reads are not queued while the link is down, nor while the same read is still
// waiting to be sent: a slow or absent link never makes the queue grow behind the timers.

#include "replies/LiveContext.h"

namespace qb::realtime {
class StateReadFollower;
}

namespace qb::realtime {

class RealTimeRefresh
{
public:
    // The state read goes through stateRead, which follows it to its ends.
    RealTimeRefresh(const replies::LiveContext &context, StateReadFollower &stateRead);

    // Clears the memory read-outs, puts the page's memory selection (and StaticMemNr) at bank A
    // channel 1 and, when the link can be opened, selects VFO mode, split off, VFO A, bank A
    // channel 1 on the radio, shows "VFO A" with "Scan Sel." out of use, and queues the reads of
    // its live state, followed: what is not answered is shown unread and asked again. While
    // clients are on the control port and the program holds the VFO, it shows that VFO and reads
    // the split instead of selecting VFO A and split off (VfoStart::Keep).
    void RealInit();
    // "Reload": RealInit, then "Show more Controls" unticked (its handler closes the rows).
    void PushReload_Action();
    // TimerReal: the offset slider back to its centre, then the four state reads.
    void TimerReal_Action();
    // TimerSMeter: the S-meter read.
    void TimerSMeter_Action();

private:
    const replies::LiveContext &ctx_;
    StateReadFollower &stateRead_;
};

} // namespace qb::realtime
