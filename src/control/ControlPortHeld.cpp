#include "control/ControlPortHeld.h"

#include "civ/Commands.h"
#include "civ/MovingWrites.h"
#include "link/ReplyDispatch.h"
#include "link/Request.h"
#include "link/TrxFrame.h"
#include "replies/VfoSelection.h"
#include "ui/PageHost.h"
#include "ui/WindowState.h"

namespace qb::control {

HeldValues::HeldValues(PageHost &host)
    : host_(host)
{
    clock_.start();
}

void HeldValues::sentToRadio(const QByteArray &body)
{
    ++framesSent_;
    if (body == civ::readBody(civ::Cmd::ReadFrequency))
        frequencyAsked_ = framesSent_;
    else if (body == civ::readBody(civ::Cmd::ReadMode))
        modeAsked_ = framesSent_;
    else if (body == civ::readBody(civ::Cmd::FilterWidth))
        widthAsked_ = framesSent_;
    if (isReadRequest(makeTrxFrame(body)) || civ::keepsFrequencyAndMode(body))
        return;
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

void HeldValues::requestAnswered(const QByteArray &body)
{
    if (body == civ::readBody(civ::Cmd::MemoryMode)) {
        memoryMode_ = true;
        vfoKnown_ = false;
        return;
    }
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
    if (dispatch.echoing() || (asked && (asked->purpose.item == replies::kTransmitVfoItem ||
                                         asked->purpose.item == replies::kOtherVfoItem)))
        return;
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
        // The radio moved at its front panel: to the other VFO, perhaps, which it cannot say.
        vfoKnown_ = false;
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

void HeldValues::forget()
{
    frequency_.reset();
    mode_.reset();
    filter_.reset();
    widthCode_.reset();
}

HeldRadio HeldValues::now()
{
    HeldRadio radio;
    radio.lineUp = host_.linkCanCarryFrames();
    if (!radio.lineUp) {
        forget();
        vfoKnown_ = false;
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
    radio.memoryMode = memoryMode_;
    radio.txVfo = txVfo_;
    return radio;
}

} // namespace qb::control
