#include "link/LostAnswers.h"

#include "link/AnswerPacing.h"

#include <algorithm>
#include <utility>

namespace qb {
namespace {

constexpr char kRefused = '\xFA';

bool takes(const QByteArray &request, bool read, const QByteArray &frame)
{
    return AnswerPacing::takes(request, read, frame);
}

} // namespace

void LostAnswers::lose(const QByteArray &frame, bool read)
{
    if (lost_.size() >= kMaxInDoubt)
        lost_.removeFirst();
    lost_.append({frame, read, settledCount_});
}

void LostAnswers::keepSettled(const Request &request, const QByteArray &frame, bool read,
                              bool wantsAnswer, RequestOutcome outcome, const QByteArray &answer,
                              Millis span)
{
    ++settledCount_;
    // Before any answer is lost, every answer is its own request's or an owed one's.
    if (lost_.isEmpty() || !wantsAnswer)
        return;
    if (settled_.size() >= kMaxInDoubt)
        settled_.removeFirst();
    settled_.append({request, frame, read, outcome, settledCount_, answer});
    heldSpan_ = span;
    heldUntil_.reset();
}

void LostAnswers::takeBack(const QByteArray &frame, QList<RequestEnd> &ends)
{
    heldSpan_ = 0;
    heldUntil_.reset();
    if (lost_.isEmpty())
        return;
    // The lost answer it is, the oldest of its shape; a frame of no lost shape came from a
    // pairing that went wrong elsewhere, since the first answer was lost.
    const auto lostIt = std::find_if(lost_.cbegin(), lost_.cend(), [&frame](const Lost &lost) {
        return takes(lost.frame, lost.read, frame);
    });
    const quint64 since = lostIt != lost_.cend() ? lostIt->since : lost_.front().since;
    if (lostIt != lost_.cend())
        lost_.erase(lostIt);
    // The radio answers in order: a refusal one too many is the newest request's own answer.
    const bool refusal = frame.size() == 6 && frame.at(4) == kRefused;
    RequestId refusedId = 0;
    for (const Settled &settled : std::as_const(settled_)) {
        if (refusal && settled.number > since && takes(settled.frame, settled.read, frame))
            refusedId = settled.request.id;
    }
    settled_.removeIf([&ends, &frame, since, refusedId](const Settled &settled) {
        if (settled.number <= since || !takes(settled.frame, settled.read, frame))
            return false;
        // Both answers of a read agree: the one it took is the radio's either way. FB or FA
        // carries nothing of the write it answers, so a write's agrees with any.
        if (settled.read && settled.answer == frame)
            return true;
        // A refusal stays said: the write keeps its mark and is named as refused.
        if (settled.outcome == RequestOutcome::Answered) {
            RequestEnd end{settled.request, settled.frame, RequestOutcome::TakenBack, {}};
            end.refused = refusedId != 0 && settled.request.id == refusedId;
            ends.append(end);
        }
        return true;
    });
    if (lost_.isEmpty())
        settled_.clear();
}

void LostAnswers::lineFree(Millis now)
{
    if (heldSpan_ > 0)
        heldUntil_ = now + std::exchange(heldSpan_, 0);
}

bool LostAnswers::hearsMore(Millis now) const
{
    return heldSpan_ > 0 || (heldUntil_ && now < *heldUntil_);
}

void LostAnswers::hearNoMore()
{
    heldSpan_ = 0;
    heldUntil_.reset();
}

void LostAnswers::clear()
{
    lost_.clear();
    settled_.clear();
    hearNoMore();
}

} // namespace qb
