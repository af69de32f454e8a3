#pragma once
// A split and a transmit side another program of the station set through the control port show
// on the page, as its VFO choice does (VfoSetElsewhere.h): split on lights the SPL lamp once the
// radio took it (FB); split off puts the lamp out and empties the split texts; the frequency and
// mode the radio answers on the transmit VFO (replies::kTransmitVfoItem) show in StaticSplitQRG
// and StaticSplitModeReal. The page's own frames name no page, so its own "Split On" and
// "Split Off" do as they always did, and a set the radio refused or did not answer shows nothing.

#include "link/Request.h"
#include "replies/LiveContext.h"

#include <QByteArray>

namespace qb {
class PageHost;
}

namespace qb::realtime {

class SplitSetElsewhere
{
public:
    // Follows the ends of requests and the radio's answers through the host's reply dispatch.
    SplitSetElsewhere(PageHost &host, const replies::LiveContext &context);
    SplitSetElsewhere(const SplitSetElsewhere &) = delete;
    SplitSetElsewhere &operator=(const SplitSetElsewhere &) = delete;

private:
    bool onEnd(const RequestEnd &end) const;
    void onAnswer(const QByteArray &body) const;

    const replies::LiveContext &ctx_;
};

} // namespace qb::realtime
