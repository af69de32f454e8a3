#pragma once
// Whether the radio has fallen silent, by the time it has said nothing, never by a count of
// requests: a radio, an adapter or a router that holds its answers for a few seconds and then
// gives them all is read whole, and one switched off is named soon after its last answer.
//
// While the requests on the line are held (link/AnswerPacing.h: their bounds passed with nothing
// at all from the radio since), the radio is asked now and then for something it answered before
// on this line. A radio that lets one kind of request pass (a set-mode item it will not answer)
// answers the ask at once, which ends the request it passed over as not answered, and the command
// goes on; a radio that pauses answers both when it is back; a silent one answers neither, and
// its request is given up as its silence once AnswerPacing::kSilenceMs have passed.
//
//     SilenceWatch watch;
//     watch.batchBegins();
//     watch.ended(end);                            // every request's end; true for its own ask
//     if (auto frame = watch.askDue(holding, now)) // send it with SilenceWatch::askRequest()
//     if (watch.silent()) ...                      // give the rest up

#include "link/Request.h"
#include "link/TrxFrame.h"

#include <QtGlobal>

#include <functional>
#include <optional>

namespace qb {

class SilenceWatch
{
public:
    // How often a radio that holds the requests on the line is asked: the first time at once,
    // then again in case the ask itself was lost on the line.
    static constexpr qint64 kAskGapMs = 1000;
    // The request of the watch's own ask: no page's, and never handed to one.
    static constexpr RequestId kAskId = ~RequestId{0};
    static Request askRequest() { return Request{kAskId, {}, 0}; }
    // The request of the link's probe of a line not known clear (AnswerPacing::lineKnownClear):
    // no page's either.
    static constexpr RequestId kProbeId = kAskId - 1;
    static Request probeRequest() { return Request{kProbeId, {}, 0}; }
    // The ask's or the probe's: the link's own.
    static bool own(const Request &request)
    {
        return request.id == kAskId || request.id == kProbeId;
    }

    // A batch begins: what was seen belongs to the one before.
    void batchBegins();
    // A frame from the radio (not an echo): it is there.
    void heard();
    // A request ended: a read it answered is remembered to ask again; one given up as the
    // radio's silence makes it silent. True when it was the link's own ask or probe, which is
    // nobody else's.
    bool ended(const RequestEnd &end);
    // The frame to ask the radio now, while the requests on the line are held (holding), when
    // the last ask is kAskGapMs old or there was none since the radio was last heard: a read it
    // answered before whose answer no request held could take (taken), which would be that
    // request asked again.
    std::optional<TrxFrame> askDue(bool holding, qint64 nowMs,
                                   const std::function<bool(const TrxFrame &)> &taken);
    // The read to probe a line not known clear with: one the radio answers (what it answered
    // last, its frequency, its mode, its S-meter), the first whose answer probes(frame, true)
    // says nothing owed could take, else the first probes(frame, false) allows (an answer no
    // longer owed is the likelier late, not the probe's); nothing while every one could be an
    // answer owed.
    std::optional<TrxFrame> probe(const std::function<bool(const TrxFrame &, bool)> &probes) const;
    // A request was given up as the radio's silence: the rest of the batch goes unsent.
    bool silent() const { return silent_; }
    // The radio was heard since the batch began.
    bool heardInBatch() const { return heardInBatch_; }
    // The request the radio fell silent at.
    const std::optional<RequestEnd> &firstGivenUp() const { return firstGivenUp_; }
    // The silence was acted on: watching starts again.
    void restart();

private:
    // What the radio answers at any time: what it answered last on this line, its frequency,
    // its mode, then its S-meter.
    QList<TrxFrame> answeredReads() const;

    bool heardInBatch_ = false;
    bool silent_ = false;
    std::optional<RequestEnd> firstGivenUp_;
    std::optional<qint64> lastAskMs_;
    // A read the radio answered on this line; before any, its frequency is asked.
    TrxFrame lastAnsweredRead_;
};

} // namespace qb
