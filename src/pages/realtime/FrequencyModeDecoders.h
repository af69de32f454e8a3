#pragma once
// GetQRG and GetMode, the "Real Time" page's decoders of the radio's frequency and mode: they
// keep them as the window's live state (frequ, modex, filterx, Filter), which every page reads,
// and show them on the page's display.

#include "replies/LiveContext.h"
#include "replies/ModeReply.h"

namespace qb::realtime {

class StateReadFollower;

class FrequencyModeDecoders
{
public:
    // The reads a mode report asks for go through stateRead, which follows them to their ends.
    FrequencyModeDecoders(const replies::LiveContext &context, StateReadFollower &stateRead);

    // Frequency reports (03, 00) and the empty-channel answer "03 FF"; on every page.
    void GetQRG(const QByteArray &body);
    // Mode reports (04, 01, 06): the mode context on every page; the display and the reads
    // that depend on the mode only while the "Real Time" page is shown.
    void GetMode(const QByteArray &body);

private:
    void showMode(const replies::ModeReport &report, bool changed);

    const replies::LiveContext &ctx_;
    StateReadFollower &stateRead_;
};

} // namespace qb::realtime
