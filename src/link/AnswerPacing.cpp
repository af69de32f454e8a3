#include "link/AnswerPacing.h"

#include "link/FrameParts.h"
#include "link/ReceivePath.h"
#include "link/Request.h"
#include "link/TrxFrame.h"

#include <algorithm>
#include <utility>

namespace qb {
namespace {

constexpr char kTaken = '\xFB';
constexpr char kRefused = '\xFA';
// The transceive sets: the radio takes them without a word (and sends its reports as them).
constexpr char kTransceiveFrequency = '\x00';
constexpr char kTransceiveMode = '\x01';
// Start bit, eight data bits, stop bit.
constexpr qint64 kBitsPerByte = 10;

// The line's time for so many bytes at baud, whole milliseconds, rounded up.
qint64 lineMs(qint64 bytes, int baud)
{
    const qint64 rate = std::max(1, baud);
    return (bytes * kBitsPerByte * 1000 + rate - 1) / rate;
}

// What an answer says of its request: FA refuses it, anything else answers it.
RequestOutcome outcomeOf(const QByteArray &answer)
{
    return answer.size() == 6 && answer.at(4) == kRefused ? RequestOutcome::Refused
                                                          : RequestOutcome::Answered;
}

} // namespace

bool AnswerPacing::expectsAnswer(const QByteArray &frame)
{
    if (!isFrame(frame) || frame.at(2) != kTransceiverAddress)
        return false;
    const QByteArrayView body = bodyOf(frame);
    return body.isEmpty() ||
           (body.front() != kTransceiveFrequency && body.front() != kTransceiveMode);
}

bool AnswerPacing::answers(const QByteArray &request, const QByteArray &frame)
{
    return takes(request, isReadRequest(request), frame);
}

bool AnswerPacing::takes(const QByteArray &request, bool read, const QByteArray &frame)
{
    if (!isFrame(request) || !isFrame(frame) || frame.at(2) != kControllerAddress ||
        frame.at(3) != kTransceiverAddress || !expectsAnswer(request))
        return false;
    const QByteArrayView body = bodyOf(frame);
    if (body.size() == 1 && body.front() == kRefused)
        return true;
    if (body.size() == 1 && body.front() == kTaken)
        return !read;
    const QByteArrayView asked = bodyOf(request);
    return !asked.isEmpty() && body.size() > asked.size() && body.startsWith(asked);
}

bool AnswerPacing::isEcho(const QByteArray &frame)
{
    return isFrame(frame) && frame.at(2) == kTransceiverAddress &&
           frame.at(3) == kControllerAddress;
}

bool AnswerPacing::isOurs(const QByteArray &frame)
{
    return isEcho(frame) || (isFrame(frame) && frame.at(2) == kControllerAddress &&
                             frame.at(3) == kTransceiverAddress);
}

bool AnswerPacing::isReport(const QByteArray &frame)
{
    if (!isFrame(frame) || frame.at(2) != kControllerAddress || frame.at(3) != kTransceiverAddress)
        return false;
    const QByteArrayView body = bodyOf(frame);
    return !body.isEmpty() &&
           (body.front() == kTransceiveFrequency || body.front() == kTransceiveMode);
}

AnswerPacing::Millis AnswerPacing::bound(const QByteArray &frame, int baud)
{
    const qint64 bytes = frame.size() + (expectsAnswer(frame) ? kLongestAnswerBytes : 0);
    return lineMs(bytes, baud) + kLeewayMs;
}

AnswerPacing::Millis AnswerPacing::boundNow(const QByteArray &frame, int baud) const
{
    // The radio's pace is no part of an echo's time.
    if (!expectsAnswer(frame))
        return bound(frame, baud);
    return bound(frame, baud) - kLeewayMs + pace_.wait();
}

AnswerPacing::Millis AnswerPacing::silenceDeadline(const Awaited &awaited) const
{
    // The line's own time is no part of the silence: at a low rate a long answer takes seconds.
    return awaited.sentAt + lineMs(awaited.frame.size() + kLongestAnswerBytes, awaited.baud) +
           quietWaitMs_;
}

AnswerPacing::Millis AnswerPacing::deadline(const Awaited &awaited) const
{
    // Followed as the pace is learned: what a late answer taught while the request waits holds
    // for it too.
    return awaited.sentAt + boundNow(awaited.frame, awaited.baud);
}

void AnswerPacing::learn(Millis sentAt, int baud, const QByteArray &request,
                         const QByteArray &answer, Millis now)
{
    pace_.measured(now - sentAt - lineMs(request.size() + answer.size(), baud));
}

void AnswerPacing::sent(const QByteArray &frame, int baud, Millis now, const Request &request,
                        bool again)
{
    // Bytes that are no frame get neither echo nor answer that could be told apart.
    if (!isFrame(frame)) {
        ends_.append({request, frame, RequestOutcome::NotAnswered, {}});
        return;
    }
    if (awaited_.size() >= kMaxAwaited) {
        const Awaited oldest = awaited_.takeFirst();
        if (oldest.wantsAnswer)
            ++unanswered_;
        end(oldest, oldest.wantsAnswer ? RequestOutcome::NotAnswered : RequestOutcome::Answered);
    }
    Awaited awaited;
    awaited.frame = frame;
    awaited.request = request;
    awaited.sentAt = now;
    awaited.baud = baud;
    awaited.wantsAnswer = expectsAnswer(frame);
    awaited.read = awaited.wantsAnswer && isReadRequest(frame);
    awaited.again = again;
    if (again && askedFirst_ && request.id != 0 && request.id == askedFirst_->request.id) {
        awaited.refusedOnce = true;
        awaited.askings = askedFirst_->askings + 1;
    }
    if (again)
        askedFirst_.reset();
    awaited.heardWhenSent = heard_;
    awaited_.append(awaited);
}

void AnswerPacing::end(const Awaited &awaited, RequestOutcome outcome, bool cameLate,
                       bool radioSilent)
{
    const bool notAnswered = outcome == RequestOutcome::NotAnswered;
    RequestEnd ended{awaited.request, awaited.frame, outcome,
                     notAnswered ? awaited.cameInstead : QByteArray(), notAnswered && cameLate};
    ended.radioSilent = notAnswered && radioSilent;
    ends_.append(ended);
}

void AnswerPacing::owe(const Awaited &awaited, Millis now)
{
    if (owed_.size() >= kMaxOwed)
        lose(owed_.takeFirst());
    const Millis owedFor = std::max(kLateAnswerMs, boundNow(awaited.frame, awaited.baud));
    owed_.append({awaited.frame, awaited.read, now + owedFor, awaited.sentAt, awaited.baud,
                  !awaited.inDoubt && !awaited.again, awaited.request.id, awaited.doubtOver});
}

QList<RequestEnd> AnswerPacing::takeEnds()
{
    return std::exchange(ends_, {});
}

std::optional<Request> AnswerPacing::received(const QByteArray &frame, std::optional<Millis> now)
{
    if (!isFrame(frame))
        return std::nullopt;
    // Whatever the radio says, it is there: a request held while it was quiet waits no more.
    if (frame.at(2) == kControllerAddress && frame.at(3) == kTransceiverAddress)
        ++heard_;
    if (isEcho(frame)) {
        echoed(frame);
        return std::nullopt;
    }
    const qsizetype answering = firstTaking(frame);
    // A late answer owed by a request given up comes first: the radio answers in the order it
    // was asked. A newer request it could also answer can no longer tell its own answer from
    // it.
    const auto owedIt = std::find_if(owed_.cbegin(), owed_.cend(), [&frame](const Owed &owed) {
        return takes(owed.frame, owed.read, frame);
    });
    if (owedIt != owed_.cend())
        return takenAsOwed(owedIt - owed_.cbegin(), answering, frame, now);
    if (answering >= 0)
        return answeredInTime(answering, frame, now);
    const qsizetype doubted = inDoubtTaking(frame);
    if (doubted >= 0)
        return secondOfDoubt(doubted, frame, now);
    cameUnasked(frame);
    return std::nullopt;
}

void AnswerPacing::echoed(const QByteArray &frame)
{
    // The frame has left the line. Its end is all a frame without answer waits for.
    for (qsizetype i = 0; i < awaited_.size(); ++i) {
        Awaited &awaited = awaited_[i];
        if (awaited.echoed || awaited.frame != frame)
            continue;
        awaited.echoed = true;
        if (!awaited.wantsAnswer) {
            end(awaited, RequestOutcome::Answered);
            awaited_.removeAt(i);
        }
        return;
    }
}

qsizetype AnswerPacing::firstTaking(const QByteArray &frame) const
{
    for (qsizetype i = 0; i < awaited_.size(); ++i) {
        const Awaited &awaited = awaited_.at(i);
        // FA carries nothing to tell whose it is: a probe takes only its own data.
        if (awaited.wantsAnswer && !awaited.inDoubt && takes(awaited.frame, awaited.read, frame) &&
            !(awaited.probe && bodyOf(frame).size() == 1))
            return i;
    }
    return -1;
}

std::optional<Request> AnswerPacing::takenAsOwed(qsizetype owedIndex, qsizetype answering,
                                                 const QByteArray &frame, std::optional<Millis> now)
{
    if (answering >= 0 && refusalSettles(answering, frame)) {
        // Each FA before took one answer owed; what is owed now is the read's own: the FAs
        // outnumber the other answers that could have come, and data is the read's whichever
        // asking sent it. What may still come stays owed.
        const Request answered = awaited_.at(answering).request;
        settle(answering, outcomeOf(frame), frame, now);
        return answered;
    }
    const Owed owed = owed_.takeAt(owedIndex);
    // The radio's pace, however late: the radio answers the oldest owed first. Not when a
    // request waiting could take it too: which time it measures cannot be told.
    if (now && owed.measurable && answering < 0)
        learn(owed.sentAt, owed.baud, owed.frame, frame, *now);
    if (answering < 0 && owed.id != 0)
        cameLate(owed.doubtOver != 0 ? owed.doubtOver : owed.id);
    if (answering >= 0) {
        Awaited &doubted = awaited_[answering];
        doubted.inDoubt = true;
        doubted.doubtFrame = frame;
        doubted.doubtOver = owed.id;
        // Asked again, a read keeps its first doubt's FA: each FA takes one answer owed.
        doubted.refusedOnce = doubted.read && frame.size() == 6 && frame.at(4) == kRefused &&
                              (!doubted.again || doubted.refusedOnce);
    }
    return std::nullopt;
}

std::optional<Request> AnswerPacing::answeredInTime(qsizetype answering, const QByteArray &frame,
                                                    std::optional<Millis> now)
{
    const Awaited &awaited = awaited_.at(answering);
    // No late answer owed could be this frame (that was seen before), but one lost could, and
    // a request asked again could be taking its first asking's answer.
    const bool couldBeLost = std::any_of(lost_.cbegin(), lost_.cend(), [&frame](const Lost &lost) {
        return takes(lost.frame, lost.read, frame);
    });
    if (now && !awaited.again && !couldBeLost)
        learn(awaited.sentAt, awaited.baud, awaited.frame, frame, *now);
    const Request answered = awaited.request;
    const bool probe = awaited.probe;
    settle(answering, outcomeOf(frame), frame, now);
    if (probe) {
        // In order: what the radio owed from before its silence came before this, or never
        // comes.
        lineUnclear_ = false;
        owed_.removeIf([](const Owed &owed) { return owed.untilClear; });
    }
    return answered;
}

qsizetype AnswerPacing::inDoubtTaking(const QByteArray &frame) const
{
    for (qsizetype i = 0; i < awaited_.size(); ++i) {
        const Awaited &awaited = awaited_.at(i);
        if (awaited.inDoubt && !awaited.doubtSettled && takes(awaited.frame, awaited.read, frame))
            return i;
    }
    return -1;
}

std::optional<Request> AnswerPacing::secondOfDoubt(qsizetype index, const QByteArray &frame,
                                                   std::optional<Millis> now)
{
    // The late answer and its own have both come, in an order that cannot be told, and nothing
    // is owed any more: the request given up was answered, late.
    Awaited &awaited = awaited_[index];
    if (awaited.doubtOver != 0)
        cameLate(std::exchange(awaited.doubtOver, 0));
    if (awaited.read && awaited.doubtFrame == frame) {
        // Two FAs agree too: the answer owed was one at most, so one of them is the read's.
        const Request answered = awaited.request;
        settle(index, outcomeOf(frame), frame, now);
        return answered;
    }
    awaited.doubtSettled = true;
    return std::nullopt;
}

void AnswerPacing::cameUnasked(const QByteArray &frame)
{
    // The radio's frame answers nothing waiting: kept with the request it came in place of, so
    // that its end can say what came.
    if (isReport(frame) || frame.at(2) != kControllerAddress)
        return;
    for (Awaited &awaited : awaited_) {
        if (awaited.wantsAnswer) {
            awaited.cameInstead = bodyOf(frame).toByteArray();
            break;
        }
    }
    // Nothing waiting or owed takes it: it is one answer too many.
    if (frame.at(3) == kTransceiverAddress)
        lost_.takeBack(frame, ends_);
}

void AnswerPacing::cameLate(RequestId id)
{
    if (cameLate_.size() >= kMaxOwed)
        cameLate_.removeFirst();
    cameLate_.append(id);
}

void AnswerPacing::settle(qsizetype index, RequestOutcome outcome, const QByteArray &answer,
                          std::optional<Millis> now)
{
    // The radio answers in the order it was asked: a request before this one that is still
    // waiting lost its answer on the line. One past its bound (held while the radio said
    // nothing, and passed over for the ask that followed it) may still be answered late.
    for (qsizetype i = 0; i < index; ++i) {
        const Awaited &earlier = awaited_.at(i);
        if (earlier.wantsAnswer && earlier.overdue && !earlier.doubtSettled)
            owe(earlier, now.value_or(earlier.sentAt));
        if (earlier.wantsAnswer)
            ++unanswered_;
        end(earlier, earlier.wantsAnswer ? RequestOutcome::NotAnswered : RequestOutcome::Answered,
            earlier.inDoubt || earlier.again);
    }
    end(awaited_.at(index), outcome);
    const Awaited &settled = awaited_.at(index);
    lost_.keepSettled(settled.request, settled.frame, settled.read, settled.wantsAnswer, outcome,
                      answer, boundNow(settled.frame, settled.baud));
    awaited_.remove(0, index + 1);
}

bool AnswerPacing::owes(RequestId id) const
{
    // Also while a request in doubt over its late answer waits for the second of the two.
    return id != 0 &&
           (std::any_of(owed_.cbegin(), owed_.cend(),
                        [id](const Owed &owed) { return owed.id == id || owed.doubtOver == id; }) ||
            std::any_of(awaited_.cbegin(), awaited_.cend(), [id](const Awaited &awaited) {
                return awaited.inDoubt && awaited.doubtOver == id;
            }));
}

bool AnswerPacing::takeCameLate(RequestId id)
{
    return id != 0 && cameLate_.removeOne(id);
}

bool AnswerPacing::lineFree(Millis now)
{
    expire(now);
    owed_.removeIf([this, now](const Owed &owed) {
        if (owed.until > now)
            return false;
        // No longer owed, but it may still come.
        lose(owed);
        return true;
    });
    lost_.lineFree(now);
    for (Awaited &awaited : awaited_)
        awaited.overdue = deadline(awaited) <= now;
    // A request in doubt is asked again only once no late answer could be taken for it.
    return nextMayGo();
}

std::optional<AnswerPacing::Again> AnswerPacing::takeAskAgain()
{
    if (again_.isEmpty() || !nextMayGo())
        return std::nullopt;
    if (asksAgainFirst())
        askedFirst_ = again_.first();
    return again_.takeFirst();
}

bool AnswerPacing::asksAgainFirst() const
{
    return awaited_.isEmpty() && !again_.isEmpty() && again_.first().refusedOnce;
}

bool AnswerPacing::refusalSettles(qsizetype index, const QByteArray &frame) const
{
    const Awaited &asked = awaited_.at(index);
    if (!asked.again || !asked.refusedOnce)
        return false;
    return std::none_of(owed_.cbegin(), owed_.cend(), [&asked, &frame](const Owed &owed) {
        return owed.id != asked.request.id && takes(owed.frame, owed.read, frame);
    });
}

bool AnswerPacing::lineQuiet() const
{
    return std::all_of(awaited_.cbegin(), awaited_.cend(), [this](const Awaited &awaited) {
        return awaited.held && heard_ == awaited.heardWhenSent;
    });
}

bool AnswerPacing::awaitsLike(const QByteArray &frame, RequestId besides) const
{
    if (!isFrame(frame))
        return false;
    const QByteArrayView body = bodyOf(frame);
    return std::any_of(awaited_.cbegin(), awaited_.cend(),
                       [&body, besides](const Awaited &awaited) {
                           const QByteArrayView asked = bodyOf(awaited.frame);
                           return awaited.request.id != besides &&
                                  (asked.startsWith(body) || body.startsWith(asked));
                       });
}

void AnswerPacing::stopHolding(CommandId command, RequestId ask)
{
    for (Awaited &awaited : awaited_) {
        if ((command != 0 && awaited.request.command == command) ||
            (ask != 0 && awaited.request.id == ask)) {
            awaited.mayHold = false;
            awaited.held = false;
        }
    }
}

bool AnswerPacing::awaits(CommandId command) const
{
    const auto ofIt = [command](const auto &entry) { return entry.request.command == command; };
    return std::any_of(awaited_.cbegin(), awaited_.cend(), ofIt) ||
           std::any_of(again_.cbegin(), again_.cend(), ofIt);
}

bool AnswerPacing::givingUp() const
{
    return std::any_of(awaited_.cbegin(), awaited_.cend(),
                       [](const Awaited &awaited) { return awaited.overdue; });
}

std::optional<AnswerPacing::Millis> AnswerPacing::nextBound() const
{
    std::optional<Millis> next;
    const auto atLeast = [&next](Millis at) { next = next ? std::min(*next, at) : at; };
    for (const Awaited &awaited : awaited_) {
        if (awaited.held)
            continue;
        atLeast(awaited.overdue ? awaited.sentAt : deadline(awaited));
    }
    if (!again_.isEmpty()) {
        for (const Owed &owed : owed_)
            atLeast(owed.until);
    }
    return next;
}

void AnswerPacing::expire(Millis now, bool lineGone)
{
    // Nothing at all from the radio since the request went: it pauses, or is gone.
    const auto quiet = [this](const Awaited &awaited) {
        return quietWaitMs_ > 0 && awaited.wantsAnswer && awaited.mayHold && !awaited.inDoubt &&
               heard_ == awaited.heardWhenSent;
    };
    for (Awaited &awaited : awaited_) {
        awaited.held = !lineGone && awaited.overdue && deadline(awaited) <= now && quiet(awaited) &&
                       now < silenceDeadline(awaited);
    }
    awaited_.removeIf([this, now, lineGone, &quiet](const Awaited &awaited) {
        // A late answer that came since may have taught a longer wait.
        if (!awaited.overdue || (!lineGone && deadline(awaited) > now))
            return false;
        if (!awaited.wantsAnswer) {
            end(awaited, RequestOutcome::Answered);
            return true;
        }
        if (awaited.held)
            return false;
        if (!lineGone && quiet(awaited)) {
            ++unanswered_;
            end(awaited, RequestOutcome::NotAnswered, false, true);
            // A radio that was only busy answers it when it is back.
            oweUntilClear(awaited, now);
            return true;
        }
        // A radio slower than learned: the next requests wait longer.
        if (!lineGone)
            pace_.timedOut();
        // Its answer may be what was taken for the late one, or may still come.
        if (!awaited.doubtSettled)
            owe(awaited, now);
        // A read an FA put in doubt is asked until an FA settles it, a bounded number of times.
        const bool askAgain =
            !awaited.again || (awaited.refusedOnce && awaited.askings < kMostAskings);
        if (awaited.inDoubt && askAgain && !lineGone) {
            again_.append({awaited.frame, awaited.request, awaited.read && awaited.refusedOnce,
                           awaited.askings});
            return true;
        }
        ++unanswered_;
        end(awaited, RequestOutcome::NotAnswered, awaited.inDoubt || awaited.again);
        return true;
    });
}

void AnswerPacing::giveUpAll(bool lineGone, Millis now)
{
    if (!lineGone) {
        giveUpSilent(now);
        return;
    }
    for (Awaited &awaited : awaited_)
        awaited.overdue = true;
    expire(0, true);
    for (const Again &again : std::exchange(again_, {})) {
        ++unanswered_;
        ends_.append({again.request, again.frame, RequestOutcome::NotAnswered, {}, true});
    }
    // Nothing said before the line went is answered on a line that comes back, and the line
    // that comes back may reach the radio another way.
    owed_.clear();
    cameLate_.clear();
    lost_.clear();
    lineUnclear_ = false;
    pace_.forget();
}

int AnswerPacing::takeUnanswered()
{
    return std::exchange(unanswered_, 0);
}

} // namespace qb
