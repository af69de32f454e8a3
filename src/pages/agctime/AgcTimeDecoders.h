#pragma once
// GetAGCTime and GetAGCx, the "AGC Time" page's decoders. GetAGCx keeps the AGC speed (16 12) the
// radio reports or the program's selection echoes as the window's live state and shows it on the
// "Real Time" read-out. GetAGCTime places the answer to one of the page's own time-constant reads
// (1A 04) on the element that read was for (pages/steps/StepDecoders.h); an answer it cannot
// take whole leaves that element unread. Any time constant the radio reports is shown on the
// "Real Time" read-out, by the mode the window knows.

#include "pages/steps/StepDecoders.h"
#include "replies/LiveContext.h"
#include "replies/NamedDecoders.h"

#include <vector>

namespace qb::agctime {

class AgcTimeDecoders final : public StepDecoders
{
public:
    using StepDecoders::StepDecoders;

    void GetAGCTime(const QByteArray &body);
    void GetAGCx(const QByteArray &body);

    // GetAGCx, GetAGCTime.
    std::vector<replies::NamedDecoder> decoders();

private:
    void showReadOut(int row) const override;
};

} // namespace qb::agctime
