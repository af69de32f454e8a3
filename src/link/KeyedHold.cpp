#include "link/KeyedHold.h"

#include "civ/MovingWrites.h"

#include <algorithm>

namespace qb {

bool KeyedHold::keyed(const SendQueue &queue) const
{
    if (key_.keyed())
        return true;
    // A key queued counts as one sent: whatever moves the radio waits before the key goes, not
    // only after it has.
    const auto isKey = [](const TrxFrame &frame) { return KeyState::isKey(requestBody(frame)); };
    const QList<SendQueue::Queued> &turns = queue.turnsWaiting();
    return std::any_of(turns.cbegin(), turns.cend(),
                       [&isKey](const SendQueue::Queued &turn) { return isKey(turn.frame); }) ||
           std::any_of(queue.frames().cbegin(), queue.frames().cend(), isKey);
}

KeyedHold::Verdict KeyedHold::verdict(const SendQueue &queue) const
{
    // Behind a kept place the window's frames are not next; a led frame goes with its leader.
    if (queue.size() == 0 || queue.windowPlaceFirst() || queue.windowLed())
        return Verdict::Goes;
    const Request &request = queue.requests().first();
    if (!civ::movesOperating(requestBody(queue.frames().first())) || own_.contains(request.command))
        return Verdict::Goes;
    if (!keyed(queue))
        return Verdict::Goes;
    if (request.command != 0 && request.command == movedBy_) {
        if (request.purpose.putsBack)
            return Verdict::Goes;
        if (beforePutBack(queue) > 0)
            return Verdict::PutsBackFirst;
    }
    return Verdict::Waits;
}

qsizetype KeyedHold::beforePutBack(const SendQueue &queue) const
{
    const QList<Request> &requests = queue.requests();
    for (qsizetype i = 0; i < requests.size() && requests.at(i).command == movedBy_; ++i) {
        if (requests.at(i).purpose.putsBack)
            return i;
    }
    return 0;
}

bool KeyedHold::putBackDue(const SendQueue &queue) const
{
    if (queue.size() == 0 || queue.windowPlaceFirst() || movedBy_ == 0)
        return false;
    const Request &request = queue.requests().first();
    return request.command == movedBy_ && request.purpose.putsBack && keyed(queue);
}

void KeyedHold::taken(const SendQueue::Queued &queued)
{
    const CommandId command = queued.request.command;
    if (command == 0 || own_.contains(command) || !civ::movesOperating(requestBody(queued.frame)))
        return;
    // Only a selection that values are read or written under has a closing one to put the radio
    // back with: a memory channel written has none.
    if (queued.request.purpose.putsBack) {
        if (command == movedBy_)
            movedBy_ = 0;
    } else if (queued.request.purpose.leadsNext) {
        movedBy_ = command;
    }
}

bool KeyedHold::takeMoved(CommandId command)
{
    if (command == 0 || command != movedBy_)
        return false;
    movedBy_ = 0;
    return true;
}

bool KeyedHold::askDue(qint64 nowMs)
{
    if (!key_.knownByReadOnly() || (lastAskMs_ >= 0 && nowMs - lastAskMs_ < kAskGapMs))
        return false;
    lastAskMs_ = nowMs;
    return true;
}

} // namespace qb
