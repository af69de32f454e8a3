#pragma once
// GetQRG and GetMode: the radio's frequency and mode as the window keeps them (frequ, modex,
// filterx, Filter) and as the "Real Time" display shows them.

#include "state/LiveContext.h"
#include "state/ModeReply.h"

namespace qb::live {

class FrequencyModeDecoders
{
public:
    explicit FrequencyModeDecoders(const LiveContext &context);

    // Frequency reports (03, 00) and the empty-channel answer "03 FF"; on every page.
    void GetQRG(const QString &hex);
    // Mode reports (04, 01, 06): the mode context on every page; the display and the reads
    // that depend on the mode only while the "Real Time" page is shown.
    void GetMode(const QString &hex);

private:
    void showMode(const ModeReport &report, bool changed);

    const LiveContext &ctx_;
};

} // namespace qb::live
