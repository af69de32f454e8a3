#include "control/ControlPortHeld.h"

#include "civ/Commands.h"
#include "civ/MovingWrites.h"
#include "link/ReplyDispatch.h"
#include "link/Request.h"
#include "link/TrxFrame.h"
#include "replies/VfoSelection.h"
#include "ui/PageHost.h"
#include "ui/WindowState.h"

#include <algorithm>

namespace qb::control {

HeldValues::HeldValues(PageHost &host)
    : host_(host)
{
    clock_.start();
}

namespace {

std::size_t index(Vfo vfo)
{
    return vfo == Vfo::B ? 1 : 0;
}

// Frames that move both VFOs at once (A=B, A/B) or one of them whichever the radio is on (the
// memory's channel to the VFO in use).
bool movesEitherVfo(const QByteArray &body)
{
    return body == civ::readBody(civ::Cmd::VfoEqualize) ||
           body == civ::readBody(civ::Cmd::VfoExchange) ||
           body.startsWith(civ::readBody(civ::Cmd::MemoryToVfo));
}

} // namespace

void HeldValues::sentToRadio(const QByteArray &body)
{
    ++framesSent_;
    // Memory mode from the moment its selection is on the line: a client's visit to the other
    // VFO behind it would take the radio off the channel the user chose.
    if (body == civ::readBody(civ::Cmd::MemoryMode))
        memoryModeAsked_ = true;
    if (body == civ::readBody(civ::Cmd::ReadFrequency))
        frequencyAsked_ = framesSent_;
    else if (body == civ::readBody(civ::Cmd::ReadMode))
        modeAsked_ = framesSent_;
    else if (body == civ::readBody(civ::Cmd::FilterWidth))
        widthAsked_ = framesSent_;
    if (isReadRequest(makeTrxFrame(body)) || civ::keepsFrequencyAndMode(body))
        return;
    // A set acts on the VFO the radio is on: what a visit found there is in doubt. A VFO's own
    // selection moves neither (its answer puts the radio there).
    if (!replies::vfoSelectedBy(body))
        forgetAway(movesEitherVfo(body) ? std::nullopt : onVfo_);
    // A frame that may move them (the port's own sets, a page's tuning, a memory or band
    // written): what was held is in doubt until the radio says it again. A frequency set keeps
    // the mode: a client tuning as fast as it is answered never sends another's mode read round
    // again.
    lastFrequencyMove_ = framesSent_;
    frequency_.reset();
    if (civ::keepsMode(body))
        return;
    lastModeMove_ = framesSent_;
    forget();
}

void HeldValues::requestEnded(const RequestEnd &end)
{
    const QByteArray body = requestBody(end.frame);
    if (body == civ::readBody(civ::Cmd::MemoryMode)) {
        memoryModeAsked_ = false;
        // Unanswered on the line, the radio may have taken it: taken as memory mode, which no
        // client's visit to a VFO leaves, until a selection of a VFO is taken.
        if (end.outcome == RequestOutcome::NotAnswered && !end.neverSent)
            memoryMode_ = true;
    }
    if (end.outcome == RequestOutcome::NotAnswered && !end.neverSent &&
        body == civ::writeBody(civ::Cmd::Transmit, 1))
        transmitting_ = true;
    const bool visit = end.request.purpose.item == replies::kTransmitVfoItem ||
                       end.request.purpose.item == replies::kOtherVfoItem;
    // A visit's selection of a VFO the radio refused: keyed (its own PTT), it moves no VFO. Taken
    // as transmitting until it says otherwise, so that no later visit selects a VFO meanwhile.
    if (end.outcome == RequestOutcome::Refused && visit && replies::vfoSelectedBy(body))
        transmitting_ = true;
    if (end.outcome == RequestOutcome::Answered)
        requestAnswered(body, visit);
}

void HeldValues::requestAnswered(const QByteArray &body, bool visit)
{
    if (body == civ::readBody(civ::Cmd::MemoryMode)) {
        memoryMode_ = true;
        vfoKnown_ = false;
        onVfo_.reset();
        return;
    }
    if (body == civ::writeBody(civ::Cmd::Transmit, 1))
        transmitting_ = true;
    else if (body == civ::writeBody(civ::Cmd::Transmit, 0))
        transmitting_ = false;
    if (body == civ::readBody(civ::Cmd::VfoMode) ||
        body.startsWith(civ::readBody(civ::Cmd::MemoryToVfo)))
        memoryMode_ = false;
    const std::optional<QString> vfo = replies::vfoSelectedBy(body);
    if (!vfo)
        return;
    memoryMode_ = false;
    // The radio took the selection, whatever becomes of the rest of its client's line.
    host_.state().VFO = *vfo;
    vfoKnown_ = true;
    onVfo_ = *vfo == replies::kVfoB ? Vfo::B : Vfo::A;
    // What a visit found on the VFO the radio is now put on may move at its panel: that VFO is
    // the VFO in use, held a second at most. A visit's own selection keeps it: the radio is back
    // before anything but the visit's frames goes, and what they set there is read again.
    if (!visit)
        forgetAway(onVfo_);
    // The other VFO's frequency and mode are not known until the radio says them.
    forget();
}

void HeldValues::heard(const QByteArray &body)
{
    // Chosen by command, never by length: the radio's own reports (00, 01) and its answers to
    // the reads of the frequency, the mode and the width (03, 04, 1A 03) asked since the last
    // frame that may have moved them. An echo is this program's own word, not the radio's.
    const ReplyDispatch &dispatch = host_.replyDispatch();
    // The transmit VFO's values are not the VFO in use's, which the radio is back on next.
    const Request *asked = dispatch.answering();
    if (dispatch.echoing())
        return;
    if (asked) {
        if (const auto on = civ::parseReply(civ::Cmd::Transmit, body))
            transmitting_ = on->number != 0;
    }
    if (asked && (asked->purpose.item == replies::kTransmitVfoItem ||
                  asked->purpose.item == replies::kOtherVfoItem)) {
        heardAway(body);
        return;
    }
    const bool report = asked == nullptr;
    const auto take = [this](const civ::Value &value, bool mode) {
        if (!mode) {
            frequency_ = value.number;
            frequencyHeard_ = clock_.elapsed();
            return;
        }
        if (mode_ != int(value.number) || filter_ != value.second)
            widthCode_.reset();
        mode_ = int(value.number);
        filter_ = value.second;
        modeHeard_ = clock_.elapsed();
    };
    if (report) {
        // The radio moved at its front panel: to the other VFO, perhaps, which it cannot say,
        // and perhaps tuned it.
        vfoKnown_ = false;
        onVfo_.reset();
        forgetAway(std::nullopt);
        if (const auto hz = civ::parseReply(civ::Cmd::FrequencyReport, body))
            take(*hz, false);
        else if (const auto mode = civ::parseReply(civ::Cmd::ModeReport, body))
            take(*mode, true);
        return;
    }
    if (frequencyAsked_ > lastFrequencyMove_) {
        if (const auto hz = civ::parseReply(civ::Cmd::ReadFrequency, body)) {
            take(*hz, false);
            return;
        }
    }
    if (modeAsked_ > lastModeMove_) {
        if (const auto mode = civ::parseReply(civ::Cmd::ReadMode, body)) {
            take(*mode, true);
            return;
        }
    }
    if (widthAsked_ > lastModeMove_ && mode_) {
        const civ::Command *row = civ::filterWidthCommand(*mode_);
        if (const auto width = row ? civ::parseReply(*row, body) : std::nullopt) {
            widthCode_ = int(width->number);
            widthHeard_ = clock_.elapsed();
        }
    }
}

void HeldValues::heardAway(const QByteArray &body)
{
    // Only where the radio is known to be: the visit's own selection was taken.
    if (!onVfo_)
        return;
    AwayVfo &there = away_[index(*onVfo_)];
    AwayHeard &when = awayHeard_[index(*onVfo_)];
    if (const auto hz = civ::parseReply(civ::Cmd::ReadFrequency, body)) {
        there.frequency = hz->number;
        when.frequency = clock_.elapsed();
    } else if (const auto mode = civ::parseReply(civ::Cmd::ReadMode, body)) {
        if (there.mode != int(mode->number) || there.filter != mode->second)
            there.widthCode.reset();
        there.mode = int(mode->number);
        there.filter = mode->second;
        when.mode = clock_.elapsed();
    } else if (const civ::Command *row =
                   there.mode ? civ::filterWidthCommand(*there.mode) : nullptr) {
        if (const auto width = civ::parseReply(*row, body)) {
            there.widthCode = int(width->number);
            when.width = clock_.elapsed();
        }
    }
}

void HeldValues::forgetAway(std::optional<Vfo> vfo)
{
    for (const Vfo each : {Vfo::A, Vfo::B}) {
        if (!vfo || *vfo == each)
            away_[index(each)] = {};
    }
}

bool HeldValues::memoryModeWaiting() const
{
    const QByteArray select = civ::readBody(civ::Cmd::MemoryMode);
    const QList<TrxFrame> waiting = host_.waitingFrames();
    return std::any_of(waiting.begin(), waiting.end(),
                       [&select](const TrxFrame &frame) { return requestBody(frame) == select; });
}

void HeldValues::lineMade()
{
    // The radio may have been moved while there was no line.
    vfoKnown_ = false;
    onVfo_.reset();
    forgetAway(std::nullopt);
}

void HeldValues::forget()
{
    frequency_.reset();
    mode_.reset();
    filter_.reset();
    widthCode_.reset();
}

HeldRadio HeldValues::now(bool keyed)
{
    HeldRadio radio;
    radio.lineUp = host_.linkCanCarryFrames();
    radio.keyed = keyed;
    if (!radio.lineUp) {
        forget();
        vfoKnown_ = false;
        onVfo_.reset();
        forgetAway(std::nullopt);
        memoryModeAsked_ = false;
        return radio;
    }
    // Only what the radio said lately: a report may be lost on the bus, or the radio's
    // transceive turned off, and the radio moved at its front panel meanwhile.
    const qint64 now = clock_.elapsed();
    const auto lately = [now](qint64 heard) { return now - heard <= kHeldForMs; };
    if (frequency_ && lately(frequencyHeard_))
        radio.frequency = frequency_;
    if (mode_ && lately(modeHeard_)) {
        radio.mode = mode_;
        radio.filter = filter_;
        if (widthCode_ && lately(widthHeard_))
            radio.widthCode = widthCode_;
    }
    radio.vfo = host_.state().VFO == replies::kVfoB ? Vfo::B : Vfo::A;
    radio.vfoKnown = vfoKnown_;
    radio.memoryMode = memoryMode_ || memoryModeAsked_ || memoryModeWaiting();
    radio.txVfo = txVfo_;
    // The other VFO cannot move without the radio on it: kept while the radio may transmit, as
    // no visit may read it again then; else a second, as the VFO in use is, against a move at
    // the panel whose reports were lost or never sent.
    for (const Vfo each : {Vfo::A, Vfo::B}) {
        const AwayVfo &there = away_[index(each)];
        const AwayHeard &when = awayHeard_[index(each)];
        AwayVfo &told = radio.away[index(each)];
        if (there.frequency && (keyed || lately(when.frequency)))
            told.frequency = there.frequency;
        if (there.mode && (keyed || lately(when.mode))) {
            told.mode = there.mode;
            told.filter = there.filter;
            if (there.widthCode && (keyed || lately(when.width)))
                told.widthCode = there.widthCode;
        }
    }
    return radio;
}

} // namespace qb::control
