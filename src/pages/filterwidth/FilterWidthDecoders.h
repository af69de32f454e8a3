#pragma once
// GetFilterWidth and GetFilterShape, the "Filter Width" page's decoders. The answer to one of
// the page's own width (1A 03) or shape (1A 07) reads lands on the element that read was for
// (StepReads.h); an answer it cannot take whole leaves that element unread. Any width the radio
// reports is shown on the "Real Time" read-out, by the mode and filter the window knows.

#include "pages/steps/StepDecoders.h"
#include "replies/LiveContext.h"
#include "replies/NamedDecoders.h"

#include <vector>

namespace qb::filterwidth {

class FilterWidthDecoders final : public StepDecoders
{
public:
    using StepDecoders::StepDecoders;

    void GetFilterWidth(const QByteArray &body);
    void GetFilterShape(const QByteArray &body);

    // GetFilterWidth, GetFilterShape.
    std::vector<replies::NamedDecoder> decoders();

private:
    void showReadOut(int row) const override;
};

} // namespace qb::filterwidth
