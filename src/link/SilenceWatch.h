#pragma once
// Whether the radio has fallen silent: requests given up in a row since it was last heard. A few
// in a row may be only the one kind of request this radio lets pass (a set-mode item it will not
// answer), so before the rest of a batch is given up the radio is asked once more for something
// it has answered on this line: it is silent only when that goes unanswered as well. Whatever
// was heard before, a radio switched off costs a few of its own waits, not one a frame; one that
// answers some commands and not others goes on being asked.
//
//     SilenceWatch watch;
//     watch.batchBegins();
//     watch.ended(end);                 // every request's end; true for the watch's own ask
//     if (auto frame = watch.askDue())  // send it with SilenceWatch::kAskRequest
//     if (watch.silent()) ...           // give the rest up

#include "link/Request.h"
#include "link/TrxFrame.h"

#include <optional>

namespace qb {

class SilenceWatch
{
public:
    // Requests given up in a row, with nothing heard from the radio since, before it is asked
    // what it answered before.
    static constexpr int kGivenUpInRow = 3;
    // The request of the watch's own ask: no page's, and never handed to one.
    static constexpr RequestId kAskId = ~RequestId{0};
    static Request askRequest() { return Request{kAskId, {}, 0}; }

    // A batch begins: what was counted belongs to the one before.
    void batchBegins();
    // A frame from the radio (not an echo): it is there.
    void heard();
    // A request ended: counted when given up unanswered, and a read it answered is remembered
    // to ask again. True when it was the watch's own ask, which is nobody else's.
    bool ended(const RequestEnd &end);
    // The frame to ask the radio, once the requests given up in a row call for it and no ask is
    // on the line: from then on the ask counts as sent.
    std::optional<TrxFrame> askDue();
    // The ask went unanswered as well: the radio is silent.
    bool silent() const { return silent_; }
    // The radio was heard since the batch began.
    bool heardInBatch() const { return heardInBatch_; }
    // The first request of those given up in a row.
    const std::optional<RequestEnd> &firstGivenUp() const { return firstGivenUp_; }
    // The silence was acted on: counting starts again.
    void restart();

private:
    int givenUpInRow_ = 0;
    bool heardInBatch_ = false;
    bool asking_ = false;
    bool silent_ = false;
    std::optional<RequestEnd> firstGivenUp_;
    // A read the radio answered on this line; before any, its frequency is asked.
    TrxFrame lastAnsweredRead_;
};

} // namespace qb
