#pragma once
// A level another program of the station set through the control port shows on its slider
// once the radio took it (FB), as if the user had set it here. The page's own slider moves go
// out as direct writes, which no request's end follows, so only someone else's set arrives here.
// A set the radio refused or did not answer moves nothing; one taken back after the fact (an
// answer came late) leaves the slider marked unread, since the radio may hold either level.

#include "link/Request.h"
#include "replies/LiveContext.h"

namespace qb {
class PageHost;
}

namespace qb::realtime {

class LevelsSetElsewhere
{
public:
    // Follows the ends of requests through the host's reply dispatch.
    LevelsSetElsewhere(PageHost &host, const replies::LiveContext &context);
    LevelsSetElsewhere(const LevelsSetElsewhere &) = delete;
    LevelsSetElsewhere &operator=(const LevelsSetElsewhere &) = delete;

private:
    bool onEnd(const RequestEnd &end) const;

    const replies::LiveContext &ctx_;
};

} // namespace qb::realtime
