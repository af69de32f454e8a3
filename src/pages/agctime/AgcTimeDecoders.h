#pragma once
// GetAGCTime and GetAGCx, the "AGC Time" page's decoders: the AGC speed (16 12), kept as the
// window's live state and shown on the "Real Time" read-out, and the time constant (1A 04) of the
// radio's current mode and speed, placed on the page's element that the mode and the speed the
// echo of the selection frame before it set, and shown on the "Real Time" read-out. They act on
// every page.

#include "replies/LiveContext.h"
#include "replies/NamedDecoders.h"

#include <vector>

namespace qb::agctime {

class AgcTimeDecoders
{
public:
    explicit AgcTimeDecoders(const replies::LiveContext &context);

    void GetAGCTime(const QString &hex);
    void GetAGCx(const QString &hex);

    // GetAGCx, GetAGCTime.
    std::vector<replies::NamedDecoder> decoders();

private:
    const replies::LiveContext &ctx_;
};

} // namespace qb::agctime
