#pragma once
// A VFO another program of the station chose through the control port shows on the page once
// the radio took it (FB), as the page's own VFO buttons show theirs: StaticVFO names the VFO,
// the memory texts go, and the frequency and mode are marked unread and read again, so the
// display never shows one VFO's frequency under the other's name and the tuning controls, which
// read the frequency first while it is unread, never retune the VFO the page does not show.
// A split another program set shows by SplitSetElsewhere.h.
//
// The page's own frames name no page (RealTimePage::queueBodies); another's name theirs, so only
// someone else's choice arrives here. A choice the radio refused or did not answer changes
// nothing shown.

#include "link/Request.h"
#include "replies/LiveContext.h"

namespace qb {
class PageHost;
}

namespace qb::realtime {

class StateReadFollower;

// Why the frequency and mode are marked while the other VFO's are read.
inline const QString kVfoChangedWhy =
    QStringLiteral("another program chose the other VFO; not read yet");

class VfoSetElsewhere
{
public:
    // Follows the ends of requests through the host's reply dispatch; reads through stateRead.
    VfoSetElsewhere(PageHost &host, const replies::LiveContext &context,
                    StateReadFollower &stateRead);
    VfoSetElsewhere(const VfoSetElsewhere &) = delete;
    VfoSetElsewhere &operator=(const VfoSetElsewhere &) = delete;

private:
    bool onEnd(const RequestEnd &end) const;
    // transmitVfo: the selection is of the transmit VFO, or back from it, for a request there.
    void showVfo(const QString &vfo, bool transmitVfo) const;

    const replies::LiveContext &ctx_;
    StateReadFollower &stateRead_;
};

} // namespace qb::realtime
