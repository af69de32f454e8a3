#pragma once
// ToSend: complete frames waiting for the poll timer, oldest first. Producers append; the poll
// tick takes the oldest one off before writing it.
//
// A producer whose next frames wait on an answer from the radio keeps their place: what is
// queued after the place waits behind it, so frames reach the line in the order they were
// queued, whenever the held ones are known.
//
//     const QueuePlace place = queue.keepPlace();   // after the read whose answer it awaits
//     queue.append(later);                          // waits behind the place
//     queue.fillPlace(place, frames);               // frames go before `later`
//
// Each frame is a request with an id and its purpose (link/Request.h), which go with it to the
// line, so that its end (answered, refused, not answered) reaches whoever queued it.
//
// Beside the window's frames wait two other lanes. The window's frames go at its poll tick, one a
// tick; the other lanes' go as soon as the line is free (takeUntimedQueued), tick or not, and
// while they wait so does a window's frame that the window's frame before it led, which keeps
// them out for as short a time as the line allows. The control port's clients' frames take
// turns with the window's, the window one turn among the clients': its next frame goes once the
// turns that waited when its last went have gone, so a client waits a frame of each other and
// one of the window's, not a batch nor a tick; they pass a kept
// place, which holds only the window's own order, but not between a frame of the window that
// leads the next (RequestPurpose::leadsNext: a mode selected for a read) and that next, nor
// between a client's frame that leads its next (a mode, then its width) and that next, which goes
// ahead of the other clients' waiting frames (RequestPurpose::followsLead). An unkey
// goes ahead of every waiting frame: a transmitter left keyed must not wait for a batch. Neither
// changes how answers are paired: one frame is on the line at a time, and its answer is told by
// order and time as any other's.
//
// A request belongs to the command that was current when it was queued (setCommand); frames put
// in a kept place belong to the place's command, whoever fills it.

#include "link/Request.h"
#include "link/TrxFrame.h"

#include <QList>

#include <optional>

namespace qb {

// A place kept in the queue; 0 is none.
using QueuePlace = quint64;

class SendQueue
{
public:
    // Answers the request's id.
    RequestId append(const TrxFrame &frame, const RequestPurpose &purpose = {});
    // A frame ahead of every waiting frame (after those put first before it).
    RequestId appendFirst(const TrxFrame &frame, const RequestPurpose &purpose = {});
    // A frame taking turns with the window's frames: one of these, then one of those. One that
    // follows its client's lead goes before the other turns waiting.
    RequestId appendInTurn(const TrxFrame &frame, const RequestPurpose &purpose = {});
    // A frame the encoders could not build is not queued; answers whether it was.
    bool append(const std::optional<TrxFrame> &frame);

    // Puts the frame in place of the first waiting frame that begins with prefix and drops the
    // others that do; appends it when none does. The frame is a new request.
    RequestId replaceOrAppend(const QByteArray &prefix, const TrxFrame &frame,
                              const RequestPurpose &purpose = {});
    // Drops every waiting frame that begins with prefix; answers how many.
    qsizetype removeAll(const QByteArray &prefix);

    // Keeps a place at the end of the queue for frames not known yet, about `frames` of them
    // (what a command's progress counts until they come).
    QueuePlace keepPlace(qsizetype frames = 1);
    // Puts the frames where the place was kept (none: the place goes empty) and ends the wait of
    // what was queued after it. A place no longer kept takes nothing: the frames go at the end.
    // purposes: one per frame, or none. Answers the requests' ids, in the frames' order.
    QList<RequestId> fillPlace(QueuePlace place, const QList<TrxFrame> &frames,
                               const QList<RequestPurpose> &purposes = {});

    // Nothing waits in any lane.
    bool isEmpty() const { return frames_.isEmpty() && first_.isEmpty() && turns_.isEmpty(); }
    // The window's own waiting frames (not the turns' nor those put first), oldest first.
    qsizetype size() const { return frames_.size(); }
    // While on, what is queued asks again reads the radio did not answer in time
    // (Request::askedAgain).
    void setAskingAgain(bool on) { askingAgain_ = on; }
    const QList<TrxFrame> &frames() const { return frames_; }
    // The window's waiting requests, in the frames' order.
    const QList<Request> &requests() const { return requests_; }
    // The frames put first, waiting.
    qsizetype firstWaiting() const { return first_.size(); }
    // Nothing may go out yet: a kept place stands before every waiting frame of the window, and
    // nothing of the other lanes waits.
    bool held() const
    {
        return first_.isEmpty() && turns_.isEmpty() && (windowHeld() || turnLead_ != 0);
    }
    // The next frame to go is the window's own.
    bool windowsTurn() const;
    // A frame waits that goes without the window's tick: one put first or a client's (first the
    // window's own that the window's frame before it led, which holds the client's out).
    bool untimedWaiting() const { return !first_.isEmpty() || !turns_.isEmpty(); }
    // The next frame; call only when the queue is neither empty nor held.
    TrxFrame takeFirst();
    // The same with its request.
    struct Queued
    {
        TrxFrame frame;
        Request request;
    };
    Queued takeFirstQueued();
    // The next of those that go without the tick; call only when untimedWaiting().
    Queued takeUntimedQueued();
    // A request has ended: a turn that led its next no longer holds the window's frames (its
    // next is queued by now, or never comes).
    void ended(RequestId id)
    {
        if (id == turnLead_)
            turnLead_ = 0;
    }
    // The window's frame that went last leads the window's next, which goes before any other.
    bool windowLed() const { return windowLeads(); }
    // A kept place stands before every waiting frame of the window.
    bool windowPlaceFirst() const { return windowHeld(); }
    // The window's next frame, ahead of the other lanes' (a keyed radio put back first); call
    // only when the window's frames are neither empty nor held.
    Queued takeWindowFirst();
    // The window's first `count` waiting frames with their requests: they are not sent.
    QList<Queued> takeWindowFront(qsizetype count);
    // The next of the frames taking turns, past those put first (a read asked again goes before
    // an unkey, and a client's turn before it); call only when turnsWaiting() holds one.
    Queued takeTurnQueued();
    // The frames taking turns, waiting, oldest first.
    const QList<Queued> &turnsWaiting() const { return turns_; }
    // Every waiting frame with its request, oldest first, and no place kept: the line went away
    // and nothing of it may go out later.
    QList<Queued> takeAll();

    // The command requests queued from now on belong to (0: none).
    void setCommand(CommandId command) { command_ = command; }
    CommandId command() const { return command_; }
    // The waiting frames of the command, and whether a place of it is kept.
    qsizetype countOf(CommandId command) const;
    bool keepsPlaceOf(CommandId command) const;
    // The frames the command's places kept stand for.
    qsizetype placedFramesOf(CommandId command) const;
    // Every waiting frame of the command with its request, oldest first, and its places: the
    // command was stopped. The rest keep their order.
    QList<Queued> takeCommand(CommandId command);

private:
    struct Place
    {
        QueuePlace id = 0;
        qsizetype at = 0; // the position of the first frame queued after the place
        CommandId command = 0;
        qsizetype frames = 1;
    };

    bool windowHeld() const
    {
        return !frames_.isEmpty() && !places_.isEmpty() && places_[0].at == 0;
    }
    bool windowLeads() const
    {
        return leading_ && !frames_.isEmpty() && !windowHeld() && turnLead_ == 0;
    }
    Queued takeTurn();
    void removeAt(qsizetype index);
    Request newRequest(const RequestPurpose &purpose, CommandId command)
    {
        return {++lastRequest_, purpose, command, askingAgain_};
    }
    Request newRequest(const RequestPurpose &purpose) { return newRequest(purpose, command_); }

    QList<TrxFrame> frames_;
    QList<Request> requests_; // one per frame
    RequestId lastRequest_ = 0;
    bool askingAgain_ = false;
    // In queue order: a place is only ever kept at the end.
    QList<Place> places_;
    QueuePlace lastPlace_ = 0;
    QList<Queued> first_;
    QList<Queued> turns_;
    // The window's frame went last: a frame taking turns goes next.
    bool turnDue_ = true;
    // The last of the turns that waited when the window's frame went (0: none waited): the
    // window's next goes once it has gone, so that a client waits behind one frame of the
    // window at most, however many other clients wait too, and the window behind one turn of
    // each client.
    RequestId roundLast_ = 0;
    // The window's frame that went last leads the window's next.
    bool leading_ = false;
    // The turn that went last leads the next turn, which is queued once it has ended: until
    // then none of the window's frames goes.
    RequestId turnLead_ = 0;
    CommandId command_ = 0;
    // Places a stop took, newest last, at most kMaxPlacesTaken.
    static constexpr qsizetype kMaxPlacesTaken = 64;
    QList<Place> placesTaken_;
};

} // namespace qb
