#include "link/SendQueue.h"

#include <algorithm>

namespace qb {

bool SendQueue::append(const std::optional<TrxFrame> &frame)
{
    if (!frame)
        return false;
    frames_.append(*frame);
    return true;
}

void SendQueue::replaceOrAppend(const QByteArray &prefix, const TrxFrame &frame)
{
    qsizetype first = -1;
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
        frames_.append(frame);
    else
        frames_[first] = frame;
}

qsizetype SendQueue::removeAll(const QByteArray &prefix)
{
    qsizetype removed = 0;
    for (qsizetype i = frames_.size() - 1; i >= 0; --i) {
        if (frames_.at(i).startsWith(prefix)) {
            removeAt(i);
            ++removed;
        }
    }
    return removed;
}

QueuePlace SendQueue::keepPlace()
{
    places_.append({++lastPlace_, frames_.size()});
    return lastPlace_;
}

void SendQueue::fillPlace(QueuePlace place, const QList<TrxFrame> &frames)
{
    const auto kept = std::find_if(places_.begin(), places_.end(),
                                   [place](const Place &p) { return p.id == place; });
    if (kept == places_.end()) {
        frames_.append(frames);
        return;
    }
    const qsizetype at = kept->at;
    // The places kept later stand behind these frames.
    for (auto later = places_.erase(kept); later != places_.end(); ++later)
        later->at += frames.size();
    for (qsizetype i = 0; i < frames.size(); ++i)
        frames_.insert(at + i, frames.at(i));
}

TrxFrame SendQueue::takeFirst()
{
    Q_ASSERT(!held());
    const TrxFrame first = frames_.first();
    removeAt(0);
    return first;
}

void SendQueue::removeAt(qsizetype index)
{
    // A place before the frame stays before the one that follows it.
    for (Place &place : places_) {
        if (place.at > index)
            --place.at;
    }
    frames_.removeAt(index);
}

} // namespace qb
