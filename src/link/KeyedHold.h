#pragma once
// A keyed radio is not moved by the window. While the radio may transmit (KeyState: keyed, or a
// key on the line), or a client's key waits in the queue to go, the window's next frame that
// would move the operating frequency, mode, filter, VFO, memory mode or split
// (civ::movesOperating) is not sent: it waits for the unkey, and what the window queued behind it
// waits with it, in order. What the window sends that moves nothing (reads, levels, settings)
// goes on meanwhile, and so do the clients' frames and the unkey, which are no part of the
// window's lane.
//
// Three of the window's moving frames go all the same:
// - those of a command the user gave with a control of the live page itself (a mode chosen,
//   a band pressed, the VFO switched): what the user asked for now, keyed or not;
// - a frame the window's frame before it leads (RequestPurpose::leadsNext): the pair goes as
//   one, and no client's frame, the key among them, goes between them;
// - a frame that puts back what its command moved (RequestPurpose::putsBack), once the command
//   has moved the radio: a step batch caught between a selection and its closing one by a key
//   goes straight to its closing selection (the frames before it are not sent, ending
//   RequestEnd::keyed), ahead of a client's key still waiting, so the radio transmits where
//   the station put it; the rest of the command waits for the unkey.

#include "link/KeyState.h"
#include "link/SendQueue.h"
#include "link/SilenceWatch.h"

#include <QSet>

namespace qb {

class KeyedHold
{
public:
    // The link's own read of the transmit state, while a command waits on a key seen only by
    // such a read (a microphone's PTT): no unkey on the line will say when it ends. Below the
    // silence watch's own ids, which the link tells apart from it.
    static constexpr RequestId kAskId = SilenceWatch::kProbeId - 1;
    static constexpr qint64 kAskGapMs = 1000;

    KeyState &key() { return key_; }
    const KeyState &key() const { return key_; }

    // The command was given by a control of the live page.
    void ownCommand(CommandId command) { own_.insert(command); }

    // The radio may transmit, or a key waits to go.
    bool keyed(const SendQueue &queue) const;

    enum class Verdict {
        Goes,
        Waits,
        // The window's first frames (beforePutBack of them) are not sent, then its put-back goes.
        PutsBackFirst,
    };
    Verdict verdict(const SendQueue &queue) const;
    qsizetype beforePutBack(const SendQueue &queue) const;
    // The window's next frame puts back what its command moved, and a key is on or waits: it
    // goes ahead of the clients' frames, so that a key waiting goes only once the radio is back.
    bool putBackDue(const SendQueue &queue) const;

    // One of the window's frames went on the line.
    void taken(const SendQueue::Queued &queued);
    // Whether the command has the radio moved; it is put back now (the command was stopped).
    bool takeMoved(CommandId command);

    // The link's read of the transmit state is due while the window waits (nowMs: the link's
    // clock); answers true once a gap.
    bool askDue(qint64 nowMs);

private:
    KeyState key_;
    QSet<CommandId> own_;
    // The command whose selection (a moving frame that leads its values) went last, when it has
    // not put the radio back since.
    CommandId movedBy_ = 0;
    qint64 lastAskMs_ = -1;
};

} // namespace qb
