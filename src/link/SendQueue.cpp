/*
 * Picks which waiting frame goes to the radio next out of three lanes: frames put first, the
 * window's own frames, and turns. The window's lane is two parallel lists, frames_ and requests_,
 * so a single entry leaves it through removeAt, which also shifts the kept places. Taking a window
 * frame or a turn to send updates turnDue_, roundLast_, leading_ and turnLead_, and windowsTurn
 * reads these to choose between the two lanes. A caller checks that something waits and is not
 * held before it takes, and reports a request's end through ended(), which lets the window go on
 * after a turn that led.
 */
#include "link/SendQueue.h"

#include <algorithm>
#include <utility>

namespace qb {

// Ids count up from 1 over all lanes, which leaves 0 free to mean "none" in roundLast_ and
// turnLead_.
RequestId SendQueue::append(const TrxFrame &frame, const RequestPurpose &purpose)
{
    frames_.append(frame);
    requests_.append(newRequest(purpose));
    return requests_.last().id;
}

RequestId SendQueue::appendFirst(const TrxFrame &frame, const RequestPurpose &purpose)
{
    // An unkey and a client's request belong to no user's command: its "Stop" leaves them.
    first_.append({frame, newRequest(purpose, 0)});
    return first_.last().request.id;
}

RequestId SendQueue::appendInTurn(const TrxFrame &frame, const RequestPurpose &purpose)
{
    // The next of a turn that led it goes before the turns queued meanwhile (after its own
    // group's, should they wait still): the turn after a lead is its next, not another's.
    qsizetype at = turns_.size();
    if (purpose.followsLead) {
        at = 0;
        // With turns [f, c] waiting, f itself a follower, a new follower goes in at 1: [f, new,
        // c].
        while (at < turns_.size() && turns_.at(at).request.purpose.followsLead)
            ++at;
    }
    turns_.insert(at, {frame, newRequest(purpose, 0)});
    return turns_.at(at).request.id;
}

bool SendQueue::windowsTurn() const
{
    if (!first_.isEmpty() || frames_.isEmpty() || windowHeld() || turnLead_ != 0)
        return false;
    // With turns waiting, an unled window frame needs both conditions: at least one turn has gone
    // since the window's last frame, and the round noted then is used up.
    return turns_.isEmpty() || leading_ || (!turnDue_ && roundLast_ == 0);
}

bool SendQueue::append(const std::optional<TrxFrame> &frame)
{
    if (!frame)
        return false;
    append(*frame);
    return true;
}

RequestId SendQueue::replaceOrAppend(const QByteArray &prefix, const TrxFrame &frame,
                                     const RequestPurpose &purpose)
{
    qsizetype first = -1;
    // Only matches behind the first one are removed, so the index kept in first stays right. [A1,
    // B, A2] with prefix A becomes [new, B], and the new request belongs to the current command,
    // not to the replaced one's.
    for (qsizetype i = 0; i < frames_.size();) {
        if (!frames_.at(i).startsWith(prefix)) {
            ++i;
        } else if (first < 0) {
            first = i++;
        } else {
            removeAt(i);
        }
    }
    if (first < 0)
        return append(frame, purpose);
    frames_[first] = frame;
    requests_[first] = newRequest(purpose);
    return requests_[first].id;
}

qsizetype SendQueue::removeAll(const QByteArray &prefix)
{
    qsizetype removed = 0;
    // Walks backwards so that a removal does not shift the entries still to be looked at.
    for (qsizetype i = frames_.size() - 1; i >= 0; --i) {
        if (frames_.at(i).startsWith(prefix)) {
            removeAt(i);
            ++removed;
        }
    }
    return removed;
}

QueuePlace SendQueue::keepPlace(qsizetype frames)
{
    // The position is the number of window frames ahead. With two waiting it is 2; each one that
    // leaves lowers it, and at 0 the place holds whatever is queued behind it.
    places_.append({++lastPlace_, frames_.size(), command_, std::max<qsizetype>(frames, 1)});
    return lastPlace_;
}

QList<RequestId> SendQueue::fillPlace(QueuePlace place, const QList<TrxFrame> &frames,
                                      const QList<RequestPurpose> &purposes)
{
    const auto kept = std::find_if(places_.begin(), places_.end(),
                                   [place](const Place &p) { return p.id == place; });
    // A place its command's stop took still names the command: what fills it is that command's
    // and goes no further.
    const auto taken = std::find_if(placesTaken_.cbegin(), placesTaken_.cend(),
                                    [place](const Place &p) { return p.id == place; });
    // The command is copied out here because erasing the place below invalidates kept.
    const CommandId command = kept != places_.end()          ? kept->command
                              : taken != placesTaken_.cend() ? taken->command
                                                             : command_;
    QList<Request> requests;
    // A purpose missing from the list comes out as a default one, so purposes may be shorter than
    // frames.
    for (qsizetype i = 0; i < frames.size(); ++i)
        requests.append(newRequest(purposes.value(i), command));
    QList<RequestId> ids;
    for (const Request &request : requests)
        ids.append(request.id);
    if (kept == places_.end()) {
        frames_.append(frames);
        requests_.append(requests);
        return ids;
    }
    // Read before the erase. Two places both at 1, the first filled with two frames, leave the
    // second at 3; filled with none, it stays at 1.
    const qsizetype at = kept->at;
    // The places kept later stand behind these frames.
    for (auto later = places_.erase(kept); later != places_.end(); ++later)
        later->at += frames.size();
    for (qsizetype i = 0; i < frames.size(); ++i) {
        frames_.insert(at + i, frames.at(i));
        requests_.insert(at + i, requests.at(i));
    }
    return ids;
}

TrxFrame SendQueue::takeFirst()
{
    return takeFirstQueued().frame;
}

SendQueue::Queued SendQueue::takeFirstQueued()
{
    Q_ASSERT(!isEmpty() && !held());
    if (!first_.isEmpty())
        return first_.takeFirst();
    // Since the queue is neither empty nor held and nothing is put first, a turn must be waiting
    // whenever it is not the window's turn.
    if (!windowsTurn())
        return takeTurn();
    return takeWindowFirst();
}

SendQueue::Queued SendQueue::takeWindowFirst()
{
    Q_ASSERT(!frames_.isEmpty() && !windowHeld());
    turnDue_ = true;
    // Turns 5 and 6 waiting now make 6 the round's last: both go before the window's next frame,
    // while a turn 7 queued meanwhile goes after it.
    roundLast_ = turns_.isEmpty() ? 0 : turns_.last().request.id;
    Queued first{frames_.first(), requests_.first()};
    leading_ = first.request.purpose.leadsNext;
    removeAt(0);
    return first;
}

SendQueue::Queued SendQueue::takeUntimedQueued()
{
    Q_ASSERT(untimedWaiting());
    // A window frame that was led goes through takeFirstQueued, where leading_ makes it the
    // window's turn although other turns wait.
    if (first_.isEmpty() && !windowLeads())
        return takeTurn();
    return takeFirstQueued();
}

SendQueue::Queued SendQueue::takeTurnQueued()
{
    Q_ASSERT(!turns_.isEmpty());
    return takeTurn();
}

SendQueue::Queued SendQueue::takeTurn()
{
    const Queued turn = turns_.takeFirst();
    if (turn.request.id == roundLast_)
        roundLast_ = 0;
    const bool leads = turn.request.purpose.leadsNext;
    // The turn's next goes before the window's.
    turnDue_ = leads;
    // While this id stands windowsTurn refuses the window. Once ended() clears it, turnDue_ is
    // still set, so a follower queued by then goes ahead of the window.
    turnLead_ = leads ? turn.request.id : 0;
    leading_ = false;
    return turn;
}

QList<SendQueue::Queued> SendQueue::takeWindowFront(qsizetype count)
{
    QList<Queued> taken;
    // These frames never reach the line, so the state of the round is left alone. A count beyond
    // the lane's length takes what there is.
    for (qsizetype i = 0; i < count && !frames_.isEmpty(); ++i) {
        taken.append({frames_.first(), requests_.first()});
        removeAt(0);
    }
    return taken;
}

QList<SendQueue::Queued> SendQueue::takeAll()
{
    // The result runs lane by lane: those put first, then the window's, then the turns.
    QList<Queued> all = std::exchange(first_, {});
    for (qsizetype i = 0; i < frames_.size(); ++i)
        all.append({frames_.at(i), requests_.at(i)});
    all.append(std::exchange(turns_, {}));
    turnDue_ = true;
    roundLast_ = 0;
    leading_ = false;
    turnLead_ = 0;
    frames_.clear();
    requests_.clear();
    places_.clear();
    return all;
}

qsizetype SendQueue::countOf(CommandId command) const
{
    // Only the window's lane is counted; requests in the other two carry command 0.
    return std::count_if(requests_.cbegin(), requests_.cend(),
                         [command](const Request &request) { return request.command == command; });
}

bool SendQueue::keepsPlaceOf(CommandId command) const
{
    return std::any_of(places_.cbegin(), places_.cend(),
                       [command](const Place &place) { return place.command == command; });
}

qsizetype SendQueue::placedFramesOf(CommandId command) const
{
    qsizetype frames = 0;
    for (const Place &place : places_)
        frames += place.command == command ? place.frames : 0;
    return frames;
}

QList<SendQueue::Queued> SendQueue::takeCommand(CommandId command)
{
    QList<Queued> taken;
    // The index stays put after a removal, because the next entry has slid into it.
    for (qsizetype i = 0; i < frames_.size();) {
        if (requests_.at(i).command != command) {
            ++i;
            continue;
        }
        taken.append({frames_.at(i), requests_.at(i)});
        removeAt(i);
    }
    // Remembered before they are dropped, so that an answer arriving after the stop still finds
    // its command in fillPlace.
    for (const Place &place : std::as_const(places_)) {
        if (place.command == command)
            placesTaken_.append(place);
    }
    places_.removeIf([command](const Place &place) { return place.command == command; });
    // What the frame that went last led was the command's, and does not go now.
    leading_ = false;
    // The oldest are forgotten first; filling a forgotten place puts its frames under the command
    // current at that time.
    while (placesTaken_.size() > kMaxPlacesTaken)
        placesTaken_.removeFirst();
    return taken;
}

void SendQueue::removeAt(qsizetype index)
{
    // A place before the frame stays before the one that follows it.
    for (Place &place : places_) {
        // A place at 2 moves to 1 when frame 1 leaves, but stays at 2 when frame 2, the first one
        // behind it, leaves.
        if (place.at > index)
            --place.at;
    }
    frames_.removeAt(index);
    requests_.removeAt(index);
}

} // namespace qb
