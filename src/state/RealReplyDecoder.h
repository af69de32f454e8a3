#pragma once
// GetReal: levels, S-meter, attenuator and preamplifier, function lamps, tones and DTCS,
// transmit and tuner state of the "Real Time" page.
//
// Reading the radio never writes to it: the level sliders and the notch-width popups send their
// value when they change, so a reply moves them with their signals blocked and writes their
// caption itself. A slider the user is holding, or one whose own setting the reply merely
// repeats (the echo of the user's move), is left where the user put it.

#include "state/LiveContext.h"
#include "state/RealReply.h"

namespace qb::live {

class RealReplyDecoder
{
public:
    explicit RealReplyDecoder(const LiveContext &context);

    void GetReal(const QString &hex);

private:
    void apply(const RealReply &reply);
    void moveLevelSlider(const RealReply &reply);
    void selectNotchWidth(const RealReply &reply);
    void functionLamp(const RealReply &reply);
    void toneFunction(const RealReply &reply);
    void showAmplifierLamp();

    const LiveContext &ctx_;
};

} // namespace qb::live
