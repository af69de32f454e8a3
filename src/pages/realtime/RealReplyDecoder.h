#pragma once
// GetReal: levels, S-meter, attenuator and preamplifier, function lamps, tones and DTCS,
// transmit and tuner state of the "Real Time" page.
//
// Reading the radio never writes to it: the level sliders and the notch-width popups send their
// value when they change, so a reply moves them with their signals blocked and writes their
// caption itself. A slider the user is holding, or one whose own setting the reply merely
// repeats (the echo of the user's move), is left where the user put it.
//
// What a reply does follows from its item's row (RealTimeItems.h): one step per kind of control.

#include "pages/realtime/RealReply.h"
#include "replies/LiveContext.h"

namespace qb::realtime {

class StateReadFollower;

class RealReplyDecoder
{
public:
    // The reads a reply asks for (a tone function's read-outs) go through stateRead, which
    // follows them to their ends.
    RealReplyDecoder(const replies::LiveContext &context, StateReadFollower &stateRead);

    void GetReal(const QByteArray &body);

private:
    void show(const RealReply &reply, const Slider &slider) const;
    void show(const RealReply &reply, const PopupRow &popup) const;
    void show(const RealReply &reply, const MeterWidth &meter) const;
    void show(const RealReply &reply, const Flag &flag) const;
    void show(const RealReply &reply, const Lamp &lamp) const;
    void show(const RealReply &reply, const ToneFunction &function) const;
    void show(const RealReply &reply, const Readout &readout) const;
    void show(const RealReply &reply, const DuplexState &indicator) const;
    void showAmplifierLamp() const;

    const replies::LiveContext &ctx_;
    StateReadFollower &stateRead_;
};

// Moves the row's slider to the level (0..255) with its signals blocked, and writes its caption;
// a slider the user is holding, or one already at that level as it sends it, stays where it is.
// False when the page has no such slider.
bool showSliderLevel(const replies::LiveContext &ctx, const Slider &row, int level);

// Lights or puts out an item's lamp (a function lamp, the transmit or tuner lamp); nothing for
// an item without one.
void setItemLamp(const replies::LiveContext &ctx, const Lamp &lamp, bool lit);
void setItemLamp(const replies::LiveContext &ctx, civ::Cmd command,
                 bool lit); // a lamp row's command

} // namespace qb::realtime
