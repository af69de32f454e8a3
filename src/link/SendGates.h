#pragma once
// What holds the window's next frame back though the line is free; the link asks before each
// frame it takes off the queue (TransceiverLink::pollTick):
// - the line not known clear after the radio's silence (AnswerPacing::lineKnownClear) while
//   something other than an unkey is to go: a probe goes first (SilenceWatch::probe), or nothing
//   while none can be told from an answer owed;
// - a keyed radio the window's next frame would move (link/KeyedHold.h): the frame waits, or the
//   command caught with the radio moved goes to putting it back first; while the key was seen
//   only by the transmit-state read, that read is asked again at the tick;
// - a read an FA put in doubt, asked again before anything else (even the unkey's next try): the
//   clients' turns that waited as an asking became due go first, one each, so that a client waits
//   one asking at most, not every one of them.
// The gates own the keyed hold and which command waits on it. The queue, the pacing and the
// silence watch are the link's; what the gates send, end or show goes through the link (Link).
//
//     SendGates gates(toSend, pacing, silence, link, nowMs);
//     if (gates.probeDue()) { /* the tick is kept */ gates.probe(); return; }
//     if (gates.waitsForUnkey(ticked)) ...  // the window's frame waits; the other lanes go
//     if (gates.turnBeforeAsking()) ...     // a client's turn goes, not the read asked again

#include "link/AnswerPacing.h"
#include "link/KeyedHold.h"
#include "link/Request.h"
#include "link/SendQueue.h"
#include "link/SilenceWatch.h"
#include "link/TrxFrame.h"

#include <functional>
#include <optional>

namespace qb {

class SendGates
{
public:
    // What the gates have the link do.
    class Link
    {
    public:
        // Puts the link's own frame on the line now (a probe, the transmit-state read).
        virtual void sendOwn(const TrxFrame &frame, const Request &request) = 0;
        // A frame of the batch goes out: the first begins the batch.
        virtual void batchGoesOn() = 0;
        // One of the window's frames taken off the queue ends unsent: the transmitter is keyed
        // under a move its command made.
        virtual void endKeyed(const SendQueue::Queued &queued) = 0;
        // The strip's count of the window's frames waiting, and how far the command is.
        virtual void showWaitingCount() = 0;
        virtual void showProgress() = 0;

    protected:
        ~Link() = default;
    };

    // nowMs: the link's clock, as it is when asked (tests replace it).
    SendGates(SendQueue &toSend, const AnswerPacing &pacing, const SilenceWatch &silence,
              Link &link, const std::function<qint64()> &nowMs)
        : toSend_(toSend)
        , pacing_(pacing)
        , silence_(silence)
        , link_(link)
        , nowMs_(nowMs)
    {}

    // The line is not known clear and a frame other than an unkey is to go: nothing else may go
    // now, a probe goes first (probe()).
    bool probeDue() const;
    // Sends the probe, as a frame of the batch; nothing while every read the radio answers could
    // be an answer still owed.
    void probe();
    // The window's next frame would move a keyed radio: answers whether it waits (the command
    // caught with the radio moved goes to putting it back first). ticked: the poll tick (or the
    // tick kept) is taken up now, the turn for the link's read of the transmit state while the
    // wait's key was seen by such a read alone.
    bool waitsForUnkey(bool ticked);

    // The read an FA put in doubt is due to be asked again, and a client's turn that waited as it
    // became due goes first: each asking holds the line for the read's bound, and while the
    // radio ignores the unkey a read may be asked several times (AnswerPacing::kMostAskings).
    // The unkey's next try still waits: it would owe one more answer an FA could be.
    bool turnBeforeAsking();

    KeyedHold &keyedHold() { return keyedHold_; }
    const KeyedHold &keyedHold() const { return keyedHold_; }
    // The command whose next frame waits for the unkey; 0 for none.
    CommandId waitingForUnkey() const { return waitingForUnkey_; }

private:
    SendQueue &toSend_;
    const AnswerPacing &pacing_;
    const SilenceWatch &silence_;
    Link &link_;
    const std::function<qint64()> &nowMs_;
    KeyedHold keyedHold_;
    CommandId waitingForUnkey_ = 0;
    // The last of the clients' turns that waited as the asking due now became due (0: none),
    // taken when it did.
    std::optional<RequestId> roundBeforeAsking_;
};

} // namespace qb
