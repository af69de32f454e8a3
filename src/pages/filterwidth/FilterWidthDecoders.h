#pragma once
// GetFilterWidth and GetFilterShape, the "Filter Width" page's decoders: the width (1A 03) and
// shape (1A 07) replies of the radio's current mode and filter, placed on the page's element
// that the mode and filter the echo of the selection frame before them set, and the width shown
// on the "Real Time" read-out. They act on every page.

#include "replies/LiveContext.h"
#include "replies/NamedDecoders.h"

#include <vector>

namespace qb::filterwidth {

class FilterWidthDecoders
{
public:
    explicit FilterWidthDecoders(const replies::LiveContext &context);

    void GetFilterWidth(const QString &hex);
    void GetFilterShape(const QString &hex);

    // GetFilterWidth, GetFilterShape.
    std::vector<replies::NamedDecoder> decoders();

private:
    const replies::LiveContext &ctx_;
};

} // namespace qb::filterwidth
